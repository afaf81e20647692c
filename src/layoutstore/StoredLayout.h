#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ActionBars;
class Form;

// The bar layout a window is designed with, described by the names of the
// window's components: each bar names its bar control and its items; an item
// names an action, or is a menu: a caption and the names of its actions. The
// window's design gives it to its action manager.
class StoredLayout
{
public:
    struct Item
    {
        // Empty for a menu.
        QString action;
        QString caption;
        QStringList actions;
    };
    struct Bar
    {
        QString actionBar;
        QList<Item> items;
    };

    QList<Bar> bars;

    // Replaces the entries of `actionBars` with the designed ones, taking
    // bars and actions from `form` by name.
    void build(ActionBars &actionBars, const Form &form) const;
};
