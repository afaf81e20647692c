// The layout under test against Qt's own layout: the same documents laid
// out by both must give the same pixels, rectangles, hit tests and cursor
// moves, after loading and after edits. Where they may differ is listed in
// AllowedDifferences.cpp with the reason.
#include "CandidateLayout.h"
#include "DocumentGenerator.h"
#include "FaultyLayout.h"
#include "LayoutComparison.h"
#include "LayoutPair.h"
#include "RandomEdits.h"

#include "editor/EmbeddedContent.h"
#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"

#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using Kind = LayoutDifference::Kind;
using Fault = FaultyLayout::Fault;

namespace {

// Each document row runs at all three widths, from a narrow column to wider than the edit's
// initial width.
const QList<int> widths = {60, 240, 700};

LayoutPair::Fill fromFile(const QString &path)
{
    // The file is loaded again on each call, so both documents read it afresh; a load error only
    // prints a warning, and the test goes on with whatever the document holds.
    return [path](QTextDocument &doc) {
        QTextCharFormat plain;
        plain.setFont(LayoutPair::editorFont());
        if (const std::optional<QString> error = richtext::loadDocumentFile(path, doc, plain))
            qWarning("%s", qPrintable(*error));
    };
}

LayoutPair::Fill pasted(const QString &path)
{
    // Fills the document as pasting the file's HTML would: the markup goes through the
    // embedded-content conversion and is inserted at the start. A file that cannot be opened reads
    // as empty, after the warning.
    return [path](QTextDocument &doc) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qWarning("cannot read %s", qPrintable(path));
        QMimeData mime;
        mime.setHtml(QString::fromUtf8(file.readAll()));
        if (const std::optional<QTextDocumentFragment> content =
                EmbeddedContent::fromMimeData(&mime, true, doc))
            QTextCursor(&doc).insertFragment(*content);
    };
}

// Tables with cells merged across and down, borders of their own and a
// grid, between paragraphs.
LayoutPair::Fill mergedCells()
{
    return [](QTextDocument &doc) {
        // In the second table the first cell is merged down next to a pair merged across, so both
        // kinds of merge meet in one row.
        richtext::readRtf(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}
\pard before the tables\par
\trowd\trgaph108\clbrdrt\brdrs\brdrw15\clbrdrb\brdrs\brdrw15\cellx2000\cellx4000\cellx6000
\pard\intbl one\cell two words here\cell three\cell\row
\trowd\trgaph108\clmgf\cellx2000\clmrg\cellx4000\cellx6000
\pard\intbl merged across two columns with words enough to wrap\cell\cell last\cell\row
\trowd\trgaph108\clvmgf\cellx2000\cellx4000\cellx6000
\pard\intbl down\cell a\cell b\cell\row
\trowd\trgaph108\clvmrg\cellx2000\cellx4000\cellx6000
\pard\intbl\cell c\par second paragraph in a cell\cell d\cell\row
\pard between the tables\par
\trowd\trgaph108\clvmgf\clbrdrl\brdrs\brdrw30\cellx3000\clmgf\cellx4500\clmrg\cellx6000
\pard\intbl tall\cell wide\cell\cell\row
\trowd\trgaph108\clvmrg\cellx3000\cellx4500\cellx6000
\pard\intbl\cell x\cell y\cell\row
\pard after the tables\par})",
                          doc);
    };
}

LayoutPair::Fill generated(quint32 seed, int items)
{
    // Captures only the seed and the item count, so each call builds its content from these two
    // values alone.
    return [seed, items](QTextDocument &doc) { DocumentGenerator(seed, items).fill(doc); };
}

QList<quint32> seeds(quint32 from, quint32 to)
{
    // Half-open: seeds(100, 160) gives 100 up to 159, sixty seeds, and from >= to gives none.
    QList<quint32> list;
    for (quint32 seed = from; seed < to; ++seed)
        list << seed;
    return list;
}

void addRows(const QString &name, const LayoutPair::Fill &fill)
{
    // Three rows per fill, tagged like "word.rtf, width 240"; the tests use the tag as the case
    // name.
    for (const int width : widths)
        QTest::addRow("%s, width %d", qPrintable(name), width) << fill << width;
}

