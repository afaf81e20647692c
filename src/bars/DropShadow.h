#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;
class QWidget;

// The shadow a drop-down casts to its right and below it, drawn in the
// drop-down's own window, which reaches that far beyond the menu. Where a
// compositor runs, the window is see-through there and the shadow darkens
// whatever shows through. Without one a window cannot be see-through, so the
// shadow is drawn over a copy of the screen taken as the menu is placed;
// where the screen cannot be read, there is none.
class DropShadow
{
public:
    // `menu` is the drop-down's window, not yet shown; `owner` the window it
    // drops from.
    DropShadow(QWidget *menu, QWidget *owner);

    // The menu is about to be placed at `menu`, a rectangle of the screen:
    // how much larger than the menu its window is to be.
    QSize place(QRect menu);
    // Paints the shadow of the menu at `menu`, in its window's coordinates.
    void paint(QPainter &painter, QRect menu) const;

private:
    QWidget *m_menu;
    QWidget *m_owner;
    bool m_seeThrough;
    // What the shadow falls on, without a compositor.
    QPixmap m_behind;
};
