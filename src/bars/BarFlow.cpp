/*
 * Lays items out in rows of one shared height, the tallest item's. It wraps when an item would
 * cross the right margin and records a separator per wrap, plus the total height.
 */
#include "bars/BarFlow.h"

#include <algorithm>

BarFlow::Placement BarFlow::place(const QList<QSize> &sizes, int width, int separatorHeight)
{
    Placement placement;
    if (sizes.isEmpty())
        return placement;

    int rowHeight = 0;
    for (const QSize &size : sizes)
        rowHeight = std::max(rowHeight, size.height());

    int x = margin;
    int y = margin;
    for (const QSize &size : sizes) {
        // A row's first item is placed even when it is wider than the bar. With width 50 and sizes
        // 30 and 30, the second item would end at 61, past 49, so it wraps.
        const bool rowStarted = x > margin;
        if (rowStarted && x + size.width() > width - margin) {
            placement.separators.append(y + rowHeight + margin);
            y += rowHeight + 2 * margin + separatorHeight;
            x = margin;
        }
        placement.items.append(QRect(x, y, size.width(), rowHeight));
        x += size.width();
    }
    placement.height = y + rowHeight + margin;
    return placement;
}