// Lays out the pair at `width`, makes `batches` rounds of edits and compares
// after loading and after each round.
void compareWithEdits(const QString &name, const LayoutPair::Fill &fill, int width, quint32 editSeed,
                      int batches)
{
    LayoutPair pair(fill, installCandidateLayout);
    pair.setWidth(width);
    LayoutComparison comparison(pair, name);
    // The first comparison runs with the stage still empty, before any edit, so loading faults are
    // told apart from edit faults.
    comparison.compareAll();
    RandomEdits edits(editSeed);
    for (int batch = 1; batch <= batches; ++batch) {
        comparison.setStage(QStringLiteral("after edits %1").arg(batch));
        int at = 0;
        // Six edits per round, each drawn from the reference as it stands now, so positions fit
        // the edited document; the documents change only inside checkRepaint, which compares the
        // screens before and after.
        for (int i = 0; i < 6; ++i) {
            const RandomEdits::Edit edit = edits.next(pair.reference());
            comparison.checkRepaint(edit.position, [&] { pair.apply(edit.change); });
            // A removal or an undo can leave the document shorter than the recorded position, so
            // the position is cut to the last valid one; only the last edit's place is kept.
            at = qMin(edit.position, pair.reference().characterCount() - 1);
        }
        // The screen goes first, before compareAll lays both documents out to their end, as the
        // editor repaints right after an edit.
        comparison.compareScreenAt(at);
        comparison.compareAll();
    }
    // One check at the end, so that a failing case reports the differences of every stage
    // together.
    QVERIFY2(comparison.agrees(), qPrintable(comparison.report()));
}

// A few lines of text, a list and a table: something of each kind for the
// faults to show in.
void smallDocument(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    cursor.insertText(
        QStringLiteral("The first paragraph is long enough to wrap onto a few lines at this width, "
                       "so that moving up and down goes through lines."));
    // Right-to-left text mixed with left-to-right words, wrapped.
    QTextBlockFormat rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    cursor.insertBlock(rightToLeft);
    cursor.insertText(QStringLiteral(
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d1\u05e8\u05d9\u05ea and "
        "\u0645\u0631\u062d\u0628\u0627 mixed words \u0627\u0644\u0639\u0631\u0628\u064a\u0629 "
        "\u05e9\u05dc\u05d5\u05dd wrap here"));
    // A default block format drops the right-to-left direction for what follows.
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.insertList(list);
    cursor.insertText(QStringLiteral("one item"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("another item that wraps at a narrow width"));
    // A plain block format leaves the list before the table.
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat table;
    table.setBorder(1);
    // Only the bottom-right cell gets text. The cursor is left in the first cell, hence the move
    // to End before the closing text.
    cursor.insertTable(2, 2, table)->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("The end."));
}

} // namespace

class LayoutDiffTest : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void edits_data();
    void edits();
    void findsFaults_data();
    void findsFaults();
    void sweep_data();
    void sweep();
};

void LayoutDiffTest::documents_data()
{
    QTest::addColumn<LayoutPair::Fill>("fill");
    QTest::addColumn<int>("width");
    // Files written by other programs, and what the fuzzers start from.
    const QStringList folders = {QFINDTESTDATA("../richtext/data"),
                                 QFINDTESTDATA("../../fuzz/richtext/seeds")};
    for (const QString &folder : folders) {
        // QFINDTESTDATA gives an empty string for a folder it cannot find; without this check that
        // folder would silently add no rows.
        QVERIFY(!folder.isEmpty());
        const QDir dir(folder);
        // Each file in the folder, sorted by name, becomes three rows named after it.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            addRows(name, fromFile(dir.filePath(name)));
    }
    addRows(u"export.html pasted"_qs, pasted(QFINDTESTDATA("../richtext/data/source/export.html")));
    addRows(u"plain text with an overlong word"_qs, [](QTextDocument &doc) {
        // The word of 12000 letters is wider than any width in widths.
        const QByteArray text = "A line.\nAnd a word of twelve thousand letters:\n" + QByteArray(12000, 'w')
                                + " that goes on\n\nafter an empty line.\n";
        richtext::readPlainText(text, doc, QTextCharFormat());
    });
    addRows(u"merged cells"_qs, mergedCells());
    // Six generated documents of 25 items each, from seeds 1 to 6.
    for (quint32 seed = 1; seed <= 6; ++seed)
        addRows(QStringLiteral("generated %1").arg(seed), generated(seed, 25));
}

void LayoutDiffTest::documents()
{
    QFETCH(LayoutPair::Fill, fill);
    QFETCH(int, width);
    LayoutPair pair(fill, installCandidateLayout);
    // A fill that loaded nothing would let two empty documents agree, so an unreadable file would
    // pass unnoticed.
    QVERIFY(!pair.reference().isEmpty());
    pair.setWidth(width);
    // The row tag, such as "merged cells, width 60", names the case in reports and in saved
    // images.
    LayoutComparison comparison(pair, QString::fromUtf8(QTest::currentDataTag()));
    comparison.compareAll();
    QVERIFY2(comparison.agrees(), qPrintable(comparison.report()));
}

