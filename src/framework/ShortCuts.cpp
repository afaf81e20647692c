/*
 * Packs a key press into a one-value shortcut and turns it back into menu text. virtualKey gives a
 * key's one-byte code, fromKeyEvent adds the Shift, Ctrl and Alt bits, and toText reads the low
 * byte back through the same ranges and table, so both directions agree on every key they know.
 */
#include "framework/ShortCuts.h"

#include <QKeyEvent>

namespace {

// One table row: a Qt key, its code and the name shown; two Qt keys may share a code.
struct NamedKey
{
    int qtKey;
    quint8 code;
    const char *name;
};

// Keys other than letters and digits; the names are those the menus show.
constexpr NamedKey namedKeys[] = {
    {Qt::Key_Backspace, 0x08, "BkSp"}, {Qt::Key_Tab, 0x09, "Tab"},     {Qt::Key_Backtab, 0x09, "Tab"},
    {Qt::Key_Return, 0x0D, "Enter"},   {Qt::Key_Enter, 0x0D, "Enter"}, {Qt::Key_Escape, 0x1B, "Esc"},
    {Qt::Key_Space, 0x20, "Space"},    {Qt::Key_PageUp, 0x21, "PgUp"}, {Qt::Key_PageDown, 0x22, "PgDn"},
    {Qt::Key_End, 0x23, "End"},        {Qt::Key_Home, 0x24, "Home"},   {Qt::Key_Left, 0x25, "Left"},
    {Qt::Key_Up, 0x26, "Up"},          {Qt::Key_Right, 0x27, "Right"}, {Qt::Key_Down, 0x28, "Down"},
    {Qt::Key_Insert, 0x2D, "Ins"},     {Qt::Key_Delete, 0x2E, "Del"},
};

} // namespace

namespace ShortCuts {

quint8 virtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint8(qtKey); // Qt's codes for these are their ASCII capitals
    // Function keys count up from 0x70: F1 gives 0x70, F5 gives 0x74 and F24 gives 0x87.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint8(0x70 + (qtKey - Qt::Key_F1));
    for (const NamedKey &key : namedKeys) {
        if (key.qtKey == qtKey)
            return key.code;
    }
    return 0;
}

ShortCut fromKeyEvent(const QKeyEvent &event)
{
    const quint8 code = virtualKey(event.key());
    // Without a code the press forms no shortcut, so held modifiers on an unknown key are dropped
    // as well.
    if (code == 0)
        return 0;
    ShortCut value = code;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        value |= Shift;
    if (mods & Qt::ControlModifier)
        value |= Ctrl;
    if (mods & Qt::AltModifier)
        value |= Alt;
    return value;
}

QString toText(ShortCut shortCut)
{
    const quint8 code = shortCut & 0xFF;
    QString name;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        name = QChar(code);
    else if (code >= 0x70 && code <= 0x87)
        name = QStringLiteral("F%1").arg(code - 0x70 + 1);
    else {
        // The first row with the code names it; Tab and Backtab, Return and Enter each share a
        // name, so either row gives the same text.
        for (const NamedKey &key : namedKeys) {
            if (key.code == code) {
                name = QLatin1String(key.name);
                break;
            }
        }
    }
    // A code without a name gives empty text even when modifier bits are set; a value of 0 ends
    // here.
    if (name.isEmpty())
        return {};
    QString text;
    if (shortCut & Shift)
        text += QLatin1String("Shift+");
    if (shortCut & Ctrl)
        text += QLatin1String("Ctrl+");
    if (shortCut & Alt)
        text += QLatin1String("Alt+");
    return text + name;
}

} // namespace ShortCuts
