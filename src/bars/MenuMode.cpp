#include "bars/MenuMode.h"

#include "bars/AccessKey.h"
#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/UsageRules.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QThread>

MenuMode::MenuMode(TActionMainMenuBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
}

DropDownMenu *MenuMode::dropDown() const
{
    return m_dropDown;
}

int MenuMode::openIndex() const
{
    return m_dropDown ? m_highlighted : -1;
}

void MenuMode::runFromMenuKey()
{
    run(m_bar->buttons().isEmpty() ? -1 : 0, Opening::None);
}

void MenuMode::runFromAccessKey(const QString &text)
{
    const int index = topLevelOfAccessKey(text);
    run(index, index < 0 ? Opening::None : Opening::FirstRow);
}

void MenuMode::runFromClick(int index)
{
    run(index, Opening::ByClick);
}

void MenuMode::run(int index, Opening opening)
{
    if (m_loop)
        return;
    QEventLoop loop;
    m_loop = &loop;
    m_ending = false;
    m_openedOne = false;
    m_chosen = nullptr;
    m_expandedMark = false;
    m_wandered = false;
    m_pointer = QCursor::pos();
    qApp->installEventFilter(this);
    const QMetaObject::Connection idleWork = connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (QThread::currentThread()->loopLevel() == m_loopLevel)
                idle();
        });
    const QMetaObject::Connection deactivation = connect(
        qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                end();
        });

    {
        // Also when opening a drop-down fails: an action's update may throw.
        const auto leave = qScopeGuard([&] {
            disconnect(idleWork);
            disconnect(deactivation);
            qApp->removeEventFilter(this);
            closeDropDown();
            m_highlighted = -1;
            m_loop = nullptr;
            m_bar->setPersistentHotKeys(m_bar->systemUnderlinesAccessKeys());
            m_bar->update();
            for (MenuBarButton *button : m_bar->buttons())
                button->update();
        });
        highlight(index);
        if (opening == Opening::ByClick)
            open(index, Opening::NoRow, true);
        else if (opening != Opening::None && index >= 0)
            open(index, opening);
        m_loopLevel = QThread::currentThread()->loopLevel() + 1;
        if (!m_ending)
            loop.exec();
    }

    if (ActionClientItem *chosen = std::exchange(m_chosen, nullptr))
        executeChosen(chosen);
}

void MenuMode::end()
{
    if (!isActive())
        return;
    m_ending = true;
    closeDropDown();
    highlight(-1);
    m_loop->exit();
}

void MenuMode::executeChosen(ActionClientItem *item)
{
    UsageRules::recordUse(*item);
    if (Action *action = item->action())
        action->execute();
}

void MenuMode::idle()
{
    // The idle work of the program, except that the hint comes from the
    // highlighted row and otherwise stays as it was.
    const QString kept = Application::hint();
    Application::idle();
    QString hint = kept;
    if (m_dropDown && m_dropDown->highlighted() >= 0) {
        if (const Action *action = m_dropDown->row(m_dropDown->highlighted()).action)
            hint = Application::longHint(action->hint());
    }
    Application::setHint(hint);
}

