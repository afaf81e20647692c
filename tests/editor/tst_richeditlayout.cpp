#include "editor/RichEditLines.h"
#include "editor/TRichEdit.h"
#include "textlayout/DocumentLayout.h"

#include "TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

bool ownLayout(const TRichEdit &edit)
{
    return qobject_cast<DocumentLayout *>(edit.document()->documentLayout()) != nullptr;
}

// Shows `edit` in a small window and opens in it a file `name` in `dir`
// holding `contents`; false where a step fails.
bool showOpened(TRichEdit &edit, const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    if (!dir.isValid() || !TestFiles::write(path, contents))
        return false;
    edit.resize(400, 300);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return false;
    edit.lines()->loadFromFile(path);
    return true;
}

// A text file of `count` paragraphs, every tenth one long enough to wrap
// over many lines, so that estimated heights are far from the real ones.
QByteArray paragraphs(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += "paragraph " + QByteArray::number(i);
        if (i % 10 == 0)
            text += QByteArray(" and many more words").repeated(30);
        text += '\n';
    }
    return text;
}

// An RTF file of `count` paragraphs with a small table after every tenth,
// the last paragraph long enough to wrap.
QByteArray paragraphsAndTables(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (int i = 0; i < count; ++i) {
        rtf += "\\pard paragraph " + QByteArray::number(i) + "\\par\n";
        if (i % 10 == 0) {
            for (int row = 0; row < 3; ++row)
                rtf += "\\trowd\\cellx3000\\cellx6000\\intbl a cell of row " + QByteArray::number(row)
                       + "\\cell b\\cell\\row\n";
        }
    }
    rtf += "\\pard the end" + QByteArray(" and many more words").repeated(20) + "\\par\n}";
    return rtf;
}

// An RTF file of one table of `rows` rows, where the file ends.
QByteArray longTable(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (int row = 0; row < rows; ++row)
        rtf += "\\trowd\\cellx4500\\cellx9000\\intbl row " + QByteArray::number(row)
               + "\\cell cell\\cell\\row\n";
    return rtf + "}";
}

// An RTF file of `count` paragraphs with two list items and a table of two
// columns, `twips` wide each, after every tenth.
QByteArray listsAndTables(int count, int twips)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
        "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    const QByteArray row = "\\trowd\\cellx" + QByteArray::number(twips) + "\\cellx"
                           + QByteArray::number(2 * twips) + "\\intbl cell\\cell b\\cell\\row\n";
    for (int i = 0; i < count; ++i) {
        rtf += "\\pard paragraph " + QByteArray::number(i) + " with a few more words to wrap\\par\n";
        if (i % 10 == 0)
            rtf += "\\pard\\ls1\\fi-360\\li720 an item\\par\\pard\\ls1\\fi-360\\li720 another item\\par\n"
                   + row + row;
    }
    return rtf + "}";
}

// Paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestRichEditLayout : public QObject
{
    Q_OBJECT

private slots:
    void everyDocumentShownHasTheLayout();
    void backgroundLaysOutAnOpenedFile();
    void viewStaysOnItsTextMeanwhile();
    void ctrlEndShowsTheCaretBelowTables_data();
    void ctrlEndShowsTheCaretBelowTables();
    void keysLeaveTheScrollBarsAlone_data();
    void keysLeaveTheScrollBarsAlone();
    void linesAddedLeaveTheScrollBarsAlone_data();
    void linesAddedLeaveTheScrollBarsAlone();
};

