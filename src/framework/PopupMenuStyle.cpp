/*
 * Answers yes to letting menus highlight disabled items and leaves every other style hint to the
 * base style.
 */
#include "framework/PopupMenuStyle.h"

int PopupMenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
