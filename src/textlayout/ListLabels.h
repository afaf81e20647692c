#pragma once

#include <QString>

class QPainter;
class QPaintDevice;
class QPalette;
class QPointF;
class QTextBlock;
class QTextCharFormat;
class QTextList;

// The label before a list item, numbered and drawn as the document's own
// layout draws it: the number or bullet in the paragraph's font, a space
// before the first line, in the selection's colours when the paragraph is
// selected through its start. An item's number is found by a binary search
// of the list's items, not by the list's own search through all of them.
class ListLabels
{
public:
    // The item's number in its list, from 1; 0 when it is none of its items.
    static int itemNumber(const QTextList *list, const QTextBlock &block);
    // The label's text for a numbered list.
    static QString text(const QTextList *list, const QTextBlock &block);
    // Draws the label of `block`, whose text layout is placed relative to
    // `offset`.
    static void draw(QPainter *painter, const QPointF &offset, const QTextBlock &block,
                     const QTextCharFormat *selection, const QPalette &palette, QPaintDevice *device);
};
