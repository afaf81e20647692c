#pragma once

#include "bars/ColorMap.h"
#include "bars/DropShadow.h"
#include "bars/MenuOutline.h"
#include "bars/MenuState.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class Action;
class ActionClientItem;
class TImageList;

// The drop-down of a top-level item: a window of rows, one per row of its
// menu in the bar's outline, built afresh each time it opens. Collapsed, it
// hides the rows the outline finds rarely used behind an expand button at
// its foot. It draws from the menu mode's state and answers where the
// pointer is; the menu mode decides what happens.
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
    };

    // How the menu bar has its drop-downs drawn.
    struct Look
    {
        ColorMap colors;
        const TImageList *images = nullptr;
        // How long a collapsed menu is left alone before it expands, in ms.
        int expandDelay = 4000;
        bool shadows = true;
    };

    // Updates the actions of the menu's rows and fills a row for each. `bar`
    // is the menu bar, whose font the menu takes.
    DropDownMenu(QWidget *bar, const Look &look, const MenuState &state, const MenuOutline::Menu &menu);

    const MenuOutline::Menu &menu() const { return m_menu; }

    int count() const { return int(m_rows.size()); }
    const Row &row(int index) const { return m_rows.at(index); }
    bool isRowEnabled(int index) const { return isEnabled(*m_rows.at(index).item); }
    // A row is enabled unless it is blank or its action is disabled.
    static bool isEnabled(const ActionClientItem &item);
    // The row's shortcut as it is drawn, or empty.
    QString shortcutOf(int index) const { return shortcutText(*m_rows.at(index).item); }
    // The shortcut as a row of `item` draws it, or empty.
    static QString shortcutText(const ActionClientItem &item);
    // The row at a point of this window, or -1.
    int rowAt(QPoint pos) const;
    bool isRowShown(int index) const { return m_menu.isRowShown(index, m_collapsed); }
    // The first or last shown row, or -1.
    int firstShownRow() const { return m_menu.firstShownRow(m_collapsed); }
    int lastShownRow() const { return m_menu.lastShownRow(m_collapsed); }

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

    int highlighted() const { return m_state.row; }
    // The menu mode moved the highlight.
    void highlightMoved();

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
    void fill();
    void layoutRows();
    void place();
    void paintRow(QPainter &painter, int index) const;
    void paintExpandButton(QPainter &painter) const;
    void animate();

    QWidget *m_bar;
    Look m_look;
    const MenuState &m_state;
    MenuOutline::Menu m_menu;
    QList<Row> m_rows;
    QRect m_opener;
    bool m_collapsed = false;
    QRect m_expandButton;
    bool m_buttonHot = false;
    bool m_buttonPressed = false;
    bool m_buttonRaised = false;
    QTimer m_expandTimer;
    QTimer m_restTimer;
    int m_height = 0;
    std::optional<DropShadow> m_shadow;
    int m_rowHeight = 0;
    int m_captionWidth = 0;
    int m_shortcutWidth = 0;
};