void LayoutDiffTest::edits_data()
{
    QTest::addColumn<LayoutPair::Fill>("fill");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("editSeed");
    QTest::newRow("word.rtf") << fromFile(QFINDTESTDATA("../richtext/data/word.rtf")) << 300 << 1u;
    QTest::newRow("libreoffice-export.rtf")
        << fromFile(QFINDTESTDATA("../richtext/data/libreoffice-export.rtf")) << 90 << 2u;
    QTest::newRow("generated 11") << generated(11, 20) << 240 << 3u;
    QTest::newRow("generated 12") << generated(12, 20) << 700 << 4u;
    QTest::newRow("generated 13") << generated(13, 20) << 60 << 5u;
    // Editing starts from a document with only its final separator, where the first edit's
    // position and length are both 0.
    QTest::newRow("empty") << LayoutPair::Fill([](QTextDocument &) {}) << 400 << 6u;
    QTest::newRow("merged cells") << mergedCells() << 240 << 7u;
    // Most edits land inside the long paragraphs, which keep the lines an
    // edit did not touch.
    QTest::newRow("long paragraphs") << LayoutPair::Fill([](QTextDocument &doc) {
        QByteArray words;
        // The sentence repeats until the text reaches at least 6000 bytes, all of it one
        // paragraph; the 12000-letter word follows in a paragraph of its own.
        while (words.size() < 6000)
            words += "a wrapped paragraph of words, some short and some extraordinarily long, ";
        richtext::readPlainText("A line.\n" + words + "\n" + QByteArray(12000, 'w') + " and on\nThe end.\n",
                                doc, QTextCharFormat());
    }) << 300 << 11u;
}

void LayoutDiffTest::edits()
{
    QFETCH(LayoutPair::Fill, fill);
    QFETCH(int, width);
    QFETCH(quint32, editSeed);
    // Five rounds of six edits each, per row.
    compareWithEdits(QString::fromUtf8(QTest::currentDataTag()), fill, width, editSeed, 5);
}

void LayoutDiffTest::findsFaults_data()
{
    QTest::addColumn<LayoutPair::Install>("install");
    // Whether the fault shows only after an edit.
    QTest::addColumn<bool>("afterEdit");
    QTest::addColumn<QList<Kind>>("kinds");
    // Whether the fault shows only as those kinds.
    QTest::addColumn<bool>("only");
    // What the place of some difference must match, if anything.
    QTest::addColumn<QString>("place");
    // Makes an Install that gives the candidate a FaultyLayout with that fault in place of the
    // layout under test.
    const auto faulty = [](Fault fault) {
        return LayoutPair::Install(
            [fault](QTextDocument &doc) { doc.setDocumentLayout(new FaultyLayout(&doc, fault)); });
    };
    QTest::newRow("drawn a pixel off")
        << faulty(Fault::DrawingShifted) << false << QList{Kind::Image} << true << QString();
    QTest::newRow("hit test a character off")
        << faulty(Fault::HitOffByOne) << false << QList{Kind::HitTest} << true << QString();
    QTest::newRow("block rect a pixel off")
        << faulty(Fault::BlockRectShifted) << false << QList{Kind::BlockRect} << false << QString();
    QTest::newRow("document a pixel taller")
        << faulty(Fault::SizeTaller) << false << QList{Kind::DocumentSize} << false << QString();
    QTest::newRow("other list indent")
        << LayoutPair::Install([](QTextDocument &doc) { doc.setIndentWidth(doc.indentWidth() + 8); }) << false
        << QList{Kind::Image, Kind::BlockRect} << false << QString();
    QTest::newRow("other margin") << LayoutPair::Install([](QTextDocument &doc) {
        doc.setDocumentMargin(doc.documentMargin() + 7);
    }) << false << QList{Kind::DocumentSize, Kind::BlockRect, Kind::Lines,      Kind::FrameRect,
                         Kind::Image,        Kind::HitTest,   Kind::CursorMove, Kind::AccessibleText}
                                  << false << QString();
    QTest::newRow("drawn a pixel off after an edit")
        << faulty(Fault::DrawingShiftedAfterEdit) << true << QList{Kind::Image} << false << QString();
    QTest::newRow("no repaint after an edit")
        << faulty(Fault::SilentAfterEdit) << true << QList{Kind::Repaint} << false << QString();
    // Up and Down are compared in right-to-left text too, where Qt's own
    // visual moves are unusable.
    QTest::newRow("right-to-left lines shifted") << faulty(Fault::RightToLeftLinesShifted) << false
                                                 << QList{Kind::CursorMove} << false << u"^(Down|Up) from"_qs;
}

