/*
 * Checks, row by row, that a key press turned into a shortcut by Shortcuts::fromKeyEvent stores as
 * a 16-bit value through StoredShortcut, reads back to the same shortcut and shows the expected
 * menu text. A second table feeds StoredShortcut::fromValue values that no key press produces, to
 * pin down how reading treats them.
 */
#include "framework/Shortcuts.h"
#include "layoutstore/StoredShortcut.h"

#include <QKeyEvent>
#include <QTest>

// A key press, the shortcut it forms, the value the layout file stores for
// it and the text the menus show.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void keyValueAndText_data();
    void keyValueAndText();
    void storedValuesWithoutAKey_data();
    void storedValuesWithoutAKey();
};

void TestShortcuts::keyValueAndText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // The rows show how a value is built: Del alone is 46 (0x2E) and Shift+Del 0x202E, so Shift
    // adds 0x2000. Ctrl+Ins is 0x402D, so Ctrl adds 0x4000, and Alt+7 is 0x8037, so Alt adds
    // 0x8000 to the key's code.
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << 16472 << "Ctrl+X";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << 16451 << "Ctrl+C";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << 16470 << "Ctrl+V";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << 16449 << "Ctrl+A";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 16474 << "Ctrl+Z";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << 16463 << "Ctrl+O";
    QTest::newRow("Del") << int(Qt::Key_Delete) << none << 46 << "Del";
    QTest::newRow("Shift+Del") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x202E
                               << "Shift+Del";
    QTest::newRow("Ctrl+Ins") << int(Qt::Key_Insert) << ctrl << 0x402D << "Ctrl+Ins";
    QTest::newRow("all modifiers in order")
        << int(Qt::Key_F1) << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 0xE070
        << "Shift+Ctrl+Alt+F1";
    QTest::newRow("Alt+digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::AltModifier) << 0x8037
                               << "Alt+7";
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 0x87 << "F24";
    QTest::newRow("keypad Enter is Enter")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0x0D << "Enter";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x2009
                               << "Shift+Tab";
    // Meta is dropped, so the value equals the plain Ctrl+O row, 16463 (0x404F).
    QTest::newRow("Meta is no shortcut modifier")
        << int(Qt::Key_O) << (Qt::ControlModifier | Qt::MetaModifier) << 16463 << "Ctrl+O";
    // A value of 0 stands for no shortcut: the event forms an empty sequence whose text is empty.
    QTest::newRow("modifier alone") << int(Qt::Key_Control) << ctrl << 0 << "";
    QTest::newRow("a key without a name") << int(Qt::Key_Exclam) << none << 0 << "";
}

void TestShortcuts::keyValueAndText()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, value);
    QFETCH(QString, text);

    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    const QKeySequence shortcut = Shortcuts::fromKeyEvent(event);
    // Ties emptiness to a zero value, so any row with a nonzero value must form a real shortcut.
    QCOMPARE(shortcut.isEmpty(), value == 0);
    QCOMPARE(int(StoredShortcut::toValue(shortcut)), value);
    QCOMPARE(StoredShortcut::fromValue(quint16(value)), shortcut);
    QCOMPARE(Shortcuts::toText(shortcut), text);
}

// What the file may hold beyond the values written: a code of no key reads
// as none, bits other than the modifiers' are ignored.
void TestShortcuts::storedValuesWithoutAKey_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("Ctrl alone") << 0x4000 << QKeySequence();
    // 0x40BA carries the Ctrl bit, but its code names no key, so the whole value reads as empty
    // rather than as Ctrl alone.
    QTest::newRow("a code of no key") << 0x40BA << QKeySequence();
    // 0x414F differs from Ctrl+O's 0x404F only by 0x100, a bit no modifier uses, so it still reads
    // as Ctrl+O.
    QTest::newRow("an unused bit") << 0x414F << QKeySequence(Qt::CTRL | Qt::Key_O);
}

void TestShortcuts::storedValuesWithoutAKey()
{
    QFETCH(int, value);
    QFETCH(QKeySequence, shortcut);

    QCOMPARE(StoredShortcut::fromValue(quint16(value)), shortcut);
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
