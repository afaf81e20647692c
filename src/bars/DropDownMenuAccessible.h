#pragma once

#include <QAccessibleInterface>
#include <QHash>
#include <QPointer>

class ActionClientItem;
class DropDownMenu;
class MenuBarButton;

// The drop-down of a top-level item as assistive tools see it: a popup menu
// that lasts as long as its item, open or closed, as do its rows (one per
// sub-item) and its expand button. A tool that still holds the row it last
// had after the menu closed finds it where it was. Open, the menu holds a
// menu item per shown row and, while collapsed, the expand button; closed,
// the rows it would show.
class DropDownMenuAccessible : public QAccessibleInterface
{
public:
    explicit DropDownMenuAccessible(MenuBarButton *button);
    ~DropDownMenuAccessible() override;
    DropDownMenuAccessible(const DropDownMenuAccessible &) = delete;
    DropDownMenuAccessible &operator=(const DropDownMenuAccessible &) = delete;

    // The menu of a top-level item.
    static DropDownMenuAccessible *of(MenuBarButton *button);

    bool isValid() const override { return !m_button.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // Nameless, as a menu bar's menus are.
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    QAccessible::State state() const override;

    MenuBarButton *button() const;
    // The item's drop-down while it is open, or nullptr.
    DropDownMenu *dropDown() const;
    // The row of `item`, a sub-item of the top-level item.
    QAccessibleInterface *row(ActionClientItem *item) const;
    QAccessibleInterface *expandButton() const;

private:
    // The sub-items whose rows are shown, in order.
    QList<ActionClientItem *> shownItems() const;

    QPointer<MenuBarButton> m_button;
    mutable QHash<ActionClientItem *, QAccessible::Id> m_rows;
    mutable QAccessible::Id m_expandButton = 0;
};
