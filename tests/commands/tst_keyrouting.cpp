/*
 * Presses one key, with modifiers, at the main form's rich edit for each row of a data table, and
 * checks whether the editing area sees it. Each row sets the text, may type more so Undo has a
 * step, sets a selection and the clipboard, then presses the key once. A KeySpy filter on the edit
 * is installed only after that setup, so it counts just the tested press. Text, clipboard text and
 * selection length are then compared unless the row marks them as unchecked.
 */
#include "editor/TRichEdit.h"
#include "framework/ShortcutRouter.h"
#include "mainwindow/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

// Counts the presses of one key that reach the editing area's own handling
// (QTest presses the modifier keys separately).
class KeySpy : public QObject
{
public:
    // Only the key code is matched, not the modifiers, so Ctrl+C counts as a press of C.
    explicit KeySpy(int key)
        : m_key(key)
    {
    }
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // KeyPress events are QKeyEvents, so the cast holds once the type has been checked.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++presses;
        // Returning false passes the event on to the edit, so counting never changes what the key
        // does.
        return false;
    }

private:
    int m_key;
};

class TestKeyRouting : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();

private:
    ShortcutRouter m_router;
};

// In each row, false for reachesEditingArea means the key was handled before the edit's own
// handling saw it. "?" for a text and -1 for the selection length mean that value is not checked.
void TestKeyRouting::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed"); // typed at the end, so there is something to undo
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("clipboard"); // text, or "<image>" for a picture only
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedClipboard");
    QTest::addColumn<int>("expectedSelLength");
    QTest::addColumn<bool>("reachesEditingArea");

    const auto none = Qt::KeyboardModifiers();
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const int del = Qt::Key_Delete;
    // The selection 6 to 11 covers "world", so Del leaves "hello " and copies nothing: the
    // clipboard stays "X".
    QTest::newRow("Del erases the selection") << del << none << "hello world"
                                              << "" << 6 << 11 << "X"
                                              << "hello "
                                              << "X" << 0 << false;
    QTest::newRow("Del without selection keeps the next character") << del << none << "abc"
                                                                    << "" << 1 << 1 << "X"
                                                                    << "abc"
                                                                    << "X" << 0 << false;
    QTest::newRow("Ctrl+C copies the selection") << int(Qt::Key_C) << ctrl << "abc"
                                                 << "" << 0 << 2 << "X"
                                                 << "abc"
                                                 << "ab" << 2 << false;
    QTest::newRow("Ctrl+C without selection is swallowed") << int(Qt::Key_C) << ctrl << "abc"
                                                           << "" << 1 << 1 << "X"
                                                           << "abc"
                                                           << "X" << 0 << false;
    QTest::newRow("Ctrl+X cuts the selection") << int(Qt::Key_X) << ctrl << "abc"
                                               << "" << 0 << 2 << "X"
                                               << "c"
                                               << "ab" << 0 << false;
    QTest::newRow("Ctrl+X without selection is swallowed") << int(Qt::Key_X) << ctrl << "abc"
                                                           << "" << 3 << 3 << "X"
                                                           << "abc"
                                                           << "X" << 0 << false;
    QTest::newRow("Ctrl+V pastes text") << int(Qt::Key_V) << ctrl << "abc"
                                        << "" << 3 << 3 << "X"
                                        << "abcX"
                                        << "X" << 0 << false;
    // setImage replaces the clipboard contents, so its text reads empty and the paste inserts
    // nothing.
    QTest::newRow("Ctrl+V with only a picture is swallowed") << int(Qt::Key_V) << ctrl << "abc"
                                                             << "" << 3 << 3 << "<image>"
                                                             << "abc"
                                                             << "" << 0 << false;
    QTest::newRow("Ctrl+A selects everything") << int(Qt::Key_A) << ctrl << "abc"
                                               << "" << 1 << 1 << "X"
                                               << "abc"
                                               << "X" << 3 << false;
    // With no text, the selection stays empty and its length is 0.
    QTest::newRow("Ctrl+A in an empty area is swallowed") << int(Qt::Key_A) << ctrl << ""
                                                          << "" << 0 << 0 << "X"
                                                          << ""
                                                          << "X" << 0 << false;
    // Typing "d" makes "abcd" with the caret at 4, and Ctrl+Z takes it back to "abc".
    QTest::newRow("Ctrl+Z undoes typing") << int(Qt::Key_Z) << ctrl << "abc"
                                          << "d" << 4 << 4 << "X"
                                          << "abc"
                                          << "X" << 0 << false;
    // With nothing typed after the text is set, Ctrl+Z is passed on to the editing area, unlike
    // the row above.
    QTest::newRow("Ctrl+Z with nothing to undo reaches the area") << int(Qt::Key_Z) << ctrl << "abc"
                                                                  << "" << 3 << 3 << "X"
                                                                  << "abc"
                                                                  << "X" << 0 << true;
    // These four rows check only that the key reaches the editing area.
    QTest::newRow("Shift+Del is no shortcut") << del << shift << "abc"
                                              << "" << 0 << 1 << "X"
                                              << "?"
                                              << "?" << -1 << true;
    QTest::newRow("Ctrl+Del is no shortcut") << del << ctrl << "abc"
                                             << "" << 0 << 0 << "X"
                                             << "?"
                                             << "?" << -1 << true;
    QTest::newRow("Shift+Insert is no shortcut") << int(Qt::Key_Insert) << shift << "abc"
                                                 << "" << 0 << 0 << "X"
                                                 << "?"
                                                 << "?" << -1 << true;
    QTest::newRow("Ctrl+Insert is no shortcut") << int(Qt::Key_Insert) << ctrl << "abc"
                                                << "" << 0 << 1 << "X"
                                                << "?"
                                                << "?" << -1 << true;
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    // The selection 1 to 2 keeps its length of 1 and the text stays "abc", so Alt with these keys
    // inserts nothing.
    QTest::newRow("Alt+- types nothing") << int(Qt::Key_Minus) << alt << "abc"
                                         << "" << 1 << 2 << "X"
                                         << "abc"
                                         << "X" << 1 << false;
    QTest::newRow("Alt+Space types nothing") << int(Qt::Key_Space) << alt << "abc"
                                             << "" << 1 << 2 << "X"
                                             << "abc"
                                             << "X" << 1 << false;
    QTest::newRow("plain letters are typed") << int(Qt::Key_Q) << none << "abc"
                                             << "" << 3 << 3 << "X"
                                             << "abcq"
                                             << "X" << 0 << true;
}

