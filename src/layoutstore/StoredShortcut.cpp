/*
 * Converts between Qt key sequences and the layout file's 16-bit shortcut values. A key maps to
 * its code by three rules tried in turn: letters and digits keep their own value, F1 to F24 sit at
 * consecutive codes from f1Code, and the remaining keys come from the codedKeys table. keyOf and
 * codeOf run the same rules in opposite directions, so any key they cover survives a round trip.
 * Anything else maps to 0, which both directions treat as no shortcut.
 */
#include "layoutstore/StoredShortcut.h"

namespace {

constexpr quint16 shiftBit = 0x2000;
constexpr quint16 ctrlBit = 0x4000;
constexpr quint16 altBit = 0x8000;

struct CodedKey
{
    Qt::Key key;
    quint8 code;
};

// The keys other than letters, digits and function keys, by their codes.
constexpr CodedKey codedKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Return, 0x0D},   {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
};

constexpr quint8 f1Code = 0x70;
constexpr int functionKeys = 24;

// Letters and digits: their codes are their ASCII capitals, as Qt's are.
bool isLetterOrDigit(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

Qt::Key keyOf(quint8 code)
{
    if (isLetterOrDigit(code))
        return Qt::Key(code);
    // Codes f1Code to f1Code + 23; F3, for example, is f1Code + 2.
    if (code >= f1Code && code < f1Code + functionKeys)
        return Qt::Key(Qt::Key_F1 + (code - f1Code));
    for (const CodedKey &coded : codedKeys) {
        if (coded.code == code)
            return coded.key;
    }
    return Qt::Key(0);
}

quint8 codeOf(Qt::Key key)
{
    if (isLetterOrDigit(key))
        return quint8(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + functionKeys)
        return quint8(f1Code + (key - Qt::Key_F1));
    for (const CodedKey &coded : codedKeys) {
        if (coded.key == key)
            return coded.code;
    }
    return 0;
}

} // namespace

namespace StoredShortcut {

QKeySequence fromValue(quint16 value)
{
    const Qt::Key key = keyOf(quint8(value & 0xFF));
    if (key == Qt::Key(0))
        return {};
    Qt::KeyboardModifiers modifiers;
    if (value & shiftBit)
        modifiers |= Qt::ShiftModifier;
    if (value & ctrlBit)
        modifiers |= Qt::ControlModifier;
    if (value & altBit)
        modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, key);
}

quint16 toValue(const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return 0;
    // Only the first key combination of a multi-key sequence is stored, and only Shift, Ctrl and
    // Alt among its modifiers.
    const QKeyCombination keys = shortcut[0];
    const quint8 code = codeOf(keys.key());
    // A key with no code stores 0, the same as no shortcut.
    if (code == 0)
        return 0;
    // Ctrl+O, for example: code 0x4F (Qt's Key_O) with ctrlBit gives 0x404F.
    quint16 value = code;
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        value |= shiftBit;
    if (modifiers & Qt::ControlModifier)
        value |= ctrlBit;
    if (modifiers & Qt::AltModifier)
        value |= altBit;
    return value;
}

} // namespace StoredShortcut