// The program's layout is on the document the area starts with, on every
// document Open puts in or Undo brings back, and stays there through pastes
// and typing, tables and frames too, until a table with a table inside
// comes in: then Qt's layout takes the document over.
void TestRichEditLayout::everyDocumentShownHasTheLayout()
{
    TRichEdit edit;
    edit.resize(300, 200);
    QVERIFY(ownLayout(edit));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(TestFiles::write(path, "opened"));
    QTextDocument *first = edit.document();
    edit.lines()->loadFromFile(path);
    QVERIFY(ownLayout(edit));
    // The document kept for Undo keeps no layout, and gets its own back
    // when Undo shows it again; so does the opened one on Redo.
    QVERIFY(!first->findChild<QAbstractTextDocumentLayout *>());
    edit.undoLast();
    QCOMPARE(edit.document(), first);
    QVERIFY(ownLayout(edit));
    QTest::keySequence(&edit, QKeySequence(QKeySequence::Redo));
    QCOMPARE(edit.toPlainText(), QStringLiteral("opened"));
    QVERIFY(ownLayout(edit));

    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<p>pasted</p><ul><li>item</li></ul>"));
    QApplication::clipboard()->setMimeData(data);
    edit.pasteFromClipboard();
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    QVERIFY(ownLayout(edit));

    data = new QMimeData;
    data->setHtml(QStringLiteral("<p>pasted</p><table border=1><tr><td>cell</td></tr></table>"));
    QApplication::clipboard()->setMimeData(data);
    edit.pasteFromClipboard();
    QVERIFY(ownLayout(edit));

    data = new QMimeData;
    data->setHtml(QStringLiteral("<table border=1><tr><td colspan=2>merged</td></tr><tr><td>a</td><td>b</td>"
                                 "</tr></table>"));
    QApplication::clipboard()->setMimeData(data);
    edit.pasteFromClipboard();
    QVERIFY(ownLayout(edit));

    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    QTextFrameFormat framed;
    framed.setBorder(2);
    framed.setPadding(4);
    cursor.insertFrame(framed)->firstCursorPosition().insertText(QStringLiteral("framed"));
    QVERIFY(ownLayout(edit));

    data = new QMimeData;
    data->setHtml(
        QStringLiteral("<table border=1><tr><td>outer<table border=1><tr><td>inner</td></tr></table>"
                       "</td></tr></table>"));
    QApplication::clipboard()->setMimeData(data);
    edit.pasteFromClipboard();
    QVERIFY(!ownLayout(edit));
    QTest::keyClicks(&edit, QStringLiteral("more"));
    QVERIFY(edit.document()->toPlainText().contains(QStringLiteral("cell")));
    QVERIFY(edit.document()->toPlainText().contains(QStringLiteral("more")));
    const QRect caret = edit.cursorRect();
    QVERIFY(edit.viewport()->rect().intersects(caret));
}

// An opened file is laid out to its end between events, without being laid
// out at once before it is shown.
void TestRichEditLayout::backgroundLaysOutAnOpenedFile()
{
    QTemporaryDir dir;
    TRichEdit edit;
    QVERIFY(showOpened(edit, dir, QStringLiteral("tall.txt"), paragraphs(20000)));
    auto *layout = qobject_cast<DocumentLayout *>(edit.document()->documentLayout());
    QVERIFY(layout);
    QVERIFY(!layout->isComplete());
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 120000);
    QCOMPARE(edit.verticalScrollBar()->maximum(),
             qCeil(layout->documentSize().height()) - edit.viewport()->height());
}

// While the background corrects the heights of what lies above the view,
// the view moves with them: the paragraph at its top stays there.
void TestRichEditLayout::viewStaysOnItsTextMeanwhile()
{
    QTemporaryDir dir;
    TRichEdit edit;
    QVERIFY(showOpened(edit, dir, QStringLiteral("tall.txt"), paragraphs(20000)));
    auto *layout = qobject_cast<DocumentLayout *>(edit.document()->documentLayout());
    QScrollBar *bar = edit.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int top = layout->hitTest(QPointF(0, bar->value()), Qt::FuzzyHit);
    const int number = edit.document()->findBlock(top).blockNumber();
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 120000);
    const int after =
        edit.document()->findBlock(layout->hitTest(QPointF(0, bar->value()), Qt::FuzzyHit)).blockNumber();
    QVERIFY2(qAbs(after - number) <= 1, qPrintable(QStringLiteral("%1 then %2").arg(number).arg(after)));
}

// Ctrl+End right after opening a file with tables scrolls to the end and
// shows the caret there, before the background has laid out what is above.
void TestRichEditLayout::ctrlEndShowsTheCaretBelowTables_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("paragraphs and tables") << paragraphsAndTables(6000);
    QTest::newRow("one long table") << longTable(5000);
}

