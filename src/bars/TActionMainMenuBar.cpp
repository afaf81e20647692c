#include "bars/TActionMainMenuBar.h"

#include "bars/BarFlow.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/SystemMenuKey.h"
#include "layoutstore/ActionBarItem.h"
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
    , m_persistentHotKeys(systemUnderlinesAccessKeys())
    , m_menuMode(new MenuMode(this))
    , m_systemMenuKey(new SystemMenuKey(this))
{
    qApp->installEventFilter(m_systemMenuKey);
    // Captions turn grey while another program is active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
        for (MenuBarButton *button : std::as_const(m_buttons))
            button->update();
    });
}

TActionMainMenuBar::~TActionMainMenuBar()
{
    qApp->removeEventFilter(m_systemMenuKey);
}

void TActionMainMenuBar::buildFrom(ActionBarItem *entry)
{
    m_menuMode->end();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const ActionClients &items = entry->items();
    for (int i = 0; i < items.count(); ++i) {
        auto *button = new MenuBarButton(items.at(i), i, this);
        button->setVisible(MenuBarButton::isVisibleItem(items.at(i)));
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

int TActionMainMenuBar::buttonAt(QPoint global) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const MenuBarButton *button = m_buttons.at(i);
        if (!button->isHidden() && button->rect().contains(button->mapFromGlobal(global)))
            return i;
    }
    return -1;
}

void TActionMainMenuBar::setPersistentHotKeys(bool on)
{
    if (m_persistentHotKeys == on)
        return;
    m_persistentHotKeys = on;
    for (MenuBarButton *button : std::as_const(m_buttons))
        button->update();
}

bool TActionMainMenuBar::systemUnderlinesAccessKeys() const
{
    return style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) != 0;
}

int TActionMainMenuBar::heightForWidth(int width) const
{
    QList<QSize> sizes;
    for (const MenuBarButton *button : m_buttons) {
        if (!button->isHidden())
            sizes.append(button->sizeHint());
    }
    return sizes.isEmpty() ? emptyHeight : BarFlow::place(sizes, width, 0).height;
}

QSize TActionMainMenuBar::sizeHint() const
{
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
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void TActionMainMenuBar::changeEvent(QEvent *event)
{
    // The system's settings changed: its menu font may have.
    if (event->type() == QEvent::ApplicationFontChange)
        takeSystemMenuFont();
    if (event->type() == QEvent::FontChange) {
        m_useSystemFont = font() == QApplication::font("QMenu");
        relayout();
    }
    QWidget::changeEvent(event);
}

void TActionMainMenuBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colors.color);
}

void TActionMainMenuBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}
