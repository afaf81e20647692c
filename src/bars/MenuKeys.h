#pragma once

#include "bars/MenuOutline.h"
#include "bars/MenuState.h"

#include <QString>
#include <QtCore/qnamespace.h>

// The keys of menu mode as a pure function: from where the menus stand and a
// key, to where they stand next and what is to be done beyond that.
namespace MenuKeys {

struct Key
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    // The character typed, and the same key's character in a Latin layout
    // (empty when there is none or it is the same).
    QString text;
    QString latinText;
};

struct Step
{
    enum class Effect {
        None,
        // Choose `row` of the open drop-down from the keyboard.
        Choose,
        // Close the menus and leave menu mode.
        Leave,
    };
    MenuState state;
    Effect effect = Effect::None;
    int row = -1;
    // A drop-down opened by this step may play the desktop's menu effect.
    bool mayAnimate = false;
};

// Alt alone or F10: the first item highlighted, no drop-down open.
MenuState enterByMenuKey(const MenuOutline &outline);
// Alt with a character: the item of that access key opens with its first row
// highlighted; a character no item has highlights nothing.
MenuState enterByAccessKey(const MenuOutline &outline, const QString &text, const QString &latinText);
// A key pressed in menu mode.
Step press(const MenuOutline &outline, const MenuState &state, const Key &key);

// `state` with the drop-down of `index` open (when it has rows), and its first
// shown row highlighted when `firstRow` is set.
MenuState opened(const MenuOutline &outline, MenuState state, int index, bool firstRow);

} // namespace MenuKeys
