/*
 * Draws a top-level item's drop-down rows and reports which row or expand-button area lies under a
 * point. Construction updates each row's action, measures the widest caption and shortcut across
 * all rows, hidden ones included, and lays rows out. While collapsed, hideable rows are hidden and
 * an expand button sits at the foot. Two single-shot timers, one for the expand delay and one for
 * resting on the button, only emit signals; the menu mode acts on them. popUp places the window,
 * optionally animates it and starts the expand timer. expand lays out again and re-places a
 * visible menu.
 */
#include "bars/DropDownMenu.h"

#include "bars/GlyphLook.h"
#include "framework/Action.h"
#include "framework/Shortcuts.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionClientItem.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

namespace {

// Pixel sizes of the frame, the glyph column at each row's left, and the gaps around caption and
// shortcut text.
constexpr int border = 2;
constexpr int glyphColumn = 25;
constexpr int glyphSize = 16;
constexpr int captionIndent = 8;
constexpr int shortcutGap = 24;
constexpr int shortcutRightEdge = 21;
// A row is the font height plus 8, but never under 22 pixels.
constexpr int minimumRowHeight = 22;
constexpr int textRowPadding = 8;
constexpr int animationMs = 150;
constexpr int expandButtonHeight = 14;
constexpr int restOnButtonMs = 750;

// Removes every ampersand so the caption can be measured without its marks.
QString withoutMark(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

} // namespace

DropDownMenu::DropDownMenu(QWidget *bar, const Look &look, const MenuState &state,
                           const MenuOutline::Menu &menu)
    : QWidget(bar, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_bar(bar)
    , m_look(look)
    , m_state(state)
    , m_menu(menu)
{
    // The menu bar keeps the keyboard; the menu never takes the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Taking the bar's font makes the measured widths match the bar's text.
    setFont(bar->font());
    m_expandTimer.setSingleShot(true);
    m_expandTimer.setInterval(look.expandDelay);
    connect(&m_expandTimer, &QTimer::timeout, this, &DropDownMenu::expandDelayExpired);
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(restOnButtonMs);
    connect(&m_restTimer, &QTimer::timeout, this, &DropDownMenu::restedOnExpandButton);
    // A shadow exists only when the look asks for one; place and paintEvent check for it.
    if (look.shadows)
        m_shadow.emplace(this, bar->window());
    fill();
}

void DropDownMenu::fill()
{
    // Actions are updated before the rows are measured, so their state is current for measuring
    // and drawing.
    for (const MenuOutline::Row &row : std::as_const(m_menu.rows)) {
        if (Action *action = row.item->action())
            action->update();
    }

    const QFontMetrics metrics = fontMetrics();
    m_rowHeight = std::max(minimumRowHeight, metrics.height() + textRowPadding);
    for (const MenuOutline::Row &outlined : std::as_const(m_menu.rows)) {
        ActionClientItem *item = outlined.item;
        Row row;
        row.item = item;
        row.action = item->action();
        // Any change of a row's action repaints the whole menu.
        if (row.action)
            connect(row.action, &Action::changed, this, qOverload<>(&QWidget::update));
        m_captionWidth = std::max(m_captionWidth, metrics.horizontalAdvance(withoutMark(item->caption())));
        m_shortcutWidth = std::max(m_shortcutWidth, metrics.horizontalAdvance(shortcutText(*item)));
        m_rows.append(row);
    }
    // Whether the menu opens collapsed is the outline's decision, given the menu state's expanded
    // flag.
    m_collapsed = m_menu.opensCollapsed(m_state.expanded);
    layoutRows();
}

void DropDownMenu::layoutRows()
{
    // Only the width is used here. That width does not depend on the m_height this method sets.
    const int width = sizeHint().width();
    int y = border;
    const QList<MenuOutline::Row> &rows = m_menu.rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (!isRowShown(i)) {
            row.rect = QRect();
            continue;
        }
        // Runs of rarely used rows stand a pixel apart from the others.
        const bool hideable = rows.at(i).hideable;
        // For the hideable pattern normal, hideable, hideable, normal, the first hideable row gets
        // a pixel above it and the second a pixel below. The run thus stands one pixel apart on
        // each side.
        const bool apartAbove = hideable && i > 0 && !rows.at(i - 1).hideable;
        const bool apartBelow = hideable && i + 1 < rows.size() && !rows.at(i + 1).hideable;
        y += apartAbove ? 1 : 0;
        row.rect = QRect(border, y, width - 2 * border, m_rowHeight);
        y += m_rowHeight + (apartBelow ? 1 : 0);
    }
    // The expand button, 14 pixels high, exists only while collapsed; an empty rect adds no
    // height.
    m_expandButton = m_collapsed ? QRect(border, y, width - 2 * border, expandButtonHeight) : QRect();
    y += m_expandButton.height();
    m_height = y + border;
}

void DropDownMenu::setExpandButtonHot(bool hot)
{
    // Ignored when unchanged or once expanded. Becoming hot starts the 750 ms rest timer, and
    // leaving cancels it.
    if (hot == m_buttonHot || !m_collapsed)
        return;
    m_buttonHot = hot;
    if (hot)
        m_restTimer.start();
    else
        m_restTimer.stop();
    update();
}

void DropDownMenu::setExpandButtonPressed(bool pressed)
{
    if (pressed == m_buttonPressed || !m_collapsed)
        return;
    m_buttonPressed = pressed;
    update();
}

void DropDownMenu::raiseExpandButton()
{
    if (!m_collapsed)
        return;
    m_buttonRaised = true;
    update();
}

void DropDownMenu::expand()
{
    if (!m_collapsed)
        return;
    m_collapsed = false;
    // Clearing the button states and stopping both timers keeps either signal from arriving after
    // the menu has expanded.
    m_buttonHot = m_buttonPressed = m_buttonRaised = false;
    m_expandTimer.stop();
    m_restTimer.stop();
    layoutRows();
    // A hidden menu gets placed by popUp when it opens.
    if (isVisible())
        place();
    update();
}

QSize DropDownMenu::sizeHint() const
{
    // As wide as every row needs, hidden ones included, so that expanding
    // only makes the menu longer.
    int width = border + glyphColumn + captionIndent + m_captionWidth + shortcutRightEdge;
    // The shortcut column and its 24-pixel gap count only when some row has a shortcut. With
    // captions 100 wide and no shortcuts, the width is 2 + 25 + 8 + 100 + 21 = 156.
    if (m_shortcutWidth > 0)
        width += shortcutGap + m_shortcutWidth;
    return {width, m_height};
}

bool DropDownMenu::isEnabled(const ActionClientItem &item)
{
    // A row without an action is enabled unless it is blank.
    return !item.isBlank() && (!item.action() || item.action()->isEnabled());
}

QString DropDownMenu::shortcutText(const ActionClientItem &item)
{
    // Blank rows, rows that hide their shortcut, and rows with no shortcut all draw none.
    if (item.isBlank() || !item.showShortcut() || item.shortcut().isEmpty())
        return {};
    return Shortcuts::toText(item.shortcut());
}

int DropDownMenu::rowAt(QPoint pos) const
{
    // Hidden rows have empty rects, which contain no point, so only shown rows are found.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).rect.contains(pos))
            return i;
    }
    return -1;
}

