// Times reading and writing against the floor of building the same document
// directly through a cursor. Usage: richtext_bench FILE.rtf FILE.txt

#include "richtext/DocumentIO.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What the reader built, kept as plain data so that rebuilding it costs only
// the cursor's work.
struct Content
{
    struct Run
    {
        QString text;
        QTextCharFormat format;
    };
    struct Block
    {
        QTextBlockFormat format;
        int list = -1;
        std::vector<Run> runs;
    };
    struct Table;
    struct Item
    {
        Block block;
        std::shared_ptr<Table> table;
    };
    struct Table
    {
        int rows = 0;
        int columns = 0;
        QTextTableFormat format;
        // One entry per cell in row order, so cell (r, c) sits at r * columns + c; Rebuild turns
        // the index back with i / columns and i % columns, so in a table of 3 columns entry 4 is
        // row 1, column 1.
        std::vector<std::vector<Item>> cells;
    };
    std::vector<Item> items;
    // Formats of the distinct lists in the order they are first met; Block::list indexes into this
    // vector.
    std::vector<QTextListFormat> lists;
};

class Capture
{
public:
    explicit Capture(Content &content)
        : m_content(content)
    {
    }

    // Appends an item for each block or table from the iterator onwards, recursing into every cell
    // of a table in row order; a child frame that is not a table is skipped along with everything
    // inside it.
    void frame(QTextFrame::iterator it, std::vector<Content::Item> &items)
    {
        for (; !it.atEnd(); ++it) {
            Content::Item item;
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                item.table = std::make_shared<Content::Table>();
                item.table->rows = table->rows();
                item.table->columns = table->columns();
                item.table->format = table->format();
                // Object indexes belong to the captured document.
                item.table->format.setObjectIndex(-1);
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        item.table->cells.emplace_back();
                        frame(table->cellAt(r, c).begin(), item.table->cells.back());
                    }
                }
            } else if (it.currentBlock().isValid()) {
                const QTextBlock block = it.currentBlock();
                item.block.format = block.blockFormat();
                item.block.format.setObjectIndex(-1);
                if (QTextList *list = block.textList()) {
                    // Blocks of one list share a single index: the first block of a list adds its
                    // format to the content, and later blocks find it in the hash.
                    auto found = m_lists.find(list);
                    if (found == m_lists.end()) {
                        found = m_lists.insert(list, int(m_content.lists.size()));
                        m_content.lists.push_back(list->format());
                    }
                    item.block.list = *found;
                }
                for (auto f = block.begin(); !f.atEnd(); ++f)
                    item.block.runs.push_back({f.fragment().text(), f.fragment().charFormat()});
            } else {
                continue;
            }
            items.push_back(std::move(item));
        }
    }

private:
    Content &m_content;
    // Keyed by the captured document's list objects, so it only means something while that
    // document exists.
    QHash<QTextList *, int> m_lists;
};

class Rebuild
{
public:
    // One null entry per captured list; each is filled by the first block that belongs to that
    // list.
    Rebuild(const Content &content, QTextDocument &doc)
        : m_content(content)
        , m_cursor(&doc)
    {
        m_lists.resize(content.lists.size());
    }

    void run()
    {
        m_cursor.beginEditBlock();
        items(m_content.items, true);
        m_cursor.endEditBlock();
    }

private:
    // `first` is true while the cursor sits in an empty block that should take the next
    // paragraph's format instead of a new block being inserted. That holds for the document's
    // first block, the first block of a fresh cell and the block after a table.
    void items(const std::vector<Content::Item> &list, bool first)
    {
        for (const Content::Item &item : list) {
            if (item.table) {
                QTextTable *table =
                    m_cursor.insertTable(item.table->rows, item.table->columns, item.table->format);
                for (int i = 0; i < int(item.table->cells.size()); ++i) {
                    m_cursor.setPosition(
                        table->cellAt(i / item.table->columns, i % item.table->columns).firstPosition());
                    items(item.table->cells[i], true);
                }
                // One past the table frame's last position is the block that follows the table.
                // That block is still empty, so the next paragraph reuses it.
                m_cursor.setPosition(table->lastPosition() + 1);
                first = true;
                continue;
            }
            if (first)
                m_cursor.setBlockFormat(item.block.format);
            else
                m_cursor.insertBlock(item.block.format);
            first = false;
            if (item.block.list >= 0) {
                // A reference, so that the list created for the first block is stored and later
                // blocks of the same list are added to it.
                QTextList *&list = m_lists[item.block.list];
                if (list)
                    list->add(m_cursor.block());
                else
                    list = m_cursor.createList(m_content.lists[item.block.list]);
            }
            for (const Content::Run &run : item.block.runs)
                m_cursor.insertText(run.text, run.format);
        }
    }

    const Content &m_content;
    QTextCursor m_cursor;
    std::vector<QTextList *> m_lists;
};

QByteArray readFile(const char *name)
{
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", name);
        std::exit(1);
    }
    return file.readAll();
}

// Best of a few runs, in milliseconds.
double best(const std::function<void()> &work)
{
    // Starts above any real time so that the first run always sets the result; the result is the
    // minimum of three runs.
    double result = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

void report(const char *what, double ms, double floorMs, const char *target)
{
    // The ratio is ours over the floor, so 150 ms against a 100 ms floor prints 1.50 x.
    std::printf("%-44s %9.1f ms  %9.1f ms  %5.2f x  (target %s)\n", what, ms, floorMs, ms / floorMs, target);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: richtext_bench FILE.rtf FILE.txt\n", stderr);
        return 2;
    }
    const QByteArray rtf = readFile(argv[1]);
    const QByteArray text = readFile(argv[2]);

    // Parsed once outside any timing, then captured for the floor and reused as the input of the
    // timed writes.
    QTextDocument model;
    model.setUndoRedoEnabled(false);
    richtext::readRtf(rtf, model);
    Content content;
    Capture(content).frame(model.rootFrame()->begin(), content.items);

    const double read = best([&] {
        QTextDocument doc;
        richtext::readRtf(rtf, doc);
    });
    // Rebuilds from the captured plain data with undo off, so only the cursor's own inserts are
    // timed.
    const double floor = best([&] {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        Rebuild(content, doc).run();
    });
    QByteArray written;
    const double write = best([&] { written = richtext::writeRtf(model); });

    // Decoding and line-end normalisation happen outside the timing. The plain-text floor
    // therefore times only the insert, while readPlainText is timed with its decoding included.
    QString decoded = QStringDecoder(QStringDecoder::Utf8)(text);
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const double plain = best([&] {
        QTextDocument doc;
        richtext::readPlainText(text, doc, QTextCharFormat());
    });
    const double plainFloor = best([&] {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        cursor.insertText(decoded);
        cursor.endEditBlock();
    });

    // 1048576 is the number of bytes in a megabyte.
    std::printf("RTF %.1f MB: %d paragraphs, %d characters; text %.1f MB\n", rtf.size() / 1048576.0,
                model.blockCount(), model.characterCount(), text.size() / 1048576.0);
    std::printf("%-44s %12s  %12s  %7s\n", "", "ours", "floor", "ratio");
    report("(b) read RTF / build through a cursor", read, floor, "<= 1.5 x");
    // Unlike the other two lines, writing is compared with reading the same RTF rather than with a
    // cursor floor.
    report("(c) write RTF / read RTF", write, read, "<= 1 x");
    report("(d) read plain text / insert decoded text", plain, plainFloor, "<= 1.3 x");
    std::printf("written RTF: %.1f MB\n", written.size() / 1048576.0);
    return 0;
}
