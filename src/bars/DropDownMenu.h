#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class Action;
class ActionClientItem;
class TActionMainMenuBar;

// The drop-down of a top-level item: a window of rows, one per visible
// sub-item, built afresh each time it opens. Collapsed, it hides the rows
// of rarely used items behind an expand button at its foot. It draws and
// answers where the pointer is; the menu mode decides what happens.
class DropDownMenu : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        ActionClientItem *item = nullptr;
        QPointer<Action> action;
        // Empty while the row is hidden.
        QRect rect;
        bool hideable = false;
    };

    // Updates the sub-items' actions and fills the rows; `expanded` keeps
    // rarely used rows shown.
    DropDownMenu(ActionClientItem *owner, TActionMainMenuBar *bar, bool expanded);

    ActionClientItem *owner() const { return m_owner; }
    int count() const { return int(m_rows.size()); }
    const Row &row(int index) const { return m_rows.at(index); }
    bool isRowEnabled(int index) const;
    // The row at a point of this window, or -1.
    int rowAt(QPoint pos) const;
    bool isRowShown(int index) const { return !(m_collapsed && m_rows.at(index).hideable); }
    // The first or last shown row, or -1.
    int firstShownRow() const;
    int lastShownRow() const;

    bool isCollapsed() const { return m_collapsed; }
    // Empty once expanded.
    QRect expandButtonRect() const { return m_expandButton; }
    bool isExpandButtonHot() const { return m_buttonHot; }
    // The pointer on the button; resting there expands the menu.
    void setExpandButtonHot(bool hot);
    void setExpandButtonPressed(bool pressed);
    bool isExpandButtonRaised() const { return m_buttonRaised; }
    void raiseExpandButton();
    // Every row shown, placed anew below its top-level item.
    void expand();

    int highlighted() const { return m_highlighted; }
    void setHighlighted(int index);

    // Shows the menu directly below `opener`, a rectangle of the screen, with
    // the line under it open towards it; `animated` lets the desktop's menu
    // effect play, when it has one switched on.
    void popUp(QRect opener, bool animated);
    // The menu without its shadow, in its own coordinates.
    QRect menuRect() const { return QRect(QPoint(0, 0), sizeHint()); }

    QSize sizeHint() const override;

signals:
    // The collapsed menu was left alone for the menu bar's expand delay.
    void expandDelayExpired();
    void restedOnExpandButton();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Every row this menu gets passes here while the menu is filled.
    bool showsRow(const ActionClientItem *item) const;
    void fill(bool expanded);
    void layoutRows();
    void place();
    void paintRow(QPainter &painter, int index) const;
    void paintExpandButton(QPainter &painter) const;
    void paintShadow(QPainter &painter) const;
    void animate();

    ActionClientItem *m_owner;
    TActionMainMenuBar *m_bar;
    QList<Row> m_rows;
    int m_highlighted = -1;
    QRect m_opener;
    bool m_collapsed = false;
    QRect m_expandButton;
    bool m_buttonHot = false;
    bool m_buttonPressed = false;
    bool m_buttonRaised = false;
    QTimer m_expandTimer;
    QTimer m_restTimer;
    int m_height = 0;
    // What the shadow falls on, taken from the screen before showing.
    QPixmap m_behind;
    int m_rowHeight = 0;
    int m_captionWidth = 0;
    int m_shortCutWidth = 0;
};
