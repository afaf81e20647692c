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

// The tables in `frame` too wide for a pipe table, outermost only: a table
// inside one goes with it.
void collectWideTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children) {
        auto *table = qobject_cast<QTextTable *>(child);
        if (table && table->columns() > maxPipeTableColumns)
            tables.append(table);
        else
            collectWideTables(child, tables);
    }
}

// Copies the text of `cell`, with its character formats, to `out`: its
// paragraphs apart by line breaks, so that the cell stays one list item.
void copyCell(const QTextTableCell &cell, QTextCursor &out)
{
    const QTextDocument *doc = cell.firstCursorPosition().document();
    bool first = true;
    for (QTextBlock block = doc->findBlock(cell.firstPosition());
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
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
    QTextCursor out(&lists);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, 1);
    for (int row = 0; row < table.rows(); ++row) {
        if (row > 0) {
            out.insertBlock(rule);
            out.insertBlock(QTextBlockFormat());
        }
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell spanning several is written once, where it starts.
            if (cell.row() != row || cell.column() != column)
                continue;
            if (column == 0)
                out.createList(bullets);
            else
                out.insertBlock();
            copyCell(cell, out);
        }
    }
    return QTextDocumentFragment(&lists);
}

} // namespace

QString documentMarkdown(const QTextDocument &doc)
{
    QList<QTextTable *> wide;
    collectWideTables(doc.rootFrame(), wide);
    if (wide.isEmpty())
        return doc.toMarkdown();

    const std::unique_ptr<QTextDocument> copy(doc.clone());
    wide.clear();
    collectWideTables(copy->rootFrame(), wide);
    // From the last, so that the positions of those before stay.
    for (auto table = wide.crbegin(); table != wide.crend(); ++table) {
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
