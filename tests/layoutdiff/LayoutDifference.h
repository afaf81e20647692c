#pragma once

#include <QString>

// One way in which the layout under test disagrees with Qt's own.
struct LayoutDifference
{
    enum class Kind {
        DocumentSize,
        BlockRect,
        Lines,
        FrameRect,
        Image,
        HitTest,
        CursorMove,
        AccessibleText,
        // Pixels an edit changed where the layout asked for no repaint: the
        // window would show them stale.
        Repaint,
    };

    Kind kind;
    // What was compared: "block 12 (position 345)", "hit (10, 200) fuzzy", ...
    QString where;
    QString reference;
    QString candidate;

    bool operator==(const LayoutDifference &) const = default;

    static QString kindName(Kind kind);
    QString toString() const;
};
