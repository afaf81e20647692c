#pragma once

#include "framework/Action.h"

#include <QString>

class QKeyEvent;

// Shortcut values: a virtual-key code in the low byte plus the modifier bits.
namespace ShortCuts {

constexpr ShortCut Shift = 0x2000;
constexpr ShortCut Ctrl = 0x4000;
constexpr ShortCut Alt = 0x8000;

// A letter or digit key's virtual-key code is its upper-case character
// ('O'); the keys without a character have codes of their own.
constexpr ShortCut VkDelete = 0x2E;

// The virtual-key code of a Qt key, or 0 for a key that has none.
quint8 virtualKey(int qtKey);

// The shortcut value of a key press: its virtual-key code plus the held
// modifiers; 0 when the key has no code.
ShortCut fromKeyEvent(const QKeyEvent &event);

// "Ctrl+X", "Del", "Shift+Ctrl+Alt+F1": modifiers in that order, then the
// key's name; empty for 0 or a key without a name.
QString toText(ShortCut shortCut);

} // namespace ShortCuts