bool MenuMode::eventFilter(QObject *watched, QEvent *event)
{
    // Events reach a window before its widgets; the widgets' copy is the one
    // taken, so that each event counts once.
    if (m_ending || !watched->isWidgetType())
        return false;
    // A message box (an error report, say) needs the keys and the mouse.
    if (QApplication::activeModalWidget()) {
        end();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        keyPress(*static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::KeyRelease:
        return true;
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return !mouseEvent(*static_cast<QMouseEvent *>(event));
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void MenuMode::keyPress(const QKeyEvent &event)
{
    m_bar->setPersistentHotKeys(true);
    if (m_dropDown) {
        m_dropDown->update();
        dropDownKey(event);
    } else {
        topLevelKey(event);
    }
}

void MenuMode::topLevelKey(const QKeyEvent &event)
{
    const int count = int(m_bar->buttons().size());
    switch (event.key()) {
    case Qt::Key_Left:
        highlight(neighbour(-1));
        return;
    case Qt::Key_Right:
        highlight(neighbour(1));
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (m_highlighted >= 0)
            open(m_highlighted, Opening::FirstRow, true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_highlighted >= 0)
            open(m_highlighted, Opening::FirstRow);
        return;
    case Qt::Key_Home:
        highlight(count > 0 ? 0 : -1);
        return;
    case Qt::Key_End:
        highlight(count - 1);
        return;
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    case Qt::Key_F1:
        end();
        return;
    default:
        break;
    }
    if (!(event.modifiers() & Qt::ControlModifier)) {
        const int index = topLevelOfAccessKey(event.text());
        if (index >= 0)
            open(index, Opening::FirstRow);
    }
}

void MenuMode::dropDownKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
        open(neighbour(-1), Opening::FirstRow);
        return;
    case Qt::Key_Right:
        open(neighbour(1), Opening::FirstRow);
        return;
    case Qt::Key_Down:
        if (m_dropDown->isCollapsed()
            && ((event.modifiers() & Qt::ControlModifier)
                || m_dropDown->highlighted() == m_dropDown->lastShownRow())) {
            expand();
            highlightRow(m_dropDown->firstShownRow());
        } else {
            moveRow(1);
        }
        return;
    case Qt::Key_Up:
        moveRow(-1);
        return;
    case Qt::Key_Home:
        highlightRow(m_dropDown->firstShownRow());
        return;
    case Qt::Key_End:
        highlightRow(m_dropDown->lastShownRow());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_dropDown->highlighted() >= 0)
            activateFromKeyboard(m_dropDown->highlighted());
        return;
    case Qt::Key_Escape:
        closeDropDown();
        return;
    case Qt::Key_Alt:
        end();
        return;
    case Qt::Key_F1:
        if (m_dropDown->highlighted() >= 0)
            end();
        return;
    default:
        break;
    }
    if (event.modifiers() & Qt::ControlModifier)
        return;
    for (int row = 0; row < m_dropDown->count(); ++row) {
        if (AccessKey::matches(m_dropDown->row(row).item->caption(), event.text())) {
            activateFromKeyboard(row);
            return;
        }
    }
}

bool MenuMode::mouseEvent(const QMouseEvent &event)
{
    const QPoint global = event.globalPosition().toPoint();
    const bool overDropDown = m_dropDown
        && m_dropDown->menuRect().contains(m_dropDown->mapFromGlobal(global));
    const int row = overDropDown ? m_dropDown->rowAt(m_dropDown->mapFromGlobal(global)) : -1;
    const bool overButton = overDropDown
        && m_dropDown->expandButtonRect().contains(m_dropDown->mapFromGlobal(global));
    const int top = overDropDown ? -1 : m_bar->buttonAt(global);

    switch (event.type()) {
    case QEvent::MouseMove:
        // Windows appearing under a still pointer bring moves that must not
        // take the keyboard's highlight away.
        if (global == std::exchange(m_pointer, global))
            return false;
        if (m_dropDown)
            m_dropDown->setExpandButtonHot(overButton);
        if (overDropDown) {
            highlightRow(row >= 0 && m_dropDown->isRowEnabled(row) ? row : -1);
        } else {
            if (m_dropDown)
                m_dropDown->setHighlighted(-1);
            if (top >= 0 && top != m_highlighted) {
                if (m_dropDown)
                    open(top, Opening::NoRow);
                else
                    highlight(top);
            }
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (overDropDown) {
            if (overButton && event.button() == Qt::LeftButton)
                m_dropDown->setExpandButtonPressed(true);
            return false;
        }
        if (top < 0) {
            // Outside the menus: they close and the click goes on.
            end();
            return true;
        }
        if (event.button() == Qt::RightButton || top == openIndex())
            end();
        else if (event.button() == Qt::LeftButton)
            open(top, Opening::NoRow, true);
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dropDown && event.button() == Qt::LeftButton) {
            m_dropDown->setExpandButtonPressed(false);
            if (overButton)
                expand();
        }
        if (event.button() == Qt::LeftButton && row >= 0 && m_dropDown->isRowEnabled(row)
            && m_dropDown->row(row).item->items().isEmpty())
            choose(row);
        return false;
    default:
        return false;
    }
}

