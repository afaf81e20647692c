#include "framework/KeyboardLayout.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <X11/XKBlib.h>

QString KeyboardLayout::latinText(const QKeyEvent &event)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    const quint32 keycode = event.nativeScanCode();
    if (!display || keycode < 8 || keycode > 255)
        return {};
    // Groups beyond those the key has give no symbol.
    for (int group = 0; group < XkbNumKbdGroups; ++group) {
        const KeySym symbol = XkbKeycodeToKeysym(display, KeyCode(keycode), group, 0);
        // Latin-1 keysyms are the characters themselves.
        if ((symbol >= '0' && symbol <= '9') || (symbol >= 'a' && symbol <= 'z'))
            return QString(QChar(char16_t(symbol)));
    }
    return {};
}
