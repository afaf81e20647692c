#pragma once

#include <QProxyStyle>

// Lets a context menu highlight disabled items too, so that their hints
// reach the status bar.
class PopupMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};
