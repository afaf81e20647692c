#include "framework/KeyboardLayout.h"

#include <QKeyEvent>
#include <QtGui/private/qkeymapper_p.h>

#include <memory>

QString KeyboardLayout::latinText(const QKeyEvent &event)
{
    if (event.nativeScanCode() == 0)
        return {};
    // The keys Qt's shortcuts are matched against: on X11 and Wayland alike,
    // after the key as typed and its variants under the modifiers held, the
    // same key in the first other layout that gives a Latin character, when
    // the key as typed is none. Elsewhere only the key as typed.
    const std::unique_ptr<QKeyEvent> copy(event.clone());
    const QList<int> candidates = QKeyMapper::possibleKeys(copy.get());
    for (const int combined : candidates) {
        const Qt::Key key = QKeyCombination::fromCombined(combined).key();
        const bool letterOrDigit =
            (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
        if (letterOrDigit && key != event.key())
            return QString(QChar(char16_t(key))).toLower();
    }
    return {};
}
