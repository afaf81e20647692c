#include "framework/TPopupMenu.h"

#include "framework/Application.h"
#include "framework/ShortCuts.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TPopupMenuStyle.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>

TPopupMenu::TPopupMenu(QObject *owner)
    : QObject(owner)
{
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::addItem(TMenuItem *item)
{
    m_items.append(item);
}

void TPopupMenu::updateActions()
{
    for (TMenuItem *item : std::as_const(m_items)) {
        if (Action *action = item->action())
            action->update();
    }
}

void TPopupMenu::showItem(QAction *entry, const TMenuItem *item) const
{
    // The shortcut is only text after a tab: the menu must not register it
    // as a second shortcut of its own.
    QString text = item->caption();
    if (const QString keys = ShortCuts::toText(item->shortCut()); !keys.isEmpty())
        text += QLatin1Char('\t') + keys;
    entry->setText(text);
    entry->setEnabled(item->isEnabled());
    entry->setVisible(item->isVisible());
    QIcon icon;
    if (m_images && item->imageIndex() >= 0) {
        // The menu picks the copy drawn for its screen's pixel ratio.
        QList<qreal> ratios{1.0};
        if (const qreal screen = qApp->devicePixelRatio(); screen != 1.0)
            ratios.append(screen);
        for (const qreal ratio : std::as_const(ratios)) {
            icon.addPixmap(m_images->pixmap(item->imageIndex(), true, ratio), QIcon::Normal);
            icon.addPixmap(m_images->pixmap(item->imageIndex(), false, ratio), QIcon::Disabled);
        }
    }
    entry->setIcon(icon);
}

void TPopupMenu::popup(const QPoint &globalPos)
{
    if (m_menu)
        return;
    updateActions();

    QMenu menu;
    TPopupMenuStyle style(menu.style()->name());
    menu.setStyle(&style);
    m_menu = &menu;
    QList<QAction *> entries;
    for (TMenuItem *item : std::as_const(m_items)) {
        if (item->isSeparator()) {
            entries.append(menu.addSeparator());
            continue;
        }
        QAction *entry = menu.addAction(QString());
        showItem(entry, item);
        connect(item, &TMenuItem::changed, entry, [this, entry, item] { showItem(entry, item); });
        connect(entry, &QAction::hovered, entry,
                [item] { Application::setHint(Application::longHint(item->hint())); });
        entries.append(entry);
    }
    connect(&menu, &QMenu::aboutToHide, &menu, [] { Application::setHint(QString()); });

    QPointer<QWidget> window = QApplication::activeWindow();
    QAction *chosen = menu.exec(globalPos);
    m_menu = nullptr;
    // Some platforms give the activation to the popup and hand it back only
    // later; the chosen command has to find the focused control now.
    if (window && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    const qsizetype index = entries.indexOf(chosen);
    if (index >= 0)
        m_items.at(index)->click();
}

bool TPopupMenu::takeShortCut(ShortCut shortCut)
{
    for (TMenuItem *item : std::as_const(m_items)) {
        if (item->shortCut() == shortCut && !item->isSeparator()) {
            updateActions();
            if (item->isEnabled())
                item->click();
            return true;
        }
    }
    return false;
}
