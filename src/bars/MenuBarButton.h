#pragma once

#include <QWidget>

class ActionClientItem;
class DropDownMenu;
class TActionMainMenuBar;

// A top-level item of the menu bar: its caption only. It opens the drop-down
// of its sub-items; its looks follow the pointer and the menu mode's state.
class MenuBarButton : public QWidget
{
    Q_OBJECT

public:
    MenuBarButton(ActionClientItem *item, int index, TActionMainMenuBar *bar);

    ActionClientItem *item() const { return m_item; }
    int index() const { return m_index; }
    TActionMainMenuBar *bar() const { return m_bar; }
    // Only an item with a visible sub-item has a drop-down to open.
    bool isItemEnabled() const;
    // Its drop-down while it is open, or nullptr.
    DropDownMenu *dropDown() const;
    bool isHot() const { return m_hot; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ActionClientItem *m_item;
    int m_index;
    TActionMainMenuBar *m_bar;
    bool m_hot = false;
};
