/*
 * A single table-driven test converts key events to ShortCut values and those values to text. Each
 * value is a key code with modifier bits added: Ctrl+X's 16472 is 0x4058, the Ctrl bit 0x4000 plus
 * 0x58. Shift+Del (0x202E) against Del (46, 0x2E) shows the Shift bit 0x2000, and Alt+7's 0x8037
 * shows the Alt bit 0x8000.
 */
#include "framework/ShortCuts.h"

#include <QKeyEvent>
#include <QTest>

class TestShortCuts : public QObject
{
    Q_OBJECT

private slots:
    void fromKeyAndText_data();
    void fromKeyAndText();
};

void TestShortCuts::fromKeyAndText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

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
    // 0x2000 + 0x4000 + 0x8000 = 0xE000, plus F1's 0x70. The text always names Shift, then Ctrl,
    // then Alt.
    QTest::newRow("all modifiers in order")
        << int(Qt::Key_F1) << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 0xE070
        << "Shift+Ctrl+Alt+F1";
    QTest::newRow("Alt+digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::AltModifier) << 0x8037
                               << "Alt+7";
    // Pressing a modifier key by itself gives 0 and empty text.
    QTest::newRow("modifier alone") << int(Qt::Key_Control) << ctrl << 0 << "";
}

void TestShortCuts::fromKeyAndText()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, value);
    QFETCH(QString, text);

    // The event carries no text, so the value comes from the key and modifiers alone.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCOMPARE(int(ShortCuts::fromKeyEvent(event)), value);
    QCOMPARE(ShortCuts::toText(ShortCut(value)), text);
}

QTEST_GUILESS_MAIN(TestShortCuts)
#include "tst_shortcuts.moc"
