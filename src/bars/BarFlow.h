#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Places a bar's items left to right and starts a new row when the next
// item does not fit; an item is never dropped, however narrow the bar. Pure,
// so measuring a height and placing the controls are the same computation.
class BarFlow
{
public:
    static constexpr int margin = 1;

    struct Placement
    {
        QList<QRect> items;
        // Top of the line drawn between two rows, one per row after the first.
        QList<int> separators;
        int height = 2 * margin;
    };

    // `separatorHeight` is the line between rows, 0 for a bar without one.
    static Placement place(const QList<QSize> &sizes, int width, int separatorHeight);
};
