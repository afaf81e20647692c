/*
 * Runs the menu bar's menu mode. Entering builds a starting MenuState and runs a nested event
 * loop, during which this object sits on the key path and is offered every key and mouse event.
 * Keys go through MenuKeys::press and mouse events through mouseEvent. Both end in change, the one
 * place where m_state is replaced and the drop-down, bar buttons and status hint follow it. end
 * marks the mode as ending and exits the loop; run's scope guard then restores a resting state,
 * and only afterwards is a chosen item counted and executed.
 */
#include "bars/MenuMode.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/UsageRules.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "framework/KeyboardLayout.h"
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
    // Outside menu mode, access keys are underlined only when the system asks for it.
    m_state.accessKeysShown = bar->systemShowsAccessKeys();
}

MenuMode::~MenuMode()
{
    KeyPath::remove(this);
}

DropDownMenu *MenuMode::dropDown() const
{
    return m_dropDown;
}

void MenuMode::runFromMenuKey()
{
    run(MenuKeys::enterByMenuKey(m_bar->outline()), false);
}

void MenuMode::runFromAccessKey(const QString &text, const QString &latinText)
{
    run(MenuKeys::enterByAccessKey(m_bar->outline(), text, latinText), false);
}

void MenuMode::runFromClick(int index)
{
    MenuState start = m_state;
    start.active = true;
    run(MenuKeys::opened(m_bar->outline(), start, index, false), true);
}

void MenuMode::run(const MenuState &start, bool mayAnimate)
{
    // m_loop stays set until the guard clears it, so a request to enter while a loop runs, or
    // while one winds down, is ignored.
    if (m_loop)
        return;
    QEventLoop loop;
    m_loop = &loop;
    m_ending = false;
    m_openedOne = false;
    m_chosen = nullptr;
    m_wandered = false;
    // The pointer's position at entry, so that a move event reporting the same position is not
    // taken as movement.
    m_pointer = QCursor::pos();
    KeyPath::instance().add(KeyPath::Stage::MenuMode, this);
    const QMetaObject::Connection idleWork =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // aboutToBlock also fires in loops nested inside this one, such as a modal dialog's;
            // idle work runs only at this loop's own level.
            if (QThread::currentThread()->loopLevel() == m_loopLevel)
                idle();
        });
    const QMetaObject::Connection deactivation =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                end();
        });

    {
        // Also when opening a drop-down fails: an action's update may throw.
        const auto leave = qScopeGuard([&] {
            disconnect(idleWork);
            disconnect(deactivation);
            KeyPath::remove(this);
            m_loop = nullptr;
            MenuState rest;
            rest.accessKeysShown = m_bar->systemShowsAccessKeys();
            // Going back to rest through change closes any open drop-down and repaints the buttons
            // like any other change.
            change(rest);
            m_bar->update();
        });
        MenuState first = start;
        first.active = true;
        change(first, mayAnimate);
        // The level exec will run at, which the idle hook compares against.
        m_loopLevel = QThread::currentThread()->loopLevel() + 1;
        // If the mode ended while the first state was applied, exec is skipped, because the exit
        // already made would not stop a loop entered afterwards.
        if (!m_ending)
            loop.exec();
    }

    // The chosen item runs only after the loop and the guard are done, so its action finds the
    // menus closed and the mode inactive; the exchange ensures it runs once.
    if (ActionClientItem *chosen = std::exchange(m_chosen, nullptr))
        executeChosen(chosen);
}

void MenuMode::end()
{
    // A second end, or one made while winding down, does nothing.
    if (!isActive())
        return;
    m_ending = true;
    MenuState ended;
    // The underlining stays as it is while the menus close; the guard in run then sets the resting
    // value.
    ended.accessKeysShown = m_state.accessKeysShown;
    change(ended);
    m_loop->exit();
}

