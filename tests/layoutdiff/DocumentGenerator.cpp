/*
 * Fills a QTextDocument with random content from a QRandomGenerator seeded by the caller, so the
 * same seed and item count give the same rolls and so the same document. DocumentGenerator::fill
 * makes a fresh Builder for each call. Builder::build registers the picture resources, then
 * appends top-level items through one cursor at the end of the document. Each item rolls 0 to 99
 * to choose a table, frame, list, overlong word, right-to-left paragraph, rule, empty block or
 * plain paragraph. Tables recurse through item into their cells up to a fixed depth, and every
 * piece that opens a block goes through startBlock, whose `first` flag reuses the empty block the
 * cursor already stands in.
 */
#include "DocumentGenerator.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <array>

namespace {

// Depth at which cells stop getting tables: item gives tables 15% at depth 0, 5% at depths 1 and
// 2, and none at depth 3.
constexpr int maxTableDepth = 3;
// Must equal the number of entries in makePicture's sizes; build registers this many resources and
// picture() picks a name below it.
constexpr int pictureCount = 3;

// Words of very different widths, with punctuation, digits and non-Latin letters, so that line
// breaks fall in varied places; any() draws one uniformly.
const std::array words = {
    u"a",
    u"the",
    u"layout",
    u"of",
    u"paragraph",
    u"wraps",
    u"at",
    u"width",
    u"Zhukor",
    u"edits",
    u"12,345.6",
    u"(quoted)",
    u"hyphen-ated",
    u"WWWWWW",
    u"iiiii",
    u"co\u00adop",
    u"x",
    u"emphasis",
    u"type",
    u"caret",
    u"\u00c9t\u00e9",
    u"\u0416\u0443\u043a",
};
// In rightToLeft, 60% of the words come from here and the rest from `words`, so these blocks mix
// directions.
const std::array rightToLeftWords = {
    u"\u05e9\u05dc\u05d5\u05dd",
    u"\u05e2\u05d1\u05e8\u05d9\u05ea",
    u"\u0645\u0631\u062d\u0628\u0627",
    u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629",
};
const std::array families = {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"};
// Shared by character foregrounds and backgrounds, block, table and cell backgrounds, and border
// brushes.
const std::array colours = {Qt::black,  Qt::darkRed, Qt::darkBlue, Qt::darkGreen,
                            Qt::yellow, Qt::cyan,    Qt::lightGray};
const std::array listStyles = {QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
                               QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
                               QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
                               QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};
const std::array borderStyles = {QTextFrameFormat::BorderStyle_Solid,  QTextFrameFormat::BorderStyle_Dashed,
                                 QTextFrameFormat::BorderStyle_Dotted, QTextFrameFormat::BorderStyle_Double,
                                 QTextFrameFormat::BorderStyle_Groove, QTextFrameFormat::BorderStyle_Ridge,
                                 QTextFrameFormat::BorderStyle_Inset,  QTextFrameFormat::BorderStyle_Outset,
                                 QTextFrameFormat::BorderStyle_None};

// The pictures every generated document holds: one small, one tall, one
// wider than a narrow window.
QImage makePicture(int n)
{
    // `n` must be 0, 1 or 2 to index this array; the hue n * 100 gives hues 0, 100 and 200, so
    // each picture has its own colour.
    static const std::array sizes = {QSize(24, 18), QSize(10, 70), QSize(320, 26)};
    QImage image(sizes[n], QImage::Format_RGB32);
    image.fill(QColor::fromHsv(n * 100, 180, 220));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The outline rectangle is shrunk by one pixel because QPainter's one-pixel outline reaches
    // one pixel past the right and bottom of the rectangle it is given.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    return image;
}

QString pictureName(int n)
{
    // Both build and picture() must derive names through this function, or an image format would
    // name a resource that was never registered.
    return QStringLiteral("generated%1.png").arg(n);
}

// Holds the target document and the one random generator that every roll draws from; the order of
// the rolls fixes the content, so reordering any calls below changes what a given seed produces.
class Builder
{
public:
    Builder(QTextDocument &doc, quint32 seed)
        : m_doc(doc)
        , m_random(seed)
    {
    }

    void build(int items)
    {
        // The resources are registered before any image is inserted, so every image format's name
        // resolves when the layout asks for it.
        for (int n = 0; n < pictureCount; ++n)
            m_doc.addResource(QTextDocument::ImageResource, QUrl(pictureName(n)), makePicture(n));
        QTextCursor cursor(&m_doc);
        // The first item gets first = true and so reuses the block the cursor stands in instead of
        // leaving an empty block before the content.
        cursor.movePosition(QTextCursor::End);
        for (int i = 0; i < items; ++i)
            item(cursor, 0, i == 0);
    }

private:
    // Uniform in [0, below); `below` must be positive.
    int pick(int below) { return int(m_random.bounded(below)); }
    // Inclusive at both ends: between(5, 28) is 5 + pick(24), so 5 to 28.
    int between(int low, int high) { return low + pick(high - low + 1); }
    // chance(30) is true for the picks 0 to 29, 30 of the 100 values.
    bool chance(int percent) { return pick(100) < percent; }
    template <typename T, std::size_t N>
    T any(const std::array<T, N> &list)
    {
        return list[pick(int(N))];
    }

    // One top-level piece, or one piece inside a table cell at `depth`.
    // Cells hold tables seldom, or the tables nested in them would
    // multiply.
    void item(QTextCursor &cursor, int depth, bool first)
    {
        // The bands are cumulative. At depth 0: 0-14 table, 15-19 frame, 20-34 list, 35-44 long
        // word, 45-54 right-to-left, 55-59 rule, 60-64 empty block, 65-99 paragraph. At depths 1
        // and 2 the table band shrinks to 0-4 and frames never appear, so 5-34 is a list. At depth
        // 3 a roll of 0-34 is a list.
        const int kind = pick(100);
        const int tables = depth == 0 ? 15 : depth < maxTableDepth ? 5 : 0;
        if (kind < tables)
            table(cursor, depth, first);
        else if (kind < 20 && depth == 0)
            frame(cursor, first);
        else if (kind < 35)
            list(cursor, first, depth == 0 ? 12 : 4);
        else if (kind < 45)
            longWord(cursor, first);
        else if (kind < 55)
            rightToLeft(cursor, first);
        else if (kind < 60)
            rule(cursor, first);
        else if (kind < 65)
            startBlock(cursor, QTextBlockFormat(), first);
        else
            paragraph(cursor, first);
    }

    // A new block, or the empty one the cursor stands in.
    static void startBlock(QTextCursor &cursor, const QTextBlockFormat &format, bool first)
    {
        // Reusing the current block avoids an empty first block at the start of the document, of a
        // cell or of a frame.
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
    }

    QTextCharFormat charFormat()
    {
        QTextCharFormat format;
        // 30% of the formats stay default; the others roll each property independently, so any
        // combination can occur.
        if (chance(30))
            return format;
        if (chance(20))
            format.setFontWeight(QFont::Bold);
        if (chance(15))
            format.setFontItalic(true);
        if (chance(10))
            format.setFontUnderline(true);
        if (chance(5))
            format.setFontStrikeOut(true);
        if (chance(25))
            format.setFontPointSize(between(5, 28));
        if (chance(20))
            format.setFontFamilies({QString::fromUtf16(any(families))});
        // A nested coin flip picks superscript or subscript.
        if (chance(8))
            format.setVerticalAlignment(chance(50) ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        if (chance(10))
            format.setForeground(any(colours));
        if (chance(8))
            format.setBackground(any(colours));
        // Letter spacing is kept near 100, the normal value, so text stays readable while glyph
        // advances change.
        if (chance(5))
            format.setFontLetterSpacing(between(90, 140));
        if (chance(4))
            format.setFontWordSpacing(between(0, 12));
        return format;
    }

    QTextBlockFormat blockFormat()
    {
        QTextBlockFormat format;
        // Same split as charFormat: 30% default, the rest with independently rolled properties.
        if (chance(30))
            return format;
        // The last entry keeps text on the left even in a right-to-left block, unlike plain
        // AlignLeft, which follows the direction.
        static const std::array<Qt::Alignment, 5> alignments = {Qt::AlignLeft, Qt::AlignRight,
                                                                Qt::AlignHCenter, Qt::AlignJustify,
                                                                Qt::AlignLeft | Qt::AlignAbsolute};
        if (chance(50))
            format.setAlignment(any(alignments));
        if (chance(30)) {
            format.setLeftMargin(between(0, 40));
            format.setRightMargin(between(0, 40));
        }
        if (chance(30)) {
            format.setTopMargin(between(0, 20));
            format.setBottomMargin(between(0, 20));
        }
        if (chance(15))
            format.setIndent(between(1, 3));
        // A negative text indent pulls the first line left of the block's margin.
        if (chance(20))
            format.setTextIndent(between(-15, 40));
        if (chance(25)) {
            static const std::array types = {QTextBlockFormat::ProportionalHeight,
                                             QTextBlockFormat::FixedHeight, QTextBlockFormat::MinimumHeight,
                                             QTextBlockFormat::LineDistanceHeight};
            const auto type = any(types);
            // Each type reads the number differently. Proportional is a percentage (60 to 250),
            // line distance adds 0 to 12 pixels, and fixed and minimum heights are 6 to 40 pixels.
            const int height = type == QTextBlockFormat::ProportionalHeight   ? between(60, 250)
                               : type == QTextBlockFormat::LineDistanceHeight ? between(0, 12)
                                                                              : between(6, 40);
            format.setLineHeight(height, type);
        }
        if (chance(15)) {
            QList<QTextOption::Tab> tabs;
            // Positions accumulate, so the tab stops strictly increase: three steps of 30, 50 and
            // 20 give stops at 30, 80 and 100.
            qreal at = 0;
            for (int i = between(1, 4); i > 0; --i) {
                static const std::array tabTypes = {QTextOption::LeftTab, QTextOption::RightTab,
                                                    QTextOption::CenterTab, QTextOption::DelimiterTab};
                at += between(20, 120);
                // The '.' delimiter matters only to DelimiterTab stops.
                tabs << QTextOption::Tab(at, any(tabTypes), u'.');
            }
            format.setTabPositions(tabs);
        }
        if (chance(8))
            format.setBackground(any(colours));
        // rightToLeft() sets the direction again after this, so this roll matters only to the
        // other callers.
        if (chance(5))
            format.setLayoutDirection(Qt::RightToLeft);
        return format;
    }

    QString someWords(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                // The bands are 0-79 a space, 80-87 a tab, 88-93 one other separator, and 94-99 a
                // space followed by another separator. The first word gets no separator, and a
                // count of 0 gives an empty string.
                const int gap = pick(100);
                text += gap < 80 ? u" "_qs : gap < 88 ? u"\t"_qs : gap < 94 ? u"\u00a0"_qs : u" \u2028"_qs;
            }
            text += QString::fromUtf16(any(words));
        }
        return text;
    }

    // Text in a few runs of their own formats, now and then a picture.
    void runs(QTextCursor &cursor, int words)
    {
        while (words > 0) {
            // Runs of 1 to 12 words, clipped to what remains; 0 words inserts nothing. Each run
            // ends with a space so the next run's first word does not join the last one.
            const int count = qMin(words, between(1, 12));
            words -= count;
            cursor.insertText(someWords(count) + u' ', charFormat());
            if (chance(10))
                picture(cursor);
        }
    }

    void picture(QTextCursor &cursor)
    {
        QTextImageFormat format;
        // pick(pictureCount) always gives one of the registered names.
        format.setName(pictureName(pick(pictureCount)));
        if (chance(30)) {
            // Without an explicit size the picture keeps its natural size; the 320-pixel-wide one
            // can overflow narrow widths.
            format.setWidth(between(8, 200));
            format.setHeight(between(8, 90));
        }
        if (chance(30)) {
            static const std::array alignments = {QTextCharFormat::AlignMiddle, QTextCharFormat::AlignTop,
                                                  QTextCharFormat::AlignBottom,
                                                  QTextCharFormat::AlignBaseline};
            format.setVerticalAlignment(any(alignments));
        }
        cursor.insertImage(format);
    }

    void paragraph(QTextCursor &cursor, bool first)
    {
        startBlock(cursor, blockFormat(), first);
        // A draw of 0 words leaves an empty paragraph that has only the block format.
        runs(cursor, between(0, 60));
    }

    // A run of letters without a break, on a block that may not wrap, as
    // the reader marks an overlong one, or on one that must break it.
    void longWord(QTextCursor &cursor, bool first)
    {
        QTextBlockFormat format = blockFormat();
        // Half of the blocks forbid wrapping, so the word overflows; the other half must break it
        // inside the word.
        format.setNonBreakableLines(chance(50));
        startBlock(cursor, format, first);
        runs(cursor, between(0, 4));
        QString word;
        // 30 to 600 lowercase letters ('a' plus 0 to 25) with no break opportunity.
        for (int i = between(30, 600); i > 0; --i)
            word += QChar(u'a' + pick(26));
        cursor.insertText(word, charFormat());
        runs(cursor, between(0, 6));
    }

    void rightToLeft(QTextCursor &cursor, bool first)
    {
        QTextBlockFormat format = blockFormat();
        // 30% of the blocks stay left-to-right while holding right-to-left words, which exercises
        // mixed direction inside one line.
        format.setLayoutDirection(chance(70) ? Qt::RightToLeft : Qt::LeftToRight);
        startBlock(cursor, format, first);
        for (int i = between(2, 30); i > 0; --i) {
            const auto word = chance(60) ? any(rightToLeftWords) : any(words);
            cursor.insertText(QString::fromUtf16(word) + u' ', charFormat());
        }
    }

    void rule(QTextCursor &cursor, bool first)
    {
        QTextBlockFormat format = blockFormat();
        // Half of the rules get a percentage width from 20 to 100 and half an empty QTextLength;
        // the block itself stays without text.
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           chance(50) ? QTextLength(QTextLength::PercentageLength, between(20, 100))
                                      : QTextLength());
        startBlock(cursor, format, first);
    }

