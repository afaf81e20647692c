/*
 * Exercises TRichEdit as a focused widget in a shown, active window. The Fixture builds the editor
 * and a second focusable control, and tests drive them with simulated keys, clipboard calls or
 * direct events. Data tables pair a starting text with a Step run on the fixture.
 * changeNotification arms a QSignalSpy on contentChanged only after the start text is in place,
 * and textLimit sets a limit of 5 before typing the start text. Other tests cover Return and Tab,
 * selection painting without focus, scroll bar visibility and simple queries.
 */
#include "editor/TRichEdit.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

namespace {

// A window holding the editing area and a second control to take the focus.
struct Fixture
{
    // The editor fills the top 150 pixels and the other control sits below it. StrongFocus lets
    // both Tab and setFocus move focus to that control.
    Fixture()
    {
        window.resize(300, 200);
        edit.setGeometry(0, 0, 300, 150);
        other.setGeometry(0, 160, 100, 30);
        other.setFocusPolicy(Qt::StrongFocus);
        window.show();
        activate();
    }
    // A failing QVERIFY or QTRY_VERIFY here returns only from this helper, though the failure is
    // still recorded. QTRY_VERIFY polls because focus arrives after activation.
    void activate()
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit.setFocus();
        QTRY_VERIFY(edit.hasFocus());
    }
    // keyClicks sends each character as a key press and release, so typing passes through the
    // editor's key handling and its limit.
    void type(const QString &text) { QTest::keyClicks(&edit, text); }

    // Declaration order matters: the window is built first so both children can take it as parent.
    // The children are destroyed first and detach themselves, so nothing is deleted twice.
    QWidget window;
    TRichEdit edit{&window};
    QWidget other{&window};
};

using Step = std::function<void(Fixture &)>;

} // namespace

// Registers Step so it can be a QTest data column.
Q_DECLARE_METATYPE(Step)

class TestTRichEdit : public QObject
{
    Q_OBJECT

private slots:
    void changeNotification_data();
    void changeNotification();
    void returnBreaksAndTabMovesFocus();
    void selectionHiddenWithoutFocus();
    void scrollBarsOnlyWhenNeeded();
    void textLimit_data();
    void textLimit();
    void queries();
};

void TestTRichEdit::changeNotification_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("reported");

    // Key and modifiers are captured by value so the step outlives this helper.
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Step([k, m](Fixture &f) { QTest::keyClick(&f.edit, k, m); });
    };
    QTest::newRow("typing") << "" << Step([](Fixture &f) { f.type("a"); }) << true;
    QTest::newRow("backspace") << "ab" << key(Qt::Key_Backspace) << true;
    // Delete after "ab" removes nothing, because insertPlainText leaves the caret at the end.
    QTest::newRow("delete at the end") << "ab" << key(Qt::Key_Delete) << false;
    QTest::newRow("return") << "ab" << key(Qt::Key_Return) << true;
    QTest::newRow("paste") << "ab" << Step([](Fixture &f) {
        QApplication::clipboard()->setText(QStringLiteral("x"));
        f.edit.pasteFromClipboard();
    }) << true;
    QTest::newRow("cut") << "ab" << Step([](Fixture &f) {
        f.edit.selectAllText();
        f.edit.cutToClipboard();
    }) << true;
    // The step types and clears the redo stack. changeNotification then empties the spy and calls
    // undoLast, so only the undo's own report counts.
    QTest::newRow("undo") << "" << Step([](Fixture &f) {
        f.type("a");
        f.edit.document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    }) << true;
    QTest::newRow("caret moves") << "ab" << Step([](Fixture &f) {
        QTest::keyClick(&f.edit, Qt::Key_Home);
        QTest::keyClick(&f.edit, Qt::Key_Right);
    }) << false;
    QTest::newRow("selecting and copying") << "ab" << Step([](Fixture &f) {
        QTest::keyClick(&f.edit, Qt::Key_Left, Qt::ShiftModifier);
        f.edit.copyToClipboard();
        f.edit.selectAllText();
    }) << false;
    // Read-only queries, including the character formats, must not report a change.
    QTest::newRow("queries") << "ab" << Step([](Fixture &f) {
        (void)f.edit.selLength();
        (void)f.edit.textLength();
        (void)f.edit.canUndo();
        (void)f.edit.currentCharFormat();
        (void)f.edit.textCursor().charFormat();
    }) << false;
    QTest::newRow("focus, resize and font") << "ab" << Step([](Fixture &f) {
        f.other.setFocus();
        f.edit.resize(120, 90);
        f.edit.setFont(QFont(QStringLiteral("Serif"), 20));
        f.edit.setFocus();
    }) << false;
    // Forty newlines make the content tall enough for the vertical bar to have a range to scroll.
    QTest::newRow("scrolling") << QString(40, QLatin1Char('\n')) << Step([](Fixture &f) {
        f.edit.verticalScrollBar()->setValue(f.edit.verticalScrollBar()->maximum());
    }) << false;
}

void TestTRichEdit::changeNotification()
{
    QFETCH(QString, start);
    QFETCH(Step, step);
    Fixture f;
    f.edit.insertPlainText(start);
    // The spy starts only after the start text is inserted, so that insertion is not counted.
    QSignalSpy changes(&f.edit, &TRichEdit::contentChanged);
    step(f);
    if (QByteArray(QTest::currentDataTag()) == "undo") {
        changes.clear();
        f.edit.undoLast();
    }
    // At least one emission is required for true; extra emissions are not checked.
    QTEST(!changes.isEmpty(), "reported");
}

