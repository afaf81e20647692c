/*
 * Tests when Application's idle work runs and what it does: once each time the event queue runs
 * empty, not inside nested loops, taking the hint from the widget under the pointer, reporting
 * pointer enter and leave, asking visible linked controls for their actions, reporting an error,
 * and keeping tooltips from showing. The helpers make each of these countable. LinkedControl logs
 * its name whenever its action is asked for, so the log's size counts idle passes. Chain keeps the
 * queue busy for a set number of events, and PointerProbe logs the pointer events it gets. Most
 * tests move the real cursor with pointAt and then call Application::idle() directly.
 */
#include "ScriptedDialogs.h"
#include "framework/Action.h"
#include "framework/ActionControl.h"
#include "framework/Application.h"
#include "framework/TStatusBar.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// A control linked to an action; it records each time the idle work asks
// for its action.
class LinkedControl : public QWidget, public ActionControl
{
public:
    LinkedControl(const QString &name, QStringList &log, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_log(log)
    {
        setObjectName(name);
    }
    Action *action() const override
    {
        // Each call adds the name, so the log grows by one every time the idle work visits this
        // control; the tests read the log, not the action.
        m_log.append(objectName());
        return m_action;
    }

private:
    QStringList &m_log;
    // Made along with the control, so action() returns this one non-null action on every call.
    Action *m_action = new Action(const_cast<LinkedControl *>(this));
};

// Each event it takes posts the next one, so the queue never runs empty
// until the chain ends.
class Chain : public QObject
{
public:
    // The log must outlive the chain; each delivered event samples its size.
    explicit Chain(const QStringList &idleLog)
        : m_idleLog(idleLog)
    {
    }
    QList<qsizetype> idleCountsSeen;
    // Events still to come, counting the one in flight: with left = 5 the handler runs five times,
    // posts four more events, and stops when --left reaches 0.
    int left = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The sample is taken before the next event is posted, so it sees the count while an event
        // is still pending.
        idleCountsSeen.append(m_idleLog.size());
        if (--left > 0)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    const QStringList &m_idleLog;
};

class PointerProbe : public QWidget
{
public:
    PointerProbe(const QString &name, QStringList &log, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_log(log)
    {
        setObjectName(name);
    }

protected:
    bool event(QEvent *event) override
    {
        // Logs the two Application pointer events and still passes them on to QWidget, so the
        // widget's normal handling is kept.
        if (event->type() == Application::PointerEntered)
            m_log.append(QStringLiteral("entered ") + objectName());
        else if (event->type() == Application::PointerLeft)
            m_log.append(QStringLiteral("left ") + objectName());
        return QWidget::event(event);
    }

private:
    QStringList &m_log;
};

void pointAt(QWidget *widget)
{
    // Moves the real cursor to the widget's centre in screen coordinates; the window must be shown
    // and exposed for the idle work to find the widget there.
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
}

} // namespace

class TestIdle : public QObject
{
    Q_OBJECT

private slots:
    void runsOncePerEmptyQueue();
    void notInNestedLoops();
    void hintFromControlUnderPointer_data();
    void hintFromControlUnderPointer();
    void statusBarFollowsHint();
    void pointerLeftAndEntered();
    void updatesVisibleLinkedControlsDepthFirst();
    void errorEndsTheUpdatesAndIsReported();
    void noTooltips();
};

void TestIdle::runsOncePerEmptyQueue()
{
    QStringList idleLog;
    // The one shown linked control makes every idle pass add exactly one entry, so idleLog.size()
    // counts passes.
    LinkedControl window(QStringLiteral("window"), idleLog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Chain chain(idleLog);
    qsizetype afterChain = -1;
    // Started from inside exec(), so the chain runs under the real event loop.
    QTimer::singleShot(0, this, [&] {
        chain.left = 5;
        QCoreApplication::postEvent(&chain, new QEvent(QEvent::User));
    });
    // By 300 ms the chain has long ended and the queue has been empty for most of that time; the
    // count here shows whether the idle work ran once or kept repeating.
    QTimer::singleShot(300, this, [&] {
        afterChain = idleLog.size();
        QCoreApplication::exit(0);
    });
    qApp->exec();

    QCOMPARE(chain.idleCountsSeen.size(), 5);
    // No idle work while events are pending...
    QCOMPARE(chain.idleCountsSeen, QList<qsizetype>(5, chain.idleCountsSeen.first()));
    // ...and exactly one run once the queue is empty.
    QCOMPARE(afterChain, chain.idleCountsSeen.first() + 1);
}

void TestIdle::notInNestedLoops()
{
    QStringList idleLog;
    LinkedControl window(QStringLiteral("window"), idleLog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    qsizetype whenNestedStarted = -1;
    qsizetype whenNestedEnded = -1;
    QTimer::singleShot(0, this, [&] {
        QEventLoop nested;
        // Samples the count as the nested loop starts and again 200 ms later, after the nested
        // queue has sat empty; equal counts mean no idle pass ran inside it.
        QTimer::singleShot(0, &nested, [&] { whenNestedStarted = idleLog.size(); });
        QTimer::singleShot(200, &nested, [&] {
            whenNestedEnded = idleLog.size();
            nested.quit();
        });
        nested.exec();
        // The outer loop is left only after the nested one returns, so both samples fall within
        // the nested loop.
        QCoreApplication::exit(0);
    });
    qApp->exec();
    QCOMPARE(whenNestedEnded, whenNestedStarted);
}

void TestIdle::hintFromControlUnderPointer_data()
{
    // A hint holds "short|long"; expected is what Application::hint() should return: the part
    // after the first bar, the whole text with no bar, and otherwise the nearest widget up the
    // parent chain with a non-empty hint.
    QTest::addColumn<QString>("outerHint");
    QTest::addColumn<QString>("innerHint");
    QTest::addColumn<QString>("expected");
    QTest::newRow("long part") << ""
                               << "Open|Opens an existing file"
                               << "Opens an existing file";
    QTest::newRow("no bar: whole text") << ""
                                        << "Plain"
                                        << "Plain";
    // Only the first bar splits: "a|b|c" gives "b|c".
    QTest::newRow("only the first bar splits") << ""
                                               << "a|b|c"
                                               << "b|c";
    QTest::newRow("nearest parent with a hint") << "Outer|Outer long"
                                                << ""
                                                << "Outer long";
    QTest::newRow("own hint wins") << "Outer|Outer long"
                                   << "Inner|Inner long"
                                   << "Inner long";
    QTest::newRow("none") << ""
                          << ""
                          << "";
}

void TestIdle::hintFromControlUnderPointer()
{
    QFETCH(QString, outerHint);
    QFETCH(QString, innerHint);
    QWidget window;
    window.resize(200, 200);
    window.setProperty("hint", outerHint);
    QWidget inner(&window);
    inner.setGeometry(50, 50, 100, 100);
    inner.setProperty("hint", innerHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A stale hint is set first, so the "none" row shows that idle() clears it rather than leaving
    // it.
    Application::setHint(QStringLiteral("stale"));
    // inner spans 50 to 150 in the 200×200 window, so its centre is over inner and not over the
    // bare window.
    pointAt(&inner);
    Application::idle();
    QTEST(Application::hint(), "expected");

    // Outside the program's windows there is no hint.
    QCursor::setPos(window.mapToGlobal(QPoint(-50, -50)));
    Application::idle();
    QCOMPARE(Application::hint(), QString());
}

void TestIdle::statusBarFollowsHint()
{
    QWidget window;
    window.resize(300, 200);
    TStatusBar statusBar(&window);
    // A 19-pixel bar along the bottom edge, well away from the button.
    statusBar.setGeometry(0, 181, 300, 19);
    statusBar.setAutoHint(true);
    QWidget button(&window);
    button.setGeometry(10, 10, 50, 50);
    button.setProperty("hint", QStringLiteral("Exit|Quits the application"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    pointAt(&button);
    Application::idle();
    QCOMPARE(statusBar.simpleText(), QStringLiteral("Quits the application"));
    // (150, 100) is over neither the button nor the status bar, so the window itself, which has no
    // hint, is under the pointer.
    QCursor::setPos(window.mapToGlobal(QPoint(150, 100)));
    Application::idle();
    QCOMPARE(statusBar.simpleText(), QString());

    // With automatic hints off, the bar is not updated: it keeps its empty text even with the
    // button's hint under the pointer again.
    statusBar.setAutoHint(false);
    pointAt(&button);
    Application::idle();
    QCOMPARE(statusBar.simpleText(), QString());
}

void TestIdle::pointerLeftAndEntered()
{
    QStringList log;
    PointerProbe window(QStringLiteral("window"), log);
    window.resize(200, 100);
    PointerProbe left(QStringLiteral("a"), log, &window);
    left.setGeometry(0, 0, 100, 100);
    PointerProbe right(QStringLiteral("b"), log, &window);
    right.setGeometry(100, 0, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    pointAt(&left);
    // The first pass may report entering the window and a; clearing the log after it lets the
    // second pass show that a pointer that has not moved reports nothing.
    Application::idle();
    log.clear();
    Application::idle();
    QCOMPARE(log, QStringList());
    // Moving from a to b inside the same window reports only the change between the siblings,
    // leaving before entering; the window gets neither event.
    pointAt(&right);
    Application::idle();
    QCOMPARE(log, QStringList({"left a", "entered b"}));
}

void TestIdle::updatesVisibleLinkedControlsDepthFirst()
{
    QStringList log;
    QWidget window;
    LinkedControl first(QStringLiteral("first"), log, &window);
    QWidget container(&window);
    LinkedControl nested(QStringLiteral("nested"), log, &container);
    LinkedControl hidden(QStringLiteral("hidden"), log, &window);
    QWidget hiddenContainer(&window);
    LinkedControl insideHidden(QStringLiteral("inside hidden"), log, &hiddenContainer);
    LinkedControl last(QStringLiteral("last"), log, &window);
    window.show();
    hidden.hide();
    hiddenContainer.hide();
    QWidget disabledWindow;
    LinkedControl inDisabled(QStringLiteral("in disabled window"), log, &disabledWindow);
    disabledWindow.setEnabled(false);
    disabledWindow.show();
    QWidget hiddenWindow;
    LinkedControl inHidden(QStringLiteral("in hidden window"), log, &hiddenWindow);

    // The expected order follows the order the children were made, going into container before
    // moving on. Controls that are hidden, that sit in a hidden container, that are in a disabled
    // window or that are in a window never shown are all left out.
    Application::idle();
    QCOMPARE(log, QStringList({"first", "nested", "last"}));
}

void TestIdle::errorEndsTheUpdatesAndIsReported()
{
    class Failing : public QWidget, public ActionControl
    {
    public:
        using QWidget::QWidget;
        // Throws on the first request for its action, which is the point where the idle work
        // reaches it.
        Action *action() const override { throw std::runtime_error("Update failed"); }
    };
    QStringList log;
    QWidget window;
    Failing failing(&window);
    LinkedControl after(QStringLiteral("after"), log, &window);
    window.show();

    ScriptedDialogs boxes;
    // One OK answer is scripted for the error box; messages records each box shown.
    boxes.queueButton(Dialogs::Ok);
    Application::idle();
    QCOMPARE(boxes.messages.size(), 1);
    // The expected text gains a final full stop.
    QCOMPARE(boxes.messages.first().text, QStringLiteral("Update failed."));
    // The empty log shows the pass stopped at the failure: "after", the next sibling, was never
    // asked.
    QCOMPARE(log, QStringList());
}

void TestIdle::noTooltips()
{
    QWidget window;
    window.resize(100, 100);
    window.setToolTip(QStringLiteral("never"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), window.mapToGlobal(QPoint(10, 10)));
    // sendEvent returns true, so the tooltip event was handled, yet the window's own tooltip text
    // must not show.
    QVERIFY(QCoreApplication::sendEvent(&window, &help));
    // A short wait gives a tooltip time to appear if one had been started.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

int main(int argc, char *argv[])
{
    // Built before qExec, so the test functions run under this Application and its event handling.
    Application application(argc, argv);
    TestIdle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_idle.moc"
