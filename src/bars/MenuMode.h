#pragma once

#include "bars/MenuKeys.h"
#include "bars/MenuOutline.h"
#include "bars/MenuState.h"
#include "framework/KeyPath.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class ActionClientItem;
class DropDownMenu;
class QEventLoop;
class QKeyEvent;
class QMouseEvent;
class TActionMainMenuBar;

// The menu bar's menu mode: while it lasts the bar takes every key and
// mouse event of the program in a nested loop of its own, as the first
// stage of the key path, so no action's shortcut works; it ends when an item
// is chosen, on Esc, Alt, F1, a click outside the menus or when the program
// is deactivated. It alone changes the menu state; keys change it through
// MenuKeys, the mouse here.
class MenuMode : public QObject, public KeyStage
{
    Q_OBJECT

public:
    explicit MenuMode(TActionMainMenuBar *bar);
    ~MenuMode() override;

    const MenuState &state() const { return m_state; }
    // Until it ends, not until its loop is left.
    bool isActive() const { return m_loop && !m_ending; }
    // The highlighted top-level item, or -1.
    int highlighted() const { return m_state.highlighted; }
    // The top-level item whose drop-down is open, or -1.
    int openIndex() const { return m_state.openIndex(); }
    DropDownMenu *dropDown() const;
    bool expandedMark() const { return m_state.expanded; }

    // Alt alone or F10: the first item highlighted, no drop-down open.
    void runFromMenuKey();
    // Alt with a character, and the same key's character in a Latin layout.
    void runFromAccessKey(const QString &text, const QString &latinText = {});
    // A click on a top-level item: its drop-down opens, no row highlighted.
    void runFromClick(int index);

    // Closes the menus and leaves the loop; the chosen item, if any, runs
    // once the loop is left.
    void end();

    // What an assistive tool's actions do. Outside menu mode, opening a
    // drop-down runs the mode's loop, so a caller that must return at once
    // queues it.
    void openMenu(int index);
    // Chooses an enabled row of the open drop-down, as a click does.
    void pressRow(int row);
    // Expands the open drop-down when it is collapsed.
    void expand();

    bool offer(QWidget *receiver, QEvent *event) override;

signals:
    // After every change of the state, once the widgets follow it.
    void stateChanged(const MenuState &before, const MenuState &after);

private:
    void run(const MenuState &start, bool mayAnimate);
    // The one way the state changes: the widgets follow it here.
    void change(const MenuState &next, bool mayAnimate = false);
    void idle();

    void keyPress(const QKeyEvent &event);
    // Answers whether the event goes on to its target.
    bool mouseEvent(const QMouseEvent &event);

    void openDropDown(bool mayAnimate);
    void closeDropDown();
    void highlightRow(int row);
    void expandDelayExpired();
    // Enter or the access key on a row of the open drop-down.
    void activateFromKeyboard(int row);
    void choose(int row);
    void executeChosen(ActionClientItem *item);

    TActionMainMenuBar *m_bar;
    MenuState m_state;
    QEventLoop *m_loop = nullptr;
    int m_loopLevel = 0;
    bool m_ending = false;
    // Only the first drop-down of a menu mode, opened by a click, Down or
    // Up, may be animated.
    bool m_openedOne = false;
    QPointer<DropDownMenu> m_dropDown;
    QPoint m_pointer;
    ActionClientItem *m_chosen = nullptr;
    // A row other than the first shown one of its menu was highlighted.
    bool m_wandered = false;
};
