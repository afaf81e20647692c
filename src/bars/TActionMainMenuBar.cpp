/*
 * Builds the menu bar's top-level buttons from a bar entry and places them in rows with BarFlow,
 * with no gap between rows. The bar creates its menu mode and its system menu key stage with
 * itself as their parent. heightForWidth and relayout place the same set of shown buttons, so the
 * height the layout asks for matches the geometry set on them. outline reports the captions and
 * the rows each drop-down would show, with the usage rules deciding which rows are hideable.
 */
#include "bars/TActionMainMenuBar.h"

#include "bars/BarFlow.h"
#include "bars/BarsAccessibleFactory.h"
#include "bars/LayoutColour.h"
#include "bars/MenuAnnouncer.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/SystemMenuKey.h"
#include "bars/UsageRules.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// The height of one row of captions, kept while the bar is empty.
constexpr int emptyHeight = 24;

} // namespace

TActionMainMenuBar::TActionMainMenuBar(QWidget *parent)
    : QWidget(parent)
    , m_colors(ColorMap::xpStyle(QApplication::palette()))
    , m_menuMode(new MenuMode(this))
    , m_systemMenuKey(new SystemMenuKey(this))
{
    BarsAccessibleFactory::install();
    new MenuAnnouncer(this);
    // Captions turn grey while another program is active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
        for (MenuBarButton *button : std::as_const(m_buttons))
            button->update();
    });
}

TActionMainMenuBar::~TActionMainMenuBar() = default;

void TActionMainMenuBar::buildFrom(ActionBarItem *entry)
{
    // Menu mode is ended while the old buttons still exist, because they are deleted just after.
    m_menuMode->end();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // A hidden entry hides the whole bar. Buttons are still made for hidden items, so each
    // button's index matches its item's position in the entry.
    setHidden(!entry->isVisible());
    m_entryColour = entry->color();
    const ActionClients &items = entry->items();
    for (int i = 0; i < items.count(); ++i) {
        auto *button = new MenuBarButton(items.at(i), i, this);
        button->setVisible(items.at(i)->isShown());
        m_buttons.append(button);
    }
    relayout();
}

void TActionMainMenuBar::resetColorScheme()
{
    m_colors = ColorMap::xpStyle(QApplication::palette());
    update();
}

void TActionMainMenuBar::loaded()
{
    if (m_useSystemFont)
        takeSystemMenuFont();
}

void TActionMainMenuBar::takeSystemMenuFont()
{
    setFont(QApplication::font("QMenu"));
}

QColor TActionMainMenuBar::background() const
{
    return LayoutColour::toColor(m_entryColour, m_colors.color, QApplication::palette());
}

void TActionMainMenuBar::setActionManager(TActionManager *manager)
{
    m_manager = manager;
}

TActionManager *TActionMainMenuBar::actionManager() const
{
    return m_manager;
}

TImageList *TActionMainMenuBar::images() const
{
    return m_manager ? m_manager->images() : nullptr;
}

// The index counts hidden buttons too, so it matches the item's position. The first visible button
// that contains the point wins.
int TActionMainMenuBar::buttonAt(QPoint global) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const MenuBarButton *button = m_buttons.at(i);
        if (!button->isHidden() && button->rect().contains(button->mapFromGlobal(global)))
            return i;
    }
    return -1;
}

bool TActionMainMenuBar::showsAccessKeys() const
{
    return m_menuMode->state().accessKeysShown;
}

MenuOutline TActionMainMenuBar::outline() const
{
    MenuOutline outline;
    const TActionManager *manager = actionManager();
    for (const MenuBarButton *button : m_buttons) {
        ActionClientItem *item = button->item();
        MenuOutline::Menu menu;
        menu.caption = item->caption();
        menu.shown = !button->isHidden();
        // The rules are built again for each top-level item, because the session count is read
        // from that item's own bar set. With no manager the schedule is empty, which counts every
        // item as recently used.
        const UsageRules usage(manager ? manager->prioritySchedule().rows() : QList<PrioritySchedule::Row>(),
                               item->barEntry()->bars()->sessionCount());
        const ActionClients &subItems = item->items();
        for (int i = 0; i < subItems.count(); ++i) {
            // Rows whose items are not shown are left out. Each shown row carries whether it could
            // be hidden as rarely used.
            if (subItems.at(i)->isShown())
                menu.rows.append(
                    {subItems.at(i)->caption(), usage.isHideable(*subItems.at(i)), subItems.at(i)});
        }
        outline.menus.append(menu);
    }
    return outline;
}

bool TActionMainMenuBar::systemShowsAccessKeys() const
{
    // A nonzero hint means underlines are drawn all the time, not only in menu mode.
    return style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) != 0;
}

int TActionMainMenuBar::heightForWidth(int width) const
{
    QList<QSize> sizes;
    for (const MenuBarButton *button : m_buttons) {
        if (!button->isHidden())
            sizes.append(button->sizeHint());
    }
    // A bar with no visible buttons keeps one caption row's height instead of shrinking to zero.
    return sizes.isEmpty() ? emptyHeight : BarFlow::place(sizes, width, 0).height;
}

QSize TActionMainMenuBar::sizeHint() const
{
    // A width of 0 leaves the width to the layout. The height is the one needed at the current
    // width.
    return {0, heightForWidth(width())};
}

void TActionMainMenuBar::relayout()
{
    QList<QSize> sizes;
    QList<MenuBarButton *> shown;
    for (MenuBarButton *button : std::as_const(m_buttons)) {
        if (!button->isHidden()) {
            sizes.append(button->sizeHint());
            shown.append(button);
        }
    }
    const BarFlow::Placement placed = BarFlow::place(sizes, width(), 0);
    for (int i = 0; i < shown.size(); ++i)
        shown.at(i)->setGeometry(placed.items.at(i));
    // The layout is asked again only when the needed height differs, for example when a narrower
    // bar wraps onto another row.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void TActionMainMenuBar::changeEvent(QEvent *event)
{
    // The system's settings changed: its menu font may have.
    if (event->type() == QEvent::ApplicationFontChange)
        takeSystemMenuFont();
    if (event->type() == QEvent::FontChange) {
        // Any font change decides again whether the bar follows the system menu font. The buttons
        // are then placed again for the new font.
        m_useSystemFont = font() == QApplication::font("QMenu");
        relayout();
    }
    QWidget::changeEvent(event);
}

void TActionMainMenuBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the background is painted here. The buttons are child widgets and paint over it.
    painter.fillRect(rect(), background());
}

void TActionMainMenuBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handling runs first, then the buttons are placed again for the new width.
    relayout();
}