void TestRichEditLayout::ctrlEndShowsTheCaretBelowTables()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    TRichEdit edit;
    QVERIFY(showOpened(edit, dir, QStringLiteral("tables.rtf"), file));
    auto *layout = qobject_cast<DocumentLayout *>(edit.document()->documentLayout());
    QVERIFY(layout);
    QVERIFY(!layout->isComplete());
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    edit.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(edit.textCursor().position(), edit.document()->characterCount() - 1);
    QVERIFY2(edit.viewport()->rect().intersects(edit.cursorRect()),
             qPrintable(QStringLiteral("caret at %1 in a view %2 high")
                            .arg(edit.cursorRect().top())
                            .arg(edit.viewport()->height())));
}

// A key that changes no height leaves the scroll bars as they are: neither
// told of a new size nor painted again, also while the horizontal bar shows
// for a table a little wider than the view.
void TestRichEditLayout::keysLeaveTheScrollBarsAlone_data()
{
    QTest::addColumn<QByteArray>("file");
    // The view is some 380 pixels wide: a table of 2 x 3000 twips is wider.
    QTest::newRow("tables in the view") << listsAndTables(300, 2500);
    QTest::newRow("tables wider than the view") << listsAndTables(300, 3000);
}

void TestRichEditLayout::keysLeaveTheScrollBarsAlone()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    TRichEdit edit;
    QVERIFY(showOpened(edit, dir, QStringLiteral("file.rtf"), file));
    auto *layout = qobject_cast<DocumentLayout *>(edit.document()->documentLayout());
    QVERIFY(layout);
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 60000);
    QCoreApplication::processEvents();
    QTextCursor cursor(edit.document());
    cursor.setPosition(20);
    edit.setTextCursor(cursor);
    QCoreApplication::processEvents();

    int sizes = 0;
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [&sizes] { ++sizes; });
    auto *vertical = new PaintCounter(edit.verticalScrollBar());
    auto *horizontal = new PaintCounter(edit.horizontalScrollBar());
    for (int key = 0; key < 3; ++key) {
        QTest::keyClick(&edit, Qt::Key_X);
        edit.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    QCOMPARE(sizes, 0);
    QCOMPARE(vertical->count, 0);
    QCOMPARE(horizontal->count, 0);

    // The caret is still followed down the text and along a line.
    for (int key = 0; key < 30; ++key)
        QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_End);
    QVERIFY(edit.verticalScrollBar()->value() > 0);
    QVERIFY2(edit.viewport()->rect().contains(edit.cursorRect()),
             qPrintable(QStringLiteral("caret at %1, %2 in a view %3 x %4")
                            .arg(edit.cursorRect().left())
                            .arg(edit.cursorRect().top())
                            .arg(edit.viewport()->width())
                            .arg(edit.viewport()->height())));
}

void TestRichEditLayout::linesAddedLeaveTheScrollBarsAlone_data()
{
    keysLeaveTheScrollBarsAlone_data();
}

// A line added to a long document or taken away from it moves the slider
// by less than a pixel and shows or hides no bar: the bars take their new
// ranges without painting again, and paint again once a slider moves.
void TestRichEditLayout::linesAddedLeaveTheScrollBarsAlone()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    TRichEdit edit;
    QVERIFY(showOpened(edit, dir, QStringLiteral("file.rtf"), file));
    auto *layout = qobject_cast<DocumentLayout *>(edit.document()->documentLayout());
    QVERIFY(layout);
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 60000);
    QCoreApplication::processEvents();
    QTextCursor cursor(edit.document());
    cursor.setPosition(20);
    edit.setTextCursor(cursor);
    QCoreApplication::processEvents();

    QScrollBar *bar = edit.verticalScrollBar();
    const int maximum = bar->maximum();
    auto *vertical = new PaintCounter(bar);
    auto *horizontal = new PaintCounter(edit.horizontalScrollBar());
    QTest::keyClick(&edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(bar->maximum() > maximum);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(vertical->count, 0);
    QCOMPARE(horizontal->count, 0);

    bar->setValue(maximum / 2);
    QCoreApplication::processEvents();
    QVERIFY(vertical->count > 0);
}

QTEST_MAIN(TestRichEditLayout)
#include "tst_richeditlayout.moc"
