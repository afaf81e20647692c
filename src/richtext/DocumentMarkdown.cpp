#include "richtext/DocumentMarkdown.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <memory>

namespace richtext {

namespace {

// A pipe table may be this many times as large as the text of its table,
// and this much larger besides, before the table is written as lists.
constexpr qint64 pipeTableGrowth = 8;
constexpr qint64 pipeTableAllowance = qint64(1) << 20;

// The paragraphs of `cell`, in order.
QList<QTextBlock> blocksOf(const QTextTableCell &cell)
{
    QList<QTextBlock> blocks;
    const QTextDocument *doc = cell.firstCursorPosition().document();
    for (QTextBlock block = doc->findBlock(cell.firstPosition());
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
        blocks.append(block);
    return blocks;
}

// Each cell of `table` once, where it starts, row by row.
QList<QTextTableCell> cellsOf(const QTextTable &table)
{
    QList<QTextTableCell> cells;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column)
                cells.append(cell);
        }
    }
    return cells;
}

// Whether Qt's pipe table of `table` stays within its bound: every
// paragraph of a cell is padded to the width of the columns the cell spans,
// each column as wide as the whole text of its widest cell.
bool fitsPipeTable(const QTextTable &table)
{
    struct Measure
    {
        qint64 paragraphs = 0;
        qint64 length = 0;
    };
    const QList<QTextTableCell> cells = cellsOf(table);
    QList<Measure> measures;
    measures.reserve(cells.size());
    QList<qint64> widths(table.columns(), 3);
    qint64 text = 0;
    for (const QTextTableCell &cell : cells) {
        Measure measure;
        for (const QTextBlock &block : blocksOf(cell)) {
            ++measure.paragraphs;
            measure.length += block.length();
        }
        text += measure.length;
        if (cell.columnSpan() == 1)
            widths[cell.column()] = qMax(widths[cell.column()], measure.length);
        measures.append(measure);
    }
    const qint64 bound = pipeTableGrowth * text + pipeTableAllowance;
    qint64 written = 0;
    for (qsizetype i = 0; i < cells.size() && written <= bound; ++i) {
        qint64 width = 0;
        for (int column = cells[i].column(); column < cells[i].column() + cells[i].columnSpan(); ++column)
            width += widths[column] + 1;
        written += measures[i].paragraphs * width;
    }
    return written <= bound;
}

// The tables in `frame` whose pipe table would be too large, outermost
// only: a table inside one goes with it.
void collectOversizedTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children) {
        auto *table = qobject_cast<QTextTable *>(child);
        if (table && !fitsPipeTable(*table))
            tables.append(table);
        else
            collectOversizedTables(child, tables);
    }
}

// Copies the text of `cell`, with its character formats, to `out`: its
// paragraphs apart by line breaks, so that the cell stays one list item.
void copyCell(const QTextTableCell &cell, QTextCursor &out)
{
    bool first = true;
    for (const QTextBlock &block : blocksOf(cell)) {
        if (!first)
            out.insertText(QString(QChar::LineSeparator));
        first = false;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            out.insertText(fragment.fragment().text(), fragment.fragment().charFormat());
    }
}

// The rows of `table` as lists of their cells, apart by rules.
QTextDocumentFragment tableAsLists(const QTextTable &table)
{
    QTextDocument lists;
    lists.setUndoRedoEnabled(false);
    QTextCursor out(&lists);
    // In one edit, so that an insertion does not lay out the paragraph it
    // grows again: a cell of many paragraphs is one long paragraph here.
    out.beginEditBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, 1);
    int row = -1;
    for (const QTextTableCell &cell : cellsOf(table)) {
        if (cell.row() != row) {
            if (row >= 0) {
                out.insertBlock(rule);
                out.insertBlock(QTextBlockFormat());
            }
            out.createList(bullets);
            row = cell.row();
        } else {
            out.insertBlock();
        }
        copyCell(cell, out);
    }
    out.endEditBlock();
    return QTextDocumentFragment(&lists);
}

} // namespace

QString documentMarkdown(const QTextDocument &doc)
{
    QList<QTextTable *> oversized;
    collectOversizedTables(doc.rootFrame(), oversized);
    if (oversized.isEmpty())
        return doc.toMarkdown();

    const std::unique_ptr<QTextDocument> copy(doc.clone());
    oversized.clear();
    collectOversizedTables(copy->rootFrame(), oversized);
    // From the last, so that the positions of those before stay.
    for (auto table = oversized.crbegin(); table != oversized.crend(); ++table) {
        const QTextDocumentFragment lists = tableAsLists(**table);
        QTextCursor cursor(copy.get());
        cursor.setPosition((*table)->firstPosition() - 1);
        cursor.setPosition((*table)->lastPosition() + 1, QTextCursor::KeepAnchor);
        // Without the table the paragraphs around it run together: the lists
        // go between them, in an empty paragraph of their own.
        cursor.removeSelectedText();
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.insertFragment(lists);
    }
    return copy->toMarkdown();
}

} // namespace richtext