void TestKeyRouting::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, clipboard);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedClipboard);
    QFETCH(int, expectedSelLength);
    QFETCH(bool, reachesEditingArea);

    TForm1 form;
    form.show();
    // Keyboard focus only settles once the window is active. QTRY_VERIFY retries because focus
    // arrives through events.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEdit *edit = form.RichEdit1;
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setPlainText(text);
    // Typing at the end leaves the text before it unchanged, so selStart and selEnd keep their
    // meaning.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, typed);
    // The selection is set after the typing, so the typing cannot replace it.
    QTextCursor cursor = edit->textCursor();
    // The anchor stays at selStart and the caret moves to selEnd. Equal values give a caret with
    // no selection.
    cursor.setPosition(selStart);
    cursor.setPosition(selEnd, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    // The marker stands for a clipboard holding only a 2 by 2 picture and no text.
    if (clipboard == QLatin1String("<image>"))
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    else
        QGuiApplication::clipboard()->setText(clipboard);

    KeySpy spy(key);
    // Installing the spy after the typing keeps the setup's key presses out of its count.
    edit->installEventFilter(&spy);
    // The column holds an int, so it is cast back to Qt::Key for QTest.
    QTest::keyClick(edit, Qt::Key(key), modifiers);

    QCOMPARE(spy.presses > 0, reachesEditingArea);
    if (expectedText != QLatin1String("?"))
        QCOMPARE(edit->toPlainText(), expectedText);
    if (expectedClipboard != QLatin1String("?"))
        QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
    if (expectedSelLength >= 0)
        QCOMPARE(edit->selLength(), expectedSelLength);
}

QTEST_MAIN(TestKeyRouting)
#include "tst_keyrouting.moc"
