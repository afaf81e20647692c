#include "bars/DropDownMenu.h"

#include "bars/ColorMap.h"
#include "bars/GlyphLook.h"
#include "bars/MenuBarButton.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"
#include "framework/ShortCuts.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionClientItem.h"

#include <QApplication>
#include <QPainter>
#include <QVariantAnimation>
#include <QScreen>

namespace {

constexpr int border = 2;
constexpr int glyphColumn = 25;
constexpr int glyphSize = 16;
constexpr int captionIndent = 8;
constexpr int shortCutGap = 24;
constexpr int shortCutRightEdge = 21;
constexpr int minimumRowHeight = 22;
constexpr int textRowPadding = 8;
constexpr int shadowSize = 4;
constexpr int animationMs = 150;

QString withoutMark(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

QString shortCutText(const ActionClientItem *item)
{
    if (!item->showShortCut() || item->shortCut() == 0)
        return {};
    return ShortCuts::toText(item->shortCut());
}

} // namespace

DropDownMenu::DropDownMenu(ActionClientItem *owner, TActionMainMenuBar *bar)
    : QWidget(bar, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_owner(owner)
    , m_bar(bar)
{
    // The menu bar keeps the keyboard; the menu never takes the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(bar->font());
    fill();
}

bool DropDownMenu::showsRow(const ActionClientItem *item) const
{
    return MenuBarButton::isVisibleItem(item);
}

void DropDownMenu::fill()
{
    const ActionClients &items = m_owner->items();
    for (int i = 0; i < items.count(); ++i) {
        if (Action *action = items.at(i)->action())
            action->update();
    }

    const QFontMetrics metrics = fontMetrics();
    m_rowHeight = std::max(minimumRowHeight, metrics.height() + textRowPadding);
    for (int i = 0; i < items.count(); ++i) {
        ActionClientItem *item = items.at(i);
        if (!showsRow(item))
            continue;
        Row row;
        row.item = item;
        row.action = item->action();
        if (row.action)
            connect(row.action, &Action::changed, this, qOverload<>(&QWidget::update));
        m_captionWidth = std::max(m_captionWidth, metrics.horizontalAdvance(withoutMark(item->caption())));
        m_shortCutWidth = std::max(m_shortCutWidth, metrics.horizontalAdvance(shortCutText(item)));
        m_rows.append(row);
    }

    const int width = sizeHint().width();
    int y = border;
    for (Row &row : m_rows) {
        row.rect = QRect(border, y, width - 2 * border, m_rowHeight);
        y += m_rowHeight;
    }
}

QSize DropDownMenu::sizeHint() const
{
    int width = border + glyphColumn + captionIndent + m_captionWidth + shortCutRightEdge;
    if (m_shortCutWidth > 0)
        width += shortCutGap + m_shortCutWidth;
    return {width, 2 * border + int(m_rows.size()) * m_rowHeight};
}

bool DropDownMenu::isRowEnabled(int index) const
{
    const Action *action = m_rows.at(index).action;
    return !action || action->isEnabled();
}

int DropDownMenu::rowAt(QPoint pos) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).rect.contains(pos))
            return i;
    }
    return -1;
}

void DropDownMenu::setHighlighted(int index)
{
    if (m_highlighted == index)
        return;
    m_highlighted = index;
    update();
}

void DropDownMenu::popUp(QRect opener, bool animated)
{
    m_openerWidth = opener.width();
    QSize size = sizeHint();
    QPoint at(opener.left(), opener.bottom() + 1);
    QScreen *screen = m_bar->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        if (at.y() + size.height() > room.bottom() + 1 && opener.top() - size.height() >= room.top())
            at.setY(opener.top() - size.height());
    }
    // Without a compositor a window cannot be see-through, so the shadow is
    // painted over a copy of the screen; where the screen cannot be read,
    // there is no shadow.
    if (m_bar->shadows() && screen) {
        const QPoint onScreen = at - screen->geometry().topLeft();
        m_behind = screen->grabWindow(0, onScreen.x(), onScreen.y(), size.width() + shadowSize,
                                      size.height() + shadowSize);
        if (!m_behind.isNull())
            size += QSize(shadowSize, shadowSize);
    }
    setGeometry(QRect(at, size));
    if (animated)
        animate();
    show();
}

