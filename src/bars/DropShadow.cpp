#include "bars/DropShadow.h"

#include "framework/Compositor.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int shadowSize = 4;

} // namespace

DropShadow::DropShadow(QWidget *menu, QWidget *owner)
    : m_menu(menu)
    , m_owner(owner)
    , m_seeThrough(Compositor::isActive())
{
    // Only a window created see-through can be.
    if (m_seeThrough)
        m_menu->setAttribute(Qt::WA_TranslucentBackground);
}

QSize DropShadow::place(QRect menu)
{
    const QSize reach(shadowSize, shadowSize);
    if (m_seeThrough)
        return reach;
    QPixmap behind;
    if (QScreen *screen = m_owner->screen()) {
        const QPoint onScreen = menu.topLeft() - screen->geometry().topLeft();
        behind = screen->grabWindow(0, onScreen.x(), onScreen.y(), menu.width() + shadowSize,
                                    menu.height() + shadowSize);
    }
    if (behind.isNull()) {
        m_behind = behind;
        return {};
    }
    // The screen may still show the drop-down open before this one until the
    // window under it has repainted: the window's part is drawn afresh from
    // the window itself.
    const QRect own(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
    const QRect area(menu.topLeft(), behind.size() / behind.devicePixelRatio());
    if (const QRect shared = area.intersected(own); !shared.isEmpty()) {
        QPainter painter(&behind);
        // Drawn with its top-left at the given offset.
        m_owner->render(&painter, shared.topLeft() - menu.topLeft(),
                        QRegion(shared.translated(-own.topLeft())));
    }
    // Placed anew at the same spot, the screen shows this menu where the
    // earlier copy still knows what lies under it.
    if (!m_behind.isNull() && m_menu->isVisible() && menu.topLeft() == m_menu->pos()) {
        QPainter painter(&behind);
        painter.drawPixmap(0, 0, m_behind);
    }
    m_behind = behind;
    return reach;
}

void DropShadow::paint(QPainter &painter, QRect menu) const
{
    if (!m_seeThrough) {
        if (m_behind.isNull())
            return;
        painter.drawPixmap(0, 0, m_behind);
    }
    // Darkest next to the menu, fading outwards.
    for (int i = 0; i < shadowSize; ++i) {
        const QColor shade(0, 0, 0, 90 - i * 20);
        painter.fillRect(QRect(menu.right() + 1 + i, menu.top() + shadowSize + i, 1, menu.height() - i),
                         shade);
        painter.fillRect(QRect(menu.left() + shadowSize + i, menu.bottom() + 1 + i, menu.width() - i, 1),
                         shade);
    }
}