void TestTRichEdit::returnBreaksAndTabMovesFocus()
{
    Fixture f;
    f.type("ab");
    QTest::keyClick(&f.edit, Qt::Key_Return);
    f.type("c");
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("ab\nc"));
    // Tab must move focus to the other control instead of inserting a tab character.
    QTest::keyClick(&f.edit, Qt::Key_Tab);
    QVERIFY(f.other.hasFocus());
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("ab\nc"));
}

void TestTRichEdit::selectionHiddenWithoutFocus()
{
    Fixture f;
    f.type("Selected text");
    f.other.setFocus();
    QTRY_VERIFY(!f.edit.hasFocus());
    // Baseline painting: no selection, editor unfocused.
    const QImage unselected = f.edit.viewport()->grab().toImage();

    f.edit.selectAllText();
    QCOMPARE(f.edit.selLength(), 13);
    // Selecting all 13 characters without focus must leave the painting pixel-identical.
    QCOMPARE(f.edit.viewport()->grab().toImage(), unselected);

    // Searches for any pixel exactly matching the active highlight colour.
    const QRgb highlight = f.edit.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    auto showsHighlight = [&] {
        const QImage image = f.edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == highlight)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(!showsHighlight());
    f.edit.setFocus();
    // QTRY waits for the focus change and the repaint.
    QTRY_VERIFY(showsHighlight());
}

void TestTRichEdit::scrollBarsOnlyWhenNeeded()
{
    Fixture f;
    QVERIFY(!f.edit.verticalScrollBar()->isVisible());
    QVERIFY(!f.edit.horizontalScrollBar()->isVisible());
    // Word wrap: a long line never needs the horizontal bar.
    f.type(QString(40, QLatin1Char('w')) + QStringLiteral(" ") + QString(40, QLatin1Char('w')));
    QVERIFY(!f.edit.horizontalScrollBar()->isVisible());
    // append adds a new paragraph of 30 newlines. QTRY waits for the relayout that shows the bar,
    // and after clear, the one that hides it.
    f.edit.append(QString(30, QLatin1Char('\n')));
    QTRY_VERIFY(f.edit.verticalScrollBar()->isVisible());
    f.edit.clear();
    QTRY_VERIFY(!f.edit.verticalScrollBar()->isVisible());
}

void TestTRichEdit::textLimit_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("result");

    QTest::newRow("typing up to the limit") << "abc" << Step([](Fixture &f) { f.type("de"); }) << "abcde";
    QTest::newRow("typing beyond it") << "abcde" << Step([](Fixture &f) { f.type("f"); }) << "abcde";
    QTest::newRow("return beyond it")
        << "abcde" << Step([](Fixture &f) { QTest::keyClick(&f.edit, Qt::Key_Return); }) << "abcde";
    // Shift+Left selects "e" and typing "X" replaces it, so the length stays at 5.
    QTest::newRow("typing over a selection") << "abcde" << Step([](Fixture &f) {
        QTest::keyClick(&f.edit, Qt::Key_Left, Qt::ShiftModifier);
        f.type("X");
    }) << "abcdX";
    QTest::newRow("deleting at the limit")
        << "abcde" << Step([](Fixture &f) { QTest::keyClick(&f.edit, Qt::Key_Backspace); }) << "abcd";
    // After "abc" only two characters fit, so "1234" is cut to "12".
    QTest::newRow("paste cut to what fits") << "abc" << Step([](Fixture &f) {
        QApplication::clipboard()->setText(QStringLiteral("1234"));
        f.edit.pasteFromClipboard();
    }) << "abc12";
    // The same cut applies when HTML and text formats are both offered.
    QTest::newRow("rich paste cut to what fits") << "abc" << Step([](Fixture &f) {
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<b>1234</b>"));
        data->setText(QStringLiteral("1234"));
        QApplication::clipboard()->setMimeData(data);
        f.edit.pasteFromClipboard();
    }) << "abc12";
    // A committed input-method string is held to the limit just like typing.
    QTest::newRow("input method beyond it") << "abcde" << Step([](Fixture &f) {
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("z"));
        QCoreApplication::sendEvent(&f.edit, &event);
    }) << "abcde";
    // Raising the limit inside the step lets "fg" through, giving 7 characters.
    QTest::newRow("raised limit") << "abcde" << Step([](Fixture &f) {
        f.edit.setTextLimit(2147483632);
        f.type("fg");
    }) << "abcdefg";
}

void TestTRichEdit::textLimit()
{
    QFETCH(QString, start);
    QFETCH(Step, step);
    Fixture f;
    // A fresh editor starts at DefaultTextLimit.
    QCOMPARE(f.edit.textLimit(), TRichEdit::DefaultTextLimit);
    f.edit.setTextLimit(5);
    // The start text is typed under the limit of 5; every start text in the table fits.
    f.type(start);
    step(f);
    QTEST(f.edit.toPlainText(), "result");
}

void TestTRichEdit::queries()
{
    Fixture f;
    QVERIFY(!f.edit.canUndo());
    f.type("hello");
    QVERIFY(f.edit.canUndo());
    QCOMPARE(f.edit.textLength(), 5);
    QCOMPARE(f.edit.selLength(), 0);
    // Two Shift+Left presses select "lo", and clearSelection removes the selected text, leaving
    // "hel".
    QTest::keyClick(&f.edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&f.edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.edit.selLength(), 2);
    f.edit.clearSelection();
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("hel"));
}

QTEST_MAIN(TestTRichEdit)
#include "tst_trichedit.moc"