void DropDownMenu::highlightMoved()
{
    // QTimer::start restarts a running timer, so each move while collapsed delays expansion anew.
    // With no row highlighted, the timer is left as it is.
    if (m_state.row >= 0 && m_collapsed)
        m_expandTimer.start();
    update();
}

void DropDownMenu::popUp(QRect opener, bool animated)
{
    m_opener = opener;
    // Placed before showing, so the window first appears at its final geometry.
    place();
    if (animated)
        animate();
    show();
    if (m_collapsed)
        m_expandTimer.start();
}

void DropDownMenu::place()
{
    QSize size = sizeHint();
    QPoint at(m_opener.left(), m_opener.bottom() + 1);
    QScreen *screen = m_bar->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // Keeps the menu within the screen horizontally. A menu wider than the screen is pinned to
        // its left edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        // Flips above the opener only if it overflows the bottom and fits above. Otherwise it
        // stays below, even if cut off.
        if (at.y() + size.height() > room.bottom() + 1 && m_opener.top() - size.height() >= room.top())
            at.setY(m_opener.top() - size.height());
    }
    if (m_shadow)
        size += m_shadow->place(QRect(at, size));
    setGeometry(QRect(at, size));
}

void DropDownMenu::animate()
{
    // Fading wins when both effects are on. With neither on, the menu simply appears.
    const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
    if (!fade && !QApplication::isEffectEnabled(Qt::UI_AnimateMenu))
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(animationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant &value) {
        const double shown = value.toDouble();
        if (fade)
            setWindowOpacity(shown);
        else
            setMask(QRect(0, 0, width(), std::max(1, int(height() * shown))));
    });
    // Clearing the mask at the end matters only for the wipe, since the fade's last value already
    // sets full opacity.
    connect(animation, &QVariantAnimation::finished, this, [this] { clearMask(); });
    if (fade)
        setWindowOpacity(0.0);
    else
        setMask(QRect(0, 0, width(), 1));
    // The animation deletes itself when done.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DropDownMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow is painted first so the menu covers it.
    if (m_shadow)
        m_shadow->paint(painter, menuRect());
    const ColorMap &colors = m_look.colors;
    // Shrunk by one because a one-pixel outline drawn with drawRect extends one pixel past the
    // rect's width and height.
    const QRect outer = menuRect().adjusted(0, 0, -1, -1);
    painter.fillRect(menuRect(), colors.menuColor);
    painter.setPen(colors.frameTopLeftOuter);
    painter.drawRect(outer);
    painter.setPen(colors.frameTopLeftInner);
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    // Open towards the top-level item above.
    painter.setPen(colors.buttonSelectedColor);
    // Overdraws the top border from x = 1 across the opener's width, or the menu's if narrower, so
    // the menu looks joined to its item.
    painter.drawLine(1, 0, std::min(m_opener.width(), menuRect().width()) - 2, 0);

    for (int i = 0; i < m_rows.size(); ++i) {
        if (isRowShown(i))
            paintRow(painter, i);
    }
    if (m_collapsed)
        paintExpandButton(painter);
}

