#include "bars/TActionMainMenuBar.h"

TActionMainMenuBar::TActionMainMenuBar(QWidget *parent)
    : QWidget(parent)
{
}

QSize TActionMainMenuBar::sizeHint() const
{
    return {0, 24};
}
