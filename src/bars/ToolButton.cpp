/*
 * Sizes, places, paints and clicks one toolbar button, using its item, the bar's image list and
 * the entry's glyph layout. The action link calls actionChanged when the action changes. That
 * refreshes the hint and the enabled state and, if the shown state flipped, asks the bar to lay
 * out again. sizeHint and parts use the same constants, so the painted glyph and caption fit the
 * size the bar gave. A left press followed by a release over the button is a click, which records
 * the use before the action runs.
 */
#include "bars/ToolButton.h"

#include "bars/ColorMap.h"
#include "bars/GlyphLook.h"
#include "bars/TActionToolBar.h"
#include "bars/UsageRules.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Pixel spacing: padding at the border, the gap between glyph and caption, and the space after a
// caption.
constexpr int padding = 4;
constexpr int glyphGap = 4;
constexpr int captionEnd = 6;
constexpr int glyphSize = 16;

} // namespace

ToolButton::ToolButton(ActionClientItem *item, TActionToolBar *bar)
    : QWidget(bar)
    , m_item(item)
    , m_bar(bar)
    , m_link([this] { actionChanged(); })
{
    m_link.setAction(item->action());
}

bool ToolButton::showsGlyph() const
{
    const TImageList *images = m_bar->images();
    // A glyph needs a non-blank item that asks for one, and an image index inside the list. With
    // no manager there is no list, so no glyph.
    return !m_item->isBlank() && m_item->showGlyph() && images && m_item->imageIndex() >= 0
           && m_item->imageIndex() < images->count();
}

bool ToolButton::showsCaption() const
{
    // Selective shows the caption when the item asks for one or has no glyph. None shows it only
    // when there is no glyph. In every case a button without a glyph shows its caption.
    switch (m_item->list()->captionOptions()) {
    case ActionClients::CaptionOptions::All: return true;
    case ActionClients::CaptionOptions::Selective: return m_item->showCaption() || !showsGlyph();
    case ActionClients::CaptionOptions::None: return !showsGlyph();
    }
    return true;
}

int ToolButton::captionWidth() const
{
    // Ampersands are removed before measuring, because the mnemonic marker is not drawn.
    return fontMetrics().horizontalAdvance(QString(m_item->caption()).remove(QLatin1Char('&')));
}

bool ToolButton::isStacked() const
{
    const ActionBarItem::GlyphLayout layout = m_item->barEntry()->glyphLayout();
    return showsGlyph() && showsCaption()
           && (layout == ActionBarItem::GlyphLayout::Top || layout == ActionBarItem::GlyphLayout::Bottom);
}

QSize ToolButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Stacked example: a 40-pixel caption and a 13-pixel font height give max(16, 40) + 8 = 48
    // wide and 16 + 4 + 13 + 8 = 41 high.
    if (isStacked()) {
        return {std::max(glyphSize, captionWidth()) + 2 * padding,
                glyphSize + glyphGap + metrics.height() + 2 * padding};
    }
    // Side by side with a 40-pixel caption: 4 + 16 + 4 + 40 + 6 = 70 wide. A glyph alone gives 4 +
    // 16 + 4 = 24. The height is the larger of the glyph and the font height, plus 8.
    int width = padding;
    if (showsGlyph())
        width += glyphSize;
    if (showsCaption()) {
        if (showsGlyph())
            width += glyphGap;
        width += captionWidth() + captionEnd;
    } else {
        width += padding;
    }
    return {width, std::max(glyphSize, metrics.height()) + 2 * padding};
}

