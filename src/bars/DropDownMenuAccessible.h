#pragma once

#include <QAccessibleWidget>
#include <QHash>

class DropDownMenu;

// An open drop-down as assistive tools see it: a popup menu with a menu item
// per shown row and, while it is collapsed, its expand button. The children
// read the drop-down as it stands; they are made when first asked for and
// go with the drop-down.
class DropDownMenuAccessible : public QAccessibleWidget
{
public:
    explicit DropDownMenuAccessible(DropDownMenu *menu);
    ~DropDownMenuAccessible() override;

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The child that is `row` of `menu`, or -1 while the row is hidden.
    static int childIndexOfRow(const DropDownMenu &menu, int row);

private:
    DropDownMenu *menu() const;
    QAccessibleInterface *rowInterface(int row) const;
    QAccessibleInterface *expandButtonInterface() const;

    mutable QHash<int, QAccessible::Id> m_rows;
    mutable QAccessible::Id m_expandButton = 0;
};
