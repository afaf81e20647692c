/*
 * Converts key presses into one-key QKeySequence shortcuts and back into menu text. fromKeyEvent
 * keeps only the keys isShortcutKey accepts, and toText names a key by the same tests (letters and
 * digits, F1 to F24, then the table), so every sequence fromKeyEvent builds has a name.
 */
#include "framework/Shortcuts.h"

#include <QKeyEvent>

namespace {

struct NamedKey
{
    Qt::Key key;
    const char *name;
};

// Keys other than letters, digits and function keys, by the names the menus
// show.
constexpr NamedKey namedKeys[] = {
    {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Tab, "Tab"},     {Qt::Key_Return, "Enter"},
    {Qt::Key_Escape, "Esc"},     {Qt::Key_Space, "Space"}, {Qt::Key_PageUp, "PgUp"},
    {Qt::Key_PageDown, "PgDn"},  {Qt::Key_End, "End"},     {Qt::Key_Home, "Home"},
    {Qt::Key_Left, "Left"},      {Qt::Key_Up, "Up"},       {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},      {Qt::Key_Insert, "Ins"},  {Qt::Key_Delete, "Del"},
};

// Meta, Keypad and other modifiers are masked off, so a keypad digit forms the same shortcut as
// the main-row digit.
constexpr Qt::KeyboardModifiers shortcutModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool isLetterOrDigit(Qt::Key key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// Linear search; nullptr for a key without a table row.
const char *nameOf(Qt::Key key)
{
    for (const NamedKey &named : namedKeys) {
        if (named.key == key)
            return named.name;
    }
    return nullptr;
}

bool isShortcutKey(Qt::Key key)
{
    return isLetterOrDigit(key) || (key >= Qt::Key_F1 && key <= Qt::Key_F24) || nameOf(key) != nullptr;
}

} // namespace

namespace Shortcuts {

QKeySequence fromKeyEvent(const QKeyEvent &event)
{
    // Enter and Backtab fold onto Return and Tab, the only ones of each pair in the table, so both
    // keys match one shortcut.
    auto key = Qt::Key(event.key());
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    else if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    if (!isShortcutKey(key))
        return {};
    return QKeyCombination(event.modifiers() & shortcutModifiers, key);
}

QString toText(const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return {};
    // Only the first key of the sequence is read.
    const Qt::Key key = shortcut[0].key();
    QString name;
    if (isLetterOrDigit(key))
        name = QChar(key); // Qt's codes for these are their ASCII capitals
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if (const char *named = nameOf(key))
        name = QLatin1String(named);
    if (name.isEmpty())
        return {};
    const Qt::KeyboardModifiers modifiers = shortcut[0].keyboardModifiers();
    QString text;
    if (modifiers & Qt::ShiftModifier)
        text += QLatin1String("Shift+");
    if (modifiers & Qt::ControlModifier)
        text += QLatin1String("Ctrl+");
    if (modifiers & Qt::AltModifier)
        text += QLatin1String("Alt+");
    return text + name;
}

} // namespace Shortcuts
