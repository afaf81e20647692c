#include "framework/TPopupMenu.h"

#include "framework/Application.h"
#include "framework/KeyboardLayout.h"
#include "framework/PopupMenuStyle.h"
#include "framework/Shortcuts.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The platform's menu matches access keys by the character typed. Under a
// layout that has no item's access key, the same key's character in a Latin
// layout is tried next, as the menu bar does.
class ContextMenu : public QMenu
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const QString latin =
            (mods & ~(Qt::ShiftModifier | Qt::AltModifier)) ? QString() : KeyboardLayout::latinText(*event);
        if (latin.isEmpty() || latin == event->text().toLower() || hasAccessKey(event->text())
            || !hasAccessKey(latin)) {
            QMenu::keyPressEvent(event);
            return;
        }
        QKeyEvent asLatin(QEvent::KeyPress, QChar(latin.front()).toUpper().unicode(), event->modifiers(),
                          latin);
        QMenu::keyPressEvent(&asLatin);
        event->setAccepted(asLatin.isAccepted());
    }

private:
    bool hasAccessKey(const QString &text) const
    {
        if (text.size() != 1)
            return false;
        const QList<QAction *> entries = actions();
        for (const QAction *entry : entries) {
            const QKeyCombination key = QKeySequence::mnemonic(entry->text())[0];
            if (entry->isVisible() && key.key() != Qt::Key_unknown
                && key.key() == text.front().toUpper().unicode())
                return true;
        }
        return false;
    }
};

} // namespace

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
    if (const QString keys = Shortcuts::toText(item->shortcut()); !keys.isEmpty())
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

    ContextMenu menu;
    PopupMenuStyle style(menu.style()->name());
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

bool TPopupMenu::takeShortcut(const QKeySequence &shortcut)
{
    for (TMenuItem *item : std::as_const(m_items)) {
        if (item->shortcut() == shortcut && !item->isSeparator()) {
            updateActions();
            if (item->isEnabled())
                item->click();
            return true;
        }
    }
    return false;
}