int MenuMode::topLevelOfAccessKey(const QString &text) const
{
    const QList<MenuBarButton *> &buttons = m_bar->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (!buttons.at(i)->isHidden() && AccessKey::matches(buttons.at(i)->item()->caption(), text))
            return i;
    }
    return -1;
}

int MenuMode::neighbour(int step) const
{
    const QList<MenuBarButton *> &buttons = m_bar->buttons();
    const int count = int(buttons.size());
    if (count == 0)
        return -1;
    int index = m_highlighted < 0 ? (step > 0 ? count - 1 : 0) : m_highlighted;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (!buttons.at(index)->isHidden())
            return index;
    }
    return -1;
}

void MenuMode::highlight(int index)
{
    const int before = m_highlighted;
    m_highlighted = index;
    const QList<MenuBarButton *> &buttons = m_bar->buttons();
    for (int i : {before, index}) {
        if (i >= 0 && i < buttons.size())
            buttons.at(i)->update();
    }
}

void MenuMode::open(int index, Opening opening, bool mayAnimate)
{
    closeDropDown();
    highlight(index);
    if (index < 0)
        return;
    MenuBarButton *button = m_bar->buttons().at(index);
    if (!button->isItemEnabled())
        return;
    m_dropDown = new DropDownMenu(button->item(), m_bar, m_expandedMark);
    connect(m_dropDown, &DropDownMenu::restedOnExpandButton, this, &MenuMode::expand);
    connect(m_dropDown, &DropDownMenu::expandDelayExpired, this, &MenuMode::expandDelayExpired);
    m_dropDown->popUp(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), mayAnimate && !m_openedOne);
    m_openedOne = true;
    button->update();
    if (opening == Opening::FirstRow)
        highlightRow(m_dropDown->firstShownRow());
}

void MenuMode::closeDropDown()
{
    if (!m_dropDown)
        return;
    // It may be the receiver of the event being handled, and its timers may
    // fire before it is gone.
    m_dropDown->disconnect(this);
    m_dropDown->hide();
    m_dropDown->deleteLater();
    m_dropDown = nullptr;
    if (m_highlighted >= 0 && m_highlighted < m_bar->buttons().size())
        m_bar->buttons().at(m_highlighted)->update();
}

void MenuMode::highlightRow(int row)
{
    if (row == m_dropDown->highlighted())
        return;
    m_dropDown->setHighlighted(row);
    if (row < 0)
        return;
    if (row != m_dropDown->firstShownRow())
        m_wandered = true;
    if (const Action *action = m_dropDown->row(row).action)
        Application::setHint(Application::longHint(action->hint()));
}

void MenuMode::moveRow(int step)
{
    QList<int> shown;
    for (int row = 0; row < m_dropDown->count(); ++row) {
        if (m_dropDown->isRowShown(row))
            shown.append(row);
    }
    const int count = int(shown.size());
    if (count == 0)
        return;
    const int current = int(shown.indexOf(m_dropDown->highlighted()));
    if (current < 0) {
        highlightRow(shown.at(step > 0 ? 0 : count - 1));
        return;
    }
    const int next = current + step;
    if (next >= 0 && next < count)
        highlightRow(shown.at(next));
    else if (count > 1)
        highlightRow(shown.at((next + count) % count));
}

void MenuMode::expand()
{
    if (!m_dropDown || !m_dropDown->isCollapsed())
        return;
    m_dropDown->expand();
    m_expandedMark = true;
}

void MenuMode::expandDelayExpired()
{
    // Someone finding their way through the menus is not to be surprised
    // by it growing under the pointer.
    if (m_wandered)
        m_dropDown->raiseExpandButton();
    else
        expand();
}

void MenuMode::activateFromKeyboard(int row)
{
    // Counted here as well as when it runs: an item taken from the keyboard
    // weighs twice, unless it was disabled.
    if (m_dropDown->isRowEnabled(row))
        UsageRules::recordUse(*m_dropDown->row(row).item);
    choose(row);
}

void MenuMode::choose(int row)
{
    m_chosen = m_dropDown->row(row).item;
    end();
}
