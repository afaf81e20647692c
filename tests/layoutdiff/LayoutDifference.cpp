/*
 * Turns a difference into text for failure reports: each kind gets a readable name, and toString
 * puts that name, the place, and the reference value before the candidate value.
 */
#include "LayoutDifference.h"

QString LayoutDifference::kindName(Kind kind)
{
    switch (kind) {
    case Kind::DocumentSize: return QStringLiteral("document size");
    case Kind::BlockRect: return QStringLiteral("block rect");
    case Kind::Lines: return QStringLiteral("lines");
    case Kind::FrameRect: return QStringLiteral("frame rect");
    case Kind::Image: return QStringLiteral("image");
    case Kind::HitTest: return QStringLiteral("hit test");
    case Kind::CursorMove: return QStringLiteral("cursor move");
    case Kind::AccessibleText: return QStringLiteral("accessible text");
    case Kind::Repaint: return QStringLiteral("repaint");
    }
    // Reached only for a value outside the enumerators, since every Kind returns above; it gives
    // an empty name.
    return {};
}

QString LayoutDifference::toString() const
{
    return QStringLiteral("%1 at %2: Qt %3, candidate %4").arg(kindName(kind), where, reference, candidate);
}