void MenuMode::change(const MenuState &next, bool mayAnimate)
{
    // The new state is stored before the widgets are touched, so anything they call back into
    // already sees it; an unchanged state emits nothing.
    const MenuState before = std::exchange(m_state, next);
    if (before == next)
        return;
    bool fresh = false;
    // A different open item, or opening or closing, replaces the drop-down entirely; one that
    // stays open only grows when the expanded mark is newly set.
    if (before.openIndex() != next.openIndex()) {
        closeDropDown();
        if (next.open) {
            openDropDown(mayAnimate);
            fresh = true;
        }
    } else if (m_dropDown && next.expanded && !before.expanded) {
        m_dropDown->expand();
    }
    // A new drop-down is told of its highlight just as a moved row is.
    if (m_dropDown && (fresh || before.row != next.row)) {
        m_dropDown->highlightMoved();
        if (next.row >= 0) {
            // Highlighting any row other than the first shown one makes a later expand delay raise
            // the button instead of expanding.
            if (next.row != m_dropDown->firstShownRow())
                m_wandered = true;
            if (const Action *action = m_dropDown->row(next.row).action)
                Application::setHint(Application::longHint(action->hint()));
        }
    } else if (m_dropDown && before.accessKeysShown != next.accessKeysShown) {
        m_dropDown->update();
    }
    // The buttons draw the highlight, the open item, the active mode and the underlining, so a
    // change to any of these repaints all of them.
    if (before.highlighted != next.highlighted || before.open != next.open || before.active != next.active
        || before.accessKeysShown != next.accessKeysShown) {
        for (MenuBarButton *button : m_bar->buttons())
            button->update();
    }
    emit stateChanged(before, next);
}

void MenuMode::openMenu(int index)
{
    // The index comes from an assistive tool and is checked against the buttons.
    if (index < 0 || index >= m_bar->buttons().size())
        return;
    // Inside menu mode this only switches the open drop-down; outside it, the call blocks in run
    // until the mode ends.
    if (isActive()) {
        change(MenuKeys::opened(m_bar->outline(), m_state, index, true));
        return;
    }
    MenuState start = m_state;
    start.active = true;
    run(MenuKeys::opened(m_bar->outline(), start, index, true), false);
}

void MenuMode::pressRow(int row)
{
    // Only a shown, enabled row without sub-items can be chosen.
    if (isActive() && m_dropDown && row >= 0 && row < m_dropDown->count() && m_dropDown->isRowShown(row)
        && m_dropDown->isRowEnabled(row) && m_dropDown->row(row).item->items().isEmpty())
        choose(row);
}

void MenuMode::executeChosen(ActionClientItem *item)
{
    // Counted whether or not there is anything to run.
    UsageRules::recordUse(*item);
    if (Action *action = item->action())
        action->execute();
}

void MenuMode::idle()
{
    // The idle work of the program, except that the hint comes from the
    // highlighted row and otherwise stays as it was.
    std::optional<QString> hint;
    if (m_dropDown && m_state.row >= 0) {
        if (const Action *action = m_dropDown->row(m_state.row).action)
            hint = Application::longHint(action->hint());
    }
    Application::idle(hint);
}

bool MenuMode::offer(QWidget *, QEvent *event)
{
    // Events reach a window before its widgets; the widgets' copy is the one
    // taken, so that each event counts once.
    if (m_ending)
        return false;
    // A message box (an error report, say) needs the keys and the mouse.
    if (QApplication::activeModalWidget()) {
        end();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: keyPress(*static_cast<QKeyEvent *>(event)); return true;
    // Key releases and wheel turns are swallowed, so no widget gets them while the menus are up.
    case QEvent::KeyRelease: return true;
    // Accepting the override keeps shortcuts from firing, so a key such as Ctrl+S arrives as a key
    // press instead of triggering an action.
    case QEvent::ShortcutOverride: event->accept(); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    // mouseEvent answers whether the event goes on, while offer answers whether it is taken, hence
    // the negation.
    case QEvent::MouseMove: return !mouseEvent(*static_cast<QMouseEvent *>(event));
    case QEvent::Wheel: return true;
    default: return false;
    }
}

void MenuMode::keyPress(const QKeyEvent &event)
{
    // The Latin-layout character lets an access key match under another keyboard layout.
    const MenuKeys::Key key{event.key(), event.modifiers(), event.text(), KeyboardLayout::latinText(event)};
    const MenuKeys::Step step = MenuKeys::press(m_bar->outline(), m_state, key);
    // The state is applied before the effect, so a chosen row still belongs to the open drop-down
    // when choose reads it.
    change(step.state, step.mayAnimate);
    switch (step.effect) {
    case MenuKeys::Step::Effect::Choose: activateFromKeyboard(step.row); break;
    case MenuKeys::Step::Effect::Leave: end(); break;
    case MenuKeys::Step::Effect::None: break;
    }
}

