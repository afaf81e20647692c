#include "framework/KeyPath.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// A stage that notes each key press it is offered and takes it when told.
class NotingStage : public KeyStage
{
public:
    NotingStage(KeyPath::Stage stage, const char *name, QStringList &seen)
        : m_name(QLatin1String(name))
        , m_seen(seen)
    {
        KeyPath::instance().add(stage, this);
    }
    ~NotingStage() override { KeyPath::remove(this); }

    bool takes = false;

    bool offer(QWidget *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // The presses of the modifiers themselves come first; they do not count.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Control: return false;
        default: break;
        }
        m_seen.append(m_name);
        return takes;
    }

private:
    QString m_name;
    QStringList &m_seen;
};

// A line edit that notes the context-menu requests it gets.
class Edit : public QLineEdit
{
public:
    QList<QPoint> requests;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (event->reason() == QContextMenuEvent::Keyboard)
            requests.append(event->globalPos());
    }
};

} // namespace

// The one order in which a key is offered, and what is left to the focused
// control: the stages are stand-ins, the order and the last stage are real.
class TestKeyPath : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void firstDelivery_data();
    void firstDelivery();
};

void TestKeyPath::order_data()
{
    QTest::addColumn<QString>("takers"); // stages that take the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("contextMenu");

    const int alt = int(Qt::AltModifier);
    const int shift = int(Qt::ShiftModifier);
    const QString all = "menu,system,shortcuts";
    QTest::newRow("menu mode first") << all << int(Qt::Key_X) << "menu"
                                     << "" << false;
    QTest::newRow("then the system menu key") << "system,shortcuts" << int(Qt::Key_X) << "menu,system"
                                              << "" << false;
    QTest::newRow("then the shortcuts") << "shortcuts" << int(Qt::Key_X) << all << "" << false;
    QTest::newRow("then the focused control") << "" << int(Qt::Key_X) << all << "x" << false;
    QTest::newRow("Alt+- types nothing") << "" << (alt | Qt::Key_Minus) << all << "" << false;
    QTest::newRow("Alt+Space types nothing") << "" << (alt | Qt::Key_Space) << all << "" << false;
    QTest::newRow("Alt+letter types nothing") << "" << (alt | Qt::Key_Q) << all << "" << false;
    QTest::newRow("Shift+F10 asks for the context menu") << "" << (shift | Qt::Key_F10) << all << "" << true;
    QTest::newRow("a shortcut Shift+F10 comes first")
        << "shortcuts" << (shift | Qt::Key_F10) << all << "" << false;
    QTest::newRow("F10 alone asks for nothing") << "" << int(Qt::Key_F10) << all << "" << false;
}

void TestKeyPath::order()
{
    QFETCH(QString, takers);
    QFETCH(int, key);

    QStringList seen;
    // Registered against the order, so that only the path's order counts.
    NotingStage shortcuts(KeyPath::Stage::Shortcuts, "shortcuts", seen);
    NotingStage system(KeyPath::Stage::SystemMenuKey, "system", seen);
    NotingStage menu(KeyPath::Stage::MenuMode, "menu", seen);
    menu.takes = takers.contains("menu");
    system.takes = takers.contains("system");
    shortcuts.takes = takers.contains("shortcuts");

    Edit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    QTest::keyClick(&edit, combination.key(), combination.keyboardModifiers());

    QTEST(seen.join(','), "offered");
    QTEST(edit.text(), "typed");
    QTEST(!edit.requests.isEmpty(), "contextMenu");
    if (!edit.requests.isEmpty())
        QCOMPARE(edit.requests.first(), edit.mapToGlobal(QPoint(0, 0)));
}

// Where a key counts, for every stage that takes keys once.
void TestKeyPath::firstDelivery_data()
{
    QTest::addColumn<bool>("focused"); // the line edit has the focus
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("first");
    QTest::newRow("the focused control") << true << "edit" << true;
    QTest::newRow("its parent, the key ignored below") << true << "panel" << false;
    QTest::newRow("its window") << true << "window" << false;
    QTest::newRow("the active window, nothing focused") << false << "window" << true;
    QTest::newRow("a control, nothing focused") << false << "edit" << false;
    QTest::newRow("another window") << true << "other" << false;
}

void TestKeyPath::firstDelivery()
{
    QFETCH(bool, focused);
    QFETCH(QString, receiver);

    QWidget other;
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *edit = new QLineEdit(panel);
    if (!focused)
        edit->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), focused ? edit : nullptr);

    const QHash<QString, QWidget *> widgets = {
        {"edit", edit}, {"panel", panel}, {"window", &window}, {"other", &other}};
    QTEST(KeyPath::isFirstDelivery(widgets.value(receiver)), "first");
}

QTEST_MAIN(TestKeyPath)
#include "tst_keypath.moc"
