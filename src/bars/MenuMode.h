#pragma once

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
// mouse event of the program in a nested loop of its own, so no action's
// shortcut works; it ends when an item is chosen, on Esc, Alt, F1, a click
// outside the menus or when the program is deactivated.
class MenuMode : public QObject
{
    Q_OBJECT

public:
    explicit MenuMode(TActionMainMenuBar *bar);

    // Until it ends, not until its loop is left.
    bool isActive() const { return m_loop && !m_ending; }
    // The highlighted top-level item, or -1.
    int highlighted() const { return m_highlighted; }
    // The top-level item whose drop-down is open, or -1.
    int openIndex() const;
    DropDownMenu *dropDown() const;
    // A drop-down was expanded in this menu mode: the next ones open
    // expanded too.
    bool expandedMark() const { return m_expandedMark; }

    // Alt alone or F10: the first item highlighted, no drop-down open.
    void runFromMenuKey();
    // Alt with a character: the item of that access key opens with its
    // first row highlighted; a character no item has highlights nothing.
    void runFromAccessKey(const QString &text);
    // A click on a top-level item: its drop-down opens, no row highlighted.
    void runFromClick(int index);

    // Closes the menus and leaves the loop; the chosen item, if any, runs
    // once the loop is left.
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Opening { None, FirstRow, NoRow, ByClick };

    void run(int index, Opening opening);
    void idle();

    void keyPress(const QKeyEvent &event);
    void topLevelKey(const QKeyEvent &event);
    void dropDownKey(const QKeyEvent &event);
    // Answers whether the event goes on to its target.
    bool mouseEvent(const QMouseEvent &event);

    int topLevelOfAccessKey(const QString &text) const;
    int neighbour(int step) const;
    void highlight(int index);
    // Only the first drop-down of a menu mode, opened by a click, Down or
    // Up, may be animated.
    void open(int index, Opening opening, bool mayAnimate = false);
    void closeDropDown();
    void highlightRow(int row);
    void moveRow(int step);
    void expand();
    void expandDelayExpired();
    // Enter or the access key on a row of the open drop-down.
    void activateFromKeyboard(int row);
    void choose(int row);
    void executeChosen(ActionClientItem *item);

    TActionMainMenuBar *m_bar;
    QEventLoop *m_loop = nullptr;
    int m_loopLevel = 0;
    bool m_ending = false;
    bool m_openedOne = false;
    int m_highlighted = -1;
    QPointer<DropDownMenu> m_dropDown;
    QPoint m_pointer;
    ActionClientItem *m_chosen = nullptr;
    bool m_expandedMark = false;
    // A row other than the first shown one of its menu was highlighted.
    bool m_wandered = false;
};
