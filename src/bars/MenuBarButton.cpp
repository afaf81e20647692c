/*
 * Draws one top-level item of the menu bar and starts menu mode when it is clicked. Its look
 * follows the bar's shared menu state (open, highlighted, or greyed). Outside menu mode it uses
 * its own hot flag, set from pointer events.
 */
#include "bars/MenuBarButton.h"

#include "bars/ColorMap.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int sidePadding = 6;
constexpr int verticalPadding = 9;

} // namespace

MenuBarButton::MenuBarButton(ActionClientItem *item, int index, TActionMainMenuBar *bar)
    : QWidget(bar)
    , m_item(item)
    , m_index(index)
    , m_bar(bar)
{
}

// Enabled only if at least one sub-item is shown; with none, the item cannot be opened.
bool MenuBarButton::isItemEnabled() const
{
    const ActionClients &items = m_item->items();
    for (int i = 0; i < items.count(); ++i) {
        if (items.at(i)->isShown())
            return true;
    }
    return false;
}

DropDownMenu *MenuBarButton::dropDown() const
{
    const MenuMode &mode = m_bar->menuMode();
    // Only the open item's button sees the drop-down; every other button gets nullptr.
    return mode.openIndex() == m_index ? mode.dropDown() : nullptr;
}

QSize MenuBarButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Ampersands are not drawn, so they are dropped before measuring; 6 pixels of padding go on
    // each side.
    const QString text = QString(m_item->caption()).remove(QLatin1Char('&'));
    return {metrics.horizontalAdvance(text) + 2 * sidePadding, metrics.height() + verticalPadding};
}

bool MenuBarButton::event(QEvent *event)
{
    // The application's pointer events set the hot flag and are consumed here.
    if (event->type() == Application::PointerEntered || event->type() == Application::PointerLeft) {
        m_hot = event->type() == Application::PointerEntered;
        update();
        return true;
    }
    return QWidget::event(event);
}

void MenuBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ColorMap &colors = m_bar->colors();
    const MenuState &state = m_bar->menuMode().state();
    // One pixel in from the right and bottom, so lines drawn at the edges stay inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);

    QColor text = colors.fontColor;
    // Open: the selected fill with a frame on the left, top and right, left open at the bottom
    // towards the drop-down.
    if (state.openIndex() == m_index) {
        painter.fillRect(rect(), colors.buttonSelectedColor);
        painter.setPen(colors.frameTopLeftOuter);
        painter.drawLine(frame.bottomLeft(), frame.topLeft());
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        text = ColorMap::readableOn(colors.buttonSelectedColor, Qt::black);
    } else if (isItemEnabled() && (state.active ? state.highlighted == m_index : m_hot)) {
        painter.fillRect(rect(), colors.selectedColor);
        painter.setPen(colors.buttonFrameColor);
        painter.drawRect(frame);
        text = ColorMap::readableOn(colors.selectedColor, text);
    } else if (!isItemEnabled() || (QGuiApplication::applicationState() != Qt::ApplicationActive && !m_hot)) {
        text = colors.disabledFontColor;
    }

    painter.setPen(text);
    // The access key is underlined only while the state shows access keys.
    const int flags = Qt::AlignCenter | (state.accessKeysShown ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    painter.drawText(rect().translated(1, 0), flags, m_item->caption());
}

void MenuBarButton::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on an enabled item starts menu mode at this index.
    if (event->button() == Qt::LeftButton && isItemEnabled())
        m_bar->menuMode().runFromClick(m_index);
}