ToolButton::Parts ToolButton::parts(QSize size) const
{
    Parts parts;
    const int textHeight = fontMetrics().height();
    // The glyph is centred in whatever height the button gets. At 24 pixels it starts at y = 4.
    const int centredGlyph = (size.height() - glyphSize) / 2;
    parts.captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    parts.glyph = QPoint(padding, centredGlyph);
    parts.caption = QRect(padding, 0, size.width() - padding, size.height());
    // With only a glyph or only a caption, the defaults place it at the left padding.
    if (!showsGlyph() || !showsCaption())
        return parts;
    switch (m_item->barEntry()->glyphLayout()) {
    case ActionBarItem::GlyphLayout::Left: parts.caption.setLeft(padding + glyphSize + glyphGap); break;
    case ActionBarItem::GlyphLayout::Right:
        // The caption keeps its default left edge, and the glyph follows the caption's measured
        // width.
        parts.glyph = QPoint(padding + captionWidth() + glyphGap, centredGlyph);
        break;
    case ActionBarItem::GlyphLayout::Top:
        parts.glyph = QPoint((size.width() - glyphSize) / 2, padding);
        parts.caption = QRect(0, padding + glyphSize + glyphGap, size.width(), textHeight);
        parts.captionFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
        break;
    case ActionBarItem::GlyphLayout::Bottom:
        parts.caption = QRect(0, padding, size.width(), textHeight);
        parts.glyph = QPoint((size.width() - glyphSize) / 2, padding + textHeight + glyphGap);
        parts.captionFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
        break;
    }
    return parts;
}

void ToolButton::actionChanged()
{
    Action *action = m_link.action();
    setProperty("hint", action ? action->hint() : QString());
    // A blank item stays disabled whatever its action says. Otherwise the action's enabled state
    // decides, when there is an action.
    setEnabled(!m_item->isBlank() && (!action || action->isEnabled()));
    const bool shown = m_item->isShown();
    // The bar is told only when the shown state changes, because it places only shown buttons.
    // m_shown holds the last state the bar was told.
    if (shown != m_shown) {
        m_shown = shown;
        m_bar->relayout();
    }
    update();
}

bool ToolButton::event(QEvent *event)
{
    // Hot tracking follows the application's own pointer events, which are consumed here.
    if (event->type() == Application::PointerEntered || event->type() == Application::PointerLeft) {
        m_hot = event->type() == Application::PointerEntered;
        update();
        return true;
    }
    return QWidget::event(event);
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ColorMap &colors = m_bar->colors();
    // The button looks pressed only while the pointer stays inside during the press. Dragging out
    // lifts it again.
    const bool down = m_pressed && m_pressedInside;
    const bool lit = isEnabled() && (m_hot || down);
    if (lit) {
        painter.fillRect(rect(), colors.selectedColor);
        painter.setPen(colors.buttonFrameColor);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    const Parts placed = parts(size());
    if (showsGlyph()) {
        const QPoint at = placed.glyph;
        const TImageList &images = *m_bar->images();
        // The disabled look wins over pressed. A pressed glyph moves one pixel right and down, and
        // a hot one is drawn lifted.
        if (!isEnabled())
            GlyphLook::drawDisabled(painter, images, m_item->imageIndex(), at, colors.disabledColor);
        else if (down)
            GlyphLook::draw(painter, images, m_item->imageIndex(), at + QPoint(1, 1));
        else if (lit)
            GlyphLook::drawLifted(painter, images, m_item->imageIndex(), at);
        else
            GlyphLook::draw(painter, images, m_item->imageIndex(), at, colors.glyphHalo);
    }
    if (showsCaption()) {
        // The caption colour is chosen to be readable on the background under it: the selected
        // fill when lit, the bar colour otherwise.
        painter.setPen(isEnabled()
                           ? ColorMap::readableOn(lit ? colors.selectedColor : colors.color, colors.fontColor)
                           : colors.disabledFontColor);
        painter.drawText(placed.caption, placed.captionFlags, m_item->caption());
    }
}

void ToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressedInside = true;
    update();
}

void ToolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // Moving out and back in during a press toggles the pressed look, and the button repaints only
    // when that changes.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        update();
    }
}

void ToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Releasing outside cancels the click. The press state is reset and repainted before the click
    // runs.
    const bool clicked = m_pressedInside;
    m_pressed = false;
    m_pressedInside = false;
    update();
    if (clicked)
        click();
}

void ToolButton::click()
{
    // The use is counted on the item and on every item that owns it, before the action executes.
    UsageRules::recordUse(*m_item);
    m_link.click();
}