    void list(QTextCursor &cursor, bool first, int maxItems)
    {
        // levels[k] is the list currently open at nesting depth k.
        QList<QTextList *> levels;
        for (int i = between(1, maxItems); i > 0; --i) {
            // A level below levels.size() continues an open list, and one equal to it opens a
            // deeper list. With two open levels, between(0, 2) gives 0 or 1 to continue a list or
            // 2 to nest. The cap at 3 stops growth at four levels.
            const int level = levels.isEmpty() ? 0 : between(0, qMin<int>(int(levels.size()), 3));
            QTextBlockFormat format = blockFormat();
            if (chance(10))
                format.setMarker(chance(50) ? QTextBlockFormat::MarkerType::Checked
                                            : QTextBlockFormat::MarkerType::Unchecked);
            startBlock(cursor, format, first);
            // Only the list's first item may reuse the cursor's empty block.
            first = false;
            if (level < levels.size()) {
                // Dropping the deeper levels means a later deeper item opens a new list rather
                // than rejoining one that was closed.
                levels.resize(level + 1);
                levels[level]->add(cursor.block());
            } else {
                QTextListFormat listFormat;
                listFormat.setStyle(any(listStyles));
                // Indent level + 1 shifts each nesting level one step further in.
                listFormat.setIndent(level + 1);
                if (chance(20)) {
                    listFormat.setNumberPrefix(u"("_qs);
                    listFormat.setNumberSuffix(u")"_qs);
                }
                if (chance(10))
                    listFormat.setLayoutDirection(Qt::RightToLeft);
                // createList makes the block just started the first item of the new list.
                levels << cursor.createList(listFormat);
            }
            runs(cursor, between(0, 25));
        }
    }

