/*
 * Builds the toolbar's buttons from a bar entry and places the shown ones with BarFlow, one pixel
 * apart between rows, where a separator line is drawn. heightForWidth, relayout and paintEvent all
 * get their geometry from placement, so heights, button rectangles and separator lines agree for a
 * given width. A button calls relayout when its shown state changes.
 */
#include "bars/TActionToolBar.h"

#include "bars/BarsAccessibleFactory.h"
#include "bars/LayoutColour.h"
#include "bars/ToolButton.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/TActionManager.h"

#include <QApplication>
#include <QPainter>

namespace {

// The gap between wrapped rows, which paintEvent fills with a separator line.
constexpr int separatorHeight = 1;
// The height of one row of 16-pixel glyphs, kept while the bar is empty.
constexpr int emptyHeight = 26;

} // namespace

TActionToolBar::TActionToolBar(QWidget *parent)
    : QWidget(parent)
    , m_colors(ColorMap::xpStyle(QApplication::palette()))
{
    BarsAccessibleFactory::install();
}

void TActionToolBar::buildFrom(ActionBarItem *entry)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    setHidden(!entry->isVisible());
    m_entryColour = entry->color();
    const ActionClients &items = entry->items();
    for (int i = 0; i < items.count(); ++i)
        m_buttons.append(new ToolButton(items.at(i), this));
    relayout();
}

void TActionToolBar::resetColorScheme()
{
    m_colors = ColorMap::xpStyle(QApplication::palette());
    update();
}

QColor TActionToolBar::background() const
{
    return LayoutColour::toColor(m_entryColour, m_colors.color, QApplication::palette());
}

void TActionToolBar::setActionManager(TActionManager *manager)
{
    m_manager = manager;
}

TImageList *TActionToolBar::images() const
{
    return m_manager ? m_manager->images() : nullptr;
}

BarFlow::Placement TActionToolBar::placement(int width) const
{
    QList<QSize> sizes;
    for (const ToolButton *button : m_buttons) {
        if (button->isShown())
            sizes.append(button->sizeHint());
    }
    return BarFlow::place(sizes, width, separatorHeight);
}

int TActionToolBar::heightForWidth(int width) const
{
    // This tests all buttons, not just shown ones. A bar whose buttons are all hidden takes
    // whatever placement returns for an empty list of sizes.
    if (m_buttons.isEmpty())
        return emptyHeight;
    return placement(width).height;
}

QSize TActionToolBar::sizeHint() const
{
    return {0, heightForWidth(width())};
}

void TActionToolBar::relayout()
{
    const BarFlow::Placement placed = placement(width());
    int next = 0;
    for (ToolButton *button : std::as_const(m_buttons)) {
        // Visibility follows isShown. Only shown buttons take the next placed rectangle, in the
        // same order placement collected their sizes.
        button->setVisible(button->isShown());
        if (button->isShown())
            button->setGeometry(placed.items.at(next++));
    }
    // Repaints so the separator lines follow the rows.
    update();
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void TActionToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setPen(m_colors.shadowColor);
    // The placement is computed again at paint time, not stored, so the lines always match the
    // current width.
    for (int y : placement(width()).separators)
        painter.drawLine(0, y, width() - 1, y);
}

void TActionToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}