void LayoutDiffTest::findsFaults()
{
    QFETCH(LayoutPair::Install, install);
    QFETCH(bool, afterEdit);
    QFETCH(QList<Kind>, kinds);
    QFETCH(bool, only);
    QFETCH(QString, place);
    // Every row uses the same small document at 160 pixels, where its paragraphs wrap.
    LayoutPair pair(smallDocument, install);
    pair.setWidth(160);
    LayoutComparison comparison(pair, u"fault"_qs);
    comparison.compareAll();
    if (afterEdit) {
        // A fault that shows only after an edit must leave the loaded document without
        // differences, or the row could not tell that the edit brought it out.
        QVERIFY2(comparison.agrees(), qPrintable(comparison.report()));
        // Inserts at position 20 in both documents, inside the first paragraph, and checks the
        // repaint on the way.
        comparison.checkRepaint(20, [&] {
            pair.apply([](QTextDocument &doc) {
                QTextCursor cursor(&doc);
                cursor.setPosition(20);
                cursor.insertText(u"typed "_qs);
            });
        });
        comparison.compareAll();
    }
    for (const Kind kind : kinds)
        QVERIFY2(comparison.found(kind),
                 qPrintable(LayoutDifference::kindName(kind) + u'\n' + comparison.report()));
    if (only) {
        // With only set, a difference of any kind not listed fails the row, naming that
        // difference.
        for (const LayoutDifference &difference : comparison.differences())
            QVERIFY2(kinds.contains(difference.kind), qPrintable(difference.toString()));
    }
    if (!place.isEmpty()) {
        // The pattern is matched against the place of each difference; one match among them is
        // enough.
        const QRegularExpression pattern(place);
        QVERIFY2(std::any_of(comparison.differences().cbegin(), comparison.differences().cend(),
                             [&](const LayoutDifference &d) { return pattern.match(d.where).hasMatch(); }),
                 qPrintable(place + u'\n' + comparison.report()));
    }
    if (kinds.contains(Kind::Image))
        QVERIFY(QFile::exists(comparison.savedImage()));
}

// One row per generated document, so that each stays within the time a
// test function may take. ZHUKOR_LAYOUTDIFF_SWEEP=long sweeps through many
// documents; any other value through the few that the suite has time for,
// among them those that once showed faults of the comparison itself.
void LayoutDiffTest::sweep_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("edited");
    const QByteArray sweep = qgetenv("ZHUKOR_LAYOUTDIFF_SWEEP");
    // Without the variable no rows are added.
    if (sweep.isEmpty())
        return;
    // Only the exact value "long" picks the full ranges; any other value that is not empty picks
    // the short fixed lists.
    const bool full = sweep == "long";
    // Full: sixty unedited seeds 100 to 159 and twenty edited seeds 200 to 219. Short: four and
    // two.
    const QList<quint32> plain = full ? seeds(100, 160) : QList<quint32>{110, 114, 119, 156};
    const QList<quint32> edited = full ? seeds(200, 220) : QList<quint32>{201, 207};
    for (const quint32 seed : plain)
        QTest::addRow("generated %u", seed) << seed << false;
    for (const quint32 seed : edited)
        QTest::addRow("generated %u edited", seed) << seed << true;
}

void LayoutDiffTest::sweep()
{
    if (qEnvironmentVariableIsEmpty("ZHUKOR_LAYOUTDIFF_SWEEP"))
        QSKIP("the long sweep runs as the test layoutdiff_sweep");
    QFETCH(quint32, seed);
    QFETCH(bool, edited);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    if (edited) {
        // Edited seeds get ten rounds at width 60 + (seed % 7) * 110, between 60 and 720. Seed 207
        // gives 207 % 7 = 4, so width 500.
        compareWithEdits(name, generated(seed, 30), 60 + seed % 7 * 110, seed, 10);
        return;
    }
    QStringList failures;
    // Each unedited seed is built afresh at five widths, and the reports of all failing widths go
    // into one message instead of stopping at the first.
    for (const int width : {30, 120, 333, 800, 1400}) {
        // Seeds ending in 0 build 300 items and the others 40. In the short list only 110 is
        // large; the full sweep has 100, 110, 120, 130, 140 and 150.
        LayoutPair pair(generated(seed, seed % 10 == 0 ? 300 : 40), installCandidateLayout);
        pair.setWidth(width);
        LayoutComparison comparison(pair, QStringLiteral("%1, width %2").arg(name).arg(width));
        comparison.compareAll();
        if (!comparison.agrees())
            failures << comparison.report();
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

QTEST_MAIN(LayoutDiffTest)
#include "tst_layoutdiff.moc"
