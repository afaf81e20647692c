#pragma once

#include <QString>

class QKeyEvent;

// What the keyboard's layouts say about a key beyond the character typed.
class KeyboardLayout
{
public:
    // The character the pressed key gives in the first Latin layout of the
    // keyboard, unshifted; empty when it gives none there, or when the
    // platform does not tell.
    static QString latinText(const QKeyEvent &event);
};