void DropDownMenu::animate()
{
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
    connect(animation, &QVariantAnimation::finished, this, [this] { clearMask(); });
    if (fade)
        setWindowOpacity(0.0);
    else
        setMask(QRect(0, 0, width(), 1));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DropDownMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintShadow(painter);
    const ColorMap &colors = m_bar->colors();
    const QRect outer = menuRect().adjusted(0, 0, -1, -1);
    painter.fillRect(menuRect(), colors.menuColor);
    painter.setPen(colors.frameTopLeftOuter);
    painter.drawRect(outer);
    painter.setPen(colors.frameTopLeftInner);
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    // Open towards the top-level item above.
    painter.setPen(colors.btnSelectedColor);
    painter.drawLine(1, 0, std::min(m_openerWidth, menuRect().width()) - 2, 0);

    for (int i = 0; i < m_rows.size(); ++i)
        paintRow(painter, i);
}

void DropDownMenu::paintShadow(QPainter &painter) const
{
    if (m_behind.isNull())
        return;
    painter.drawPixmap(0, 0, m_behind);
    const QRect menu = menuRect();
    // Darkest next to the menu, fading outwards.
    for (int i = 0; i < shadowSize; ++i) {
        const QColor shade(0, 0, 0, 90 - i * 20);
        painter.fillRect(QRect(menu.right() + 1 + i, shadowSize + i, 1, menu.height() - i), shade);
        painter.fillRect(QRect(shadowSize + i, menu.bottom() + 1 + i, menu.width() - i, 1), shade);
    }
}

void DropDownMenu::paintRow(QPainter &painter, int index) const
{
    const ColorMap &colors = m_bar->colors();
    const Row &row = m_rows.at(index);
    const QRect r = row.rect;
    const bool enabled = isRowEnabled(index);
    const bool lit = index == m_highlighted;

    if (lit) {
        painter.fillRect(r, enabled ? colors.selectedColor : colors.menuColor);
        painter.setPen(colors.btnFrameColor);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(QRect(r.left(), r.top(), glyphColumn, r.height()), colors.color);
        painter.fillRect(r.adjusted(glyphColumn, 0, 0, 0), colors.menuColor);
    }

    const TImageList *images = m_bar->images();
    if (images && row.item->showGlyph() && row.item->imageIndex() >= 0) {
        const QPoint at(r.left() + (glyphColumn - glyphSize) / 2, r.top() + (r.height() - glyphSize) / 2);
        if (lit && enabled)
            GlyphLook::drawLifted(painter, *images, row.item->imageIndex(), at);
        else
            GlyphLook::draw(painter, *images, row.item->imageIndex(), at, enabled);
    }

    const QRect captionRect(r.left() + glyphColumn + captionIndent, r.top(),
                            m_captionWidth + 1, r.height());
    const QRect shortCutRect(0, r.top(), menuRect().width() - shortCutRightEdge, r.height());
    const int captionFlags = Qt::AlignLeft | Qt::AlignVCenter
        | (m_bar->persistentHotKeys() ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    const int shortCutFlags = Qt::AlignRight | Qt::AlignVCenter;
    const QString shortCut = shortCutText(row.item);

    auto drawTexts = [&](QPoint offset, const QColor &colour) {
        painter.setPen(colour);
        painter.drawText(captionRect.translated(offset), captionFlags, row.item->caption());
        painter.drawText(shortCutRect.translated(offset), shortCutFlags, shortCut);
    };
    if (enabled) {
        drawTexts({}, colors.fontColor);
    } else {
        drawTexts({1, 1}, colors.disabledFontShadow);
        drawTexts({}, colors.disabledFontColor);
    }
}
