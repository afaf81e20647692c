#pragma once

#include <QString>

class QKeyEvent;

// What the keyboard's layouts say about a key beyond the character typed.
class KeyboardLayout
{
public:
    // The letter or digit, in lower case, the pressed key gives in another
    // layout of the keyboard, the first that gives a Latin character, when
    // the key gives none in the active one; empty when it does, when no
    // layout gives one, or when the platform does not tell.
    static QString latinText(const QKeyEvent &event);
};
