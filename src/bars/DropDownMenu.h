#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class Action;
class ActionClientItem;
class TActionMainMenuBar;

// The drop-down of a top-level item: a window of rows, one per shown
// sub-item, built afresh each time it opens. It draws and answers where
// the pointer is; the menu mode decides what happens.
class DropDownMenu : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        ActionClientItem *item = nullptr;
        QPointer<Action> action;
        QRect rect;
    };

    // Updates the sub-items' actions and fills the rows.
    DropDownMenu(ActionClientItem *owner, TActionMainMenuBar *bar);

    ActionClientItem *owner() const { return m_owner; }
    int count() const { return int(m_rows.size()); }
    const Row &row(int index) const { return m_rows.at(index); }
    bool isRowEnabled(int index) const;
    // The row at a point of this window, or -1.
    int rowAt(QPoint pos) const;

    int highlighted() const { return m_highlighted; }
    void setHighlighted(int index);

    // Shows the menu directly below `opener`, a rectangle of the screen, with
    // the line under it open towards it; `animated` lets the desktop's menu
    // effect play, when it has one switched on.
    void popUp(QRect opener, bool animated);
    // The menu without its shadow, in its own coordinates.
    QRect menuRect() const { return QRect(QPoint(0, 0), sizeHint()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Every row this menu gets passes here while the menu is filled.
    bool showsRow(const ActionClientItem *item) const;
    void fill();
    void paintRow(QPainter &painter, int index) const;
    void paintShadow(QPainter &painter) const;
    void animate();

    ActionClientItem *m_owner;
    TActionMainMenuBar *m_bar;
    QList<Row> m_rows;
    int m_highlighted = -1;
    int m_openerWidth = 0;
    // What the shadow falls on, taken from the screen before showing.
    QPixmap m_behind;
    int m_rowHeight = 0;
    int m_captionWidth = 0;
    int m_shortCutWidth = 0;
};