void DropDownMenu::paintRow(QPainter &painter, int index) const
{
    const ColorMap &colors = m_look.colors;
    const Row &row = m_rows.at(index);
    const QRect r = row.rect;
    const bool enabled = isRowEnabled(index);
    const bool lit = index == m_state.row;

    if (lit) {
        // A highlighted disabled row keeps the plain menu fill but still gets the frame.
        painter.fillRect(r, enabled ? colors.selectedColor : colors.menuColor);
        painter.setPen(colors.buttonFrameColor);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        // Unhighlighted rows fill the glyph column separately, with hideable rows in the unused
        // colour.
        painter.fillRect(QRect(r.left(), r.top(), glyphColumn, r.height()),
                         m_menu.rows.at(index).hideable ? colors.unusedColor : colors.color);
        painter.fillRect(r.adjusted(glyphColumn, 0, 0, 0), colors.menuColor);
    }

    const TImageList *images = m_look.images;
    if (images && !row.item->isBlank() && row.item->showGlyph() && row.item->imageIndex() >= 0) {
        // Centres the 16-pixel glyph in the 25-pixel column: (25 - 16) / 2 = 4 pixels in.
        const QPoint at(r.left() + (glyphColumn - glyphSize) / 2, r.top() + (r.height() - glyphSize) / 2);
        if (!enabled)
            GlyphLook::drawDisabled(painter, *images, row.item->imageIndex(), at, colors.disabledColor);
        else if (lit)
            GlyphLook::drawLifted(painter, *images, row.item->imageIndex(), at);
        else
            GlyphLook::draw(painter, *images, row.item->imageIndex(), at, colors.glyphHalo);
    }

    const QRect captionRect(r.left() + glyphColumn + captionIndent, r.top(), m_captionWidth + 1, r.height());
    // Starts at 0 so the right-aligned shortcut ends 21 pixels from the menu's right edge.
    const QRect shortcutRect(0, r.top(), menuRect().width() - shortcutRightEdge, r.height());
    const int captionFlags = int(Qt::AlignLeft | Qt::AlignVCenter)
                             | (m_state.accessKeysShown ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    const int shortcutFlags = Qt::AlignRight | Qt::AlignVCenter;
    const QString shortcut = shortcutText(*row.item);

    auto drawTexts = [&](QPoint offset, const QColor &colour) {
        painter.setPen(colour);
        painter.drawText(captionRect.translated(offset), captionFlags, row.item->caption());
        painter.drawText(shortcutRect.translated(offset), shortcutFlags, shortcut);
    };
    if (enabled) {
        // The font colour falls back to black or white when it is unreadable on the row's fill.
        drawTexts({}, ColorMap::readableOn(lit ? colors.selectedColor : colors.menuColor, colors.fontColor));
    } else {
        // Disabled text is drawn twice: a shadow offset one pixel down and right, then the grey
        // text on top.
        drawTexts({1, 1}, colors.disabledFontShadow);
        drawTexts({}, colors.disabledFontColor);
    }
}

void DropDownMenu::paintExpandButton(QPainter &painter) const
{
    const ColorMap &colors = m_look.colors;
    const QRect r = m_expandButton;
    painter.fillRect(QRect(r.left(), r.top(), glyphColumn, r.height()), colors.buttonSelectedColor);
    painter.fillRect(r.adjusted(glyphColumn, 0, 0, 0), colors.menuColor);
    // Hot, pressed and raised look the same: a framed selection fill inset by a pixel.
    if (m_buttonHot || m_buttonPressed || m_buttonRaised) {
        const QRect inner = r.adjusted(1, 1, -2, -2);
        painter.fillRect(inner, colors.selectedColor);
        painter.setPen(colors.buttonFrameColor);
        painter.drawRect(inner);
    }
    // Two chevrons pointing down.
    painter.setPen(ColorMap::readableOn(
        m_buttonHot || m_buttonPressed || m_buttonRaised ? colors.selectedColor : colors.menuColor,
        colors.fontColor));
    const int x = r.center().x();
    // Chevrons start at top + 2 and top + 6. Each is two pixels thick and spans 3 pixels either
    // side of the centre, so the lowest line sits at top + 10 in the 14-pixel button.
    for (int y : {r.top() + 2, r.top() + 6}) {
        for (int thick = 0; thick < 2; ++thick) {
            painter.drawLine(x - 3, y + thick, x, y + 3 + thick);
            painter.drawLine(x, y + 3 + thick, x + 3, y + thick);
        }
    }
}