bool MenuMode::mouseEvent(const QMouseEvent &event)
{
    const QPoint global = event.globalPosition().toPoint();
    // The hit tests are made once, in the drop-down's coordinates; the bar is asked only when the
    // pointer is outside the drop-down, so top stays -1 over it.
    const bool overDropDown =
        m_dropDown && m_dropDown->menuRect().contains(m_dropDown->mapFromGlobal(global));
    const int row = overDropDown ? m_dropDown->rowAt(m_dropDown->mapFromGlobal(global)) : -1;
    const bool overButton =
        overDropDown && m_dropDown->expandButtonRect().contains(m_dropDown->mapFromGlobal(global));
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
            // Outside the drop-down the row highlight is cleared. Moving onto another item
            // switches the open drop-down with no row highlighted, or only moves the highlight
            // when nothing is open; empty space keeps the current item.
            MenuState next = m_state;
            next.row = -1;
            if (top >= 0 && top != m_state.highlighted) {
                if (m_state.open)
                    next = MenuKeys::opened(m_bar->outline(), next, top, false);
                else
                    next.highlighted = top;
            }
            change(next);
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
        // A right click on an item, or a click on the item already open, closes the menus; the
        // click itself is consumed.
        if (event.button() == Qt::RightButton || top == m_state.openIndex())
            end();
        else if (event.button() == Qt::LeftButton)
            change(MenuKeys::opened(m_bar->outline(), m_state, top, false), true);
        return false;
    case QEvent::MouseButtonRelease:
        // Any left release ends the expand button's pressed look, but the drop-down expands only
        // when the release is over the button.
        if (m_dropDown && event.button() == Qt::LeftButton) {
            m_dropDown->setExpandButtonPressed(false);
            if (overButton)
                expand();
        }
        // The press need not have been on the same row: releasing over an enabled row without
        // sub-items is enough to choose it.
        if (event.button() == Qt::LeftButton && row >= 0 && m_dropDown->isRowEnabled(row)
            && m_dropDown->row(row).item->items().isEmpty())
            choose(row);
        return false;
    default: return false;
    }
}

void MenuMode::openDropDown(bool mayAnimate)
{
    // change opens a drop-down only when MenuKeys::opened found rows for this index, so it indexes
    // a real button and menu.
    const int index = m_state.highlighted;
    MenuBarButton *button = m_bar->buttons().at(index);
    const DropDownMenu::Look look{m_bar->colors(), m_bar->images(), m_bar->expandDelay(), m_bar->shadows()};
    m_dropDown = new DropDownMenu(m_bar, look, m_state, m_bar->outline().menus.at(index));
    connect(m_dropDown, &DropDownMenu::restedOnExpandButton, this, &MenuMode::expand);
    connect(m_dropDown, &DropDownMenu::expandDelayExpired, this, &MenuMode::expandDelayExpired);
    // The drop-down pops up against the button's global rectangle; m_openedOne lets only the first
    // drop-down of a run animate, so moving between items shows each at once.
    m_dropDown->popUp(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), mayAnimate && !m_openedOne);
    m_openedOne = true;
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
}

void MenuMode::highlightRow(int row)
{
    MenuState next = m_state;
    next.row = row;
    change(next);
}

void MenuMode::expand()
{
    // Does nothing when no drop-down is open or when it already shows every row.
    if (!m_dropDown || !m_dropDown->isCollapsed())
        return;
    MenuState next = m_state;
    next.expanded = true;
    change(next);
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
    // Chosen by its access key, the row need not be the highlighted one:
    // the status bar shows what is about to run.
    if (const Action *action = m_dropDown->row(row).action)
        Application::setHint(Application::longHint(action->hint()));
    // The item is only recorded here; run executes it once end has stopped the loop.
    m_chosen = m_dropDown->row(row).item;
    end();
}
