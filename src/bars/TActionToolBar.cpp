#include "bars/TActionToolBar.h"

TActionToolBar::TActionToolBar(QWidget *parent)
    : QWidget(parent)
{
}

QSize TActionToolBar::sizeHint() const
{
    return {0, 26};
}
