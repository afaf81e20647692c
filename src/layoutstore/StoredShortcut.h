#pragma once

#include <QKeySequence>
#include <QtGlobal>

// Shortcuts as the layout file stores them: a 16-bit value, the key's
// virtual-key code in the low byte plus 0x2000 for Shift, 0x4000 for Ctrl
// and 0x8000 for Alt; 0 means none.
namespace StoredShortcut {

// The shortcut a stored value names; empty for 0 and for a code that is not
// one of a shortcut's keys (framework/Shortcuts.h). Other bits are ignored.
QKeySequence fromValue(quint16 value);

// The value stored for `shortcut`; 0 for none.
quint16 toValue(const QKeySequence &shortcut);

} // namespace StoredShortcut