    QTextLength columnWidth()
    {
        // The three width kinds are equally likely: fixed 10 to 160, a percentage from 5 to 60, or
        // an unconstrained width.
        switch (pick(3)) {
        case 0: return QTextLength(QTextLength::FixedLength, between(10, 160));
        case 1: return QTextLength(QTextLength::PercentageLength, between(5, 60));
        default: return QTextLength();
        }
    }

    void table(QTextCursor &cursor, int depth, bool first)
    {
        // Except as the first item, a fresh block separates the table from the text before it.
        if (!first)
            cursor.insertBlock();
        // Nested tables are smaller (at most 3×3) so that deep nesting stays small.
        const int rows = between(1, depth == 0 ? 5 : 3);
        const int columns = between(1, depth == 0 ? 4 : 3);
        QTextTableFormat format;
        format.setBorder(between(0, 4));
        format.setBorderStyle(any(borderStyles));
        format.setBorderBrush(any(colours));
        format.setCellPadding(between(0, 8));
        format.setCellSpacing(between(0, 6));
        format.setMargin(between(0, 10));
        format.setBorderCollapse(chance(25));
        format.setHeaderRowCount(chance(20) ? 1 : 0);
        if (chance(40))
            format.setWidth(chance(50) ? QTextLength(QTextLength::PercentageLength, between(30, 100))
                                       : QTextLength(QTextLength::FixedLength, between(60, 500)));
        static const std::array alignments = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        if (chance(30))
            format.setAlignment(any(alignments));
        if (chance(50)) {
            QList<QTextLength> widths;
            for (int c = 0; c < columns; ++c)
                widths << columnWidth();
            format.setColumnWidthConstraints(widths);
        }
        if (chance(15))
            format.setBackground(any(colours));
        QTextTable *table = cursor.insertTable(rows, columns, format);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                cell.setFormat(cellFormat());
                // A new cell holds one empty block, which the first item inside it reuses.
                QTextCursor inside = cell.firstCursorPosition();
                for (int i = between(1, 2); i > 0; --i)
                    item(inside, depth + 1, inside.block().length() == 1);
            }
        }
        // Cells are merged after they are filled; the spans keep the merged area inside the table.
        // With 3 rows and row = 1, the row span is between(1, 2).
        for (int merges = between(0, 2); merges > 0; --merges) {
            const int row = pick(rows);
            const int column = pick(columns);
            table->mergeCells(row, column, between(1, rows - row), between(1, columns - column));
        }
        // lastCursorPosition is inside the last cell; stepping one character moves past the
        // table's end into the block after it, where the next item continues.
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextCharacter);
    }

    QTextTableCellFormat cellFormat()
    {
        QTextTableCellFormat format;
        // Each cell property is rolled independently, so most cells keep the table's defaults.
        if (chance(20))
            format.setBackground(any(colours));
        if (chance(20))
            format.setPadding(between(0, 10));
        if (chance(20)) {
            static const std::array alignments = {QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle,
                                                  QTextCharFormat::AlignBottom};
            format.setVerticalAlignment(any(alignments));
        }
        if (chance(10)) {
            format.setBorder(between(1, 3));
            format.setBorderBrush(any(colours));
            format.setBorderStyle(any(borderStyles));
        }
        return format;
    }

    void frame(QTextCursor &cursor, bool first)
    {
        // As for tables, a fresh block separates the frame from earlier text except when it is the
        // first item.
        if (!first)
            cursor.insertBlock();
        QTextFrameFormat format;
        static const std::array positions = {QTextFrameFormat::InFlow, QTextFrameFormat::FloatLeft,
                                             QTextFrameFormat::FloatRight};
        // Floating frames let the following text flow beside them; in-flow frames sit between
        // blocks.
        format.setPosition(any(positions));
        format.setBorder(between(0, 3));
        format.setBorderStyle(any(borderStyles));
        format.setPadding(between(0, 8));
        format.setMargin(between(0, 12));
        if (chance(60))
            format.setWidth(chance(50) ? QTextLength(QTextLength::PercentageLength, between(20, 90))
                                       : QTextLength(QTextLength::FixedLength, between(40, 300)));
        if (chance(20))
            format.setBackground(any(colours));
        QTextFrame *frame = cursor.insertFrame(format);
        QTextCursor inside = frame->firstCursorPosition();
        for (int i = between(1, 3); i > 0; --i) {
            // Re-tested on each pass, so only the frame's initial empty block, or one left empty
            // by an empty paragraph, is reused.
            const bool empty = inside.block().length() == 1;
            if (chance(30))
                list(inside, empty, 6);
            else
                paragraph(inside, empty);
        }
        // The same step as after a table: from the frame's last position into the block after the
        // frame.
        cursor = frame->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextCharacter);
    }

    QTextDocument &m_doc;
    QRandomGenerator m_random;
};

} // namespace

// Only the parameters are stored; the generator is created in fill, so fill can run repeatedly.
DocumentGenerator::DocumentGenerator(quint32 seed, int items)
    : m_seed(seed)
    , m_items(items)
{
}

void DocumentGenerator::fill(QTextDocument &doc) const
{
    // A fresh Builder and generator for each call, so filling two documents from one
    // DocumentGenerator gives them the same content.
    Builder(doc, m_seed).build(m_items);
}
