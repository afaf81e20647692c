#pragma once

#include <QKeySequence>
#include <QString>

class QKeyEvent;

// A shortcut is one key with Shift, Ctrl and Alt: a letter, a digit, F1 to
// F24 or a key named in the menus ("Del", "PgUp", "Enter"). Actions and menu
// items keep it as a QKeySequence of that one key, or an empty one.
namespace Shortcuts {

// The shortcut a key press forms: its key with the held Shift, Ctrl and
// Alt, one Qt key for keys Qt reports twice (Return and Enter, Tab and
// Backtab); an empty one for a key outside the set above.
QKeySequence fromKeyEvent(const QKeyEvent &event);

// "Ctrl+X", "Del", "Shift+Ctrl+Alt+F1": modifiers in that order, then the
// key's name; empty for none or a key outside the set.
QString toText(const QKeySequence &shortcut);

} // namespace Shortcuts
