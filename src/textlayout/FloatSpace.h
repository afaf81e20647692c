#pragma once

#include <QtGlobal>

class QTextFrame;
class QTextLine;

// The floating frames of a flow while it is laid out from its top, as the
// paragraphs below them wrap around them. Lengths in 64ths of a pixel, in
// the flow's coordinates.
class FloatSpace
{
public:
    virtual ~FloatSpace() = default;

    // The part of the column left free at `y` by the floats there.
    virtual void margins(qint64 y, qint32 *left, qint32 *right) const = 0;
    // The first y from `y` down where a width of `width` is free.
    virtual qint64 findY(qint64 y, qint32 width) const = 0;
    // Where the line being laid out starts.
    virtual void setLineY(qint64 y) = 0;
    // A floating picture met while `line` is laid out: placed beside the
    // line when it fits there, else after the line.
    virtual void placeInline(QTextFrame *frame, const QTextLine *line) = 0;
    // Places the pictures left for after the line at `y`.
    virtual void placePending(qint64 y) = 0;
    virtual void dropPending() = 0;
};
