/*
 * Tests the program's life cycle through Application and Form: errors thrown in a create handler
 * or an event handler, close requests that arrive while a close query is still asking, and the
 * order of termination and shutdown. Recorder captures the program's state at a component's
 * exiting step. Thrower throws from its event handler, and FailingCreateForm throws from its
 * create handler inside its own constructor. ScriptedDialogs answers and records each message box
 * the code under test shows.
 */
#include "framework/Application.h"
#include "framework/Component.h"
#include "framework/Form.h"

#include "CloseRequests.h"
#include "ScriptedDialogs.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// The state of the program at a component's exit step.
struct Exit
{
    bool terminated;
    bool windowExists;
};

// Records each exit step it takes.
class Recorder : public QObject, public Component
{
public:
    explicit Recorder(QList<Exit> &exits)
        : m_exits(exits)
    {
    }

    // Taken at the moment exiting() runs: whether termination was already set, and whether a main
    // form still existed.
    void exiting() override { m_exits.append({Application::isTerminated(), Form::mainForm() != nullptr}); }

private:
    QList<Exit> &m_exits;
};

class Thrower : public QObject
{
public:
    // Set by the second posted event, showing the loop delivered it after the first one threw.
    bool later = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Failed to Load Stream");
        if (event->type() == QEvent::Type(QEvent::User + 1)) {
            later = true;
            return true;
        }
        return QObject::event(event);
    }
};

class FailingCreateForm : public Form
{
public:
    FailingCreateForm()
    {
        setOnCreate([this](QObject *) {
            created = true;
            throw std::runtime_error("Create failed!");
        });
        // The handler throws inside raiseCreate(); goesOn being set afterwards shows the exception
        // did not escape the constructor.
        raiseCreate();
        goesOn = true;
    }
    bool created = false;
    bool goesOn = false;
};

} // namespace

class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void iconOfTheProgram();
    void errorInCreateEventIsReportedAndCreationGoesOn();
    void errorInHandlerIsReportedAndLoopGoesOn();
    void errorReleasesMouseCapture();
    void secondCloseWhileAsking_data();
    void secondCloseWhileAsking();
    void closeProtocolAndShutdown();
};

void TestLifecycle::iconOfTheProgram()
{
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // Exactly these three sizes, in this order.
    QCOMPARE(sizes, QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
}

void TestLifecycle::errorInCreateEventIsReportedAndCreationGoesOn()
{
    ScriptedDialogs boxes;
    boxes.queueButton(Dialogs::Ok);
    FailingCreateForm form;
    QVERIFY(form.created);
    QVERIFY(form.goesOn);
    QCOMPARE(boxes.messages.size(), 1);
    // No full stop is added here because the text already ends with '!', while the other tests'
    // messages gain one.
    QCOMPARE(boxes.messages.first().text, QStringLiteral("Create failed!"));
}

void TestLifecycle::errorInHandlerIsReportedAndLoopGoesOn()
{
    ScriptedDialogs boxes;
    boxes.queueButton(Dialogs::Ok);
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    // Leaves exec() once both posted events have had time to be delivered.
    QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    qApp->exec();

    QVERIFY(thrower.later);
    QCOMPARE(boxes.messages.size(), 1);
    const Dialogs::Message &box = boxes.messages.first();
    QCOMPARE(box.text, QStringLiteral("Failed to Load Stream."));
    QCOMPARE(box.caption, Application::title());
    // The caption is the title, which here is the test program's name.
    QCOMPARE(box.caption, QStringLiteral("tst_lifecycle"));
    QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(box.icon, Dialogs::Icon::Error);
    QVERIFY(!box.ownerless);
    QVERIFY(!Application::isTerminated());
}

void TestLifecycle::errorReleasesMouseCapture()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), &window);
    // Starts as the window, so a null result proves the callback ran while the box was shown, with
    // the grab already released.
    QWidget *grabberWhileShown = &window;
    ScriptedDialogs boxes;
    boxes.queueButton(Dialogs::Ok, [&] { grabberWhileShown = QWidget::mouseGrabber(); });
    Thrower thrower;
    // sendEvent delivers at once, so the box has already been shown when it returns.
    QCoreApplication::sendEvent(&thrower, new QEvent(QEvent::User));
    QCOMPARE(boxes.messages.size(), 1);
    QCOMPARE(grabberWhileShown, nullptr);
}

void TestLifecycle::secondCloseWhileAsking_data()
{
    // The form has no Exit command: close(), as Exit does.
    CloseRequests::addRows("second");
}

// A close that arrives while the close query is still asking is absorbed by
// that query: no second query, and the window keeps its native window.
void TestLifecycle::secondCloseWhileAsking()
{
    QFETCH(CloseRequests::Way, second);
    Form form;
    QCOMPARE(Form::mainForm(), &form);
    int queries = 0;
    bool nativeAfterSecond = false;
    bool secondGranted = true;
    form.setOnCloseQuery([&](QObject *, bool &canClose) {
        // Only the first query makes the second close request, from inside itself, and records
        // whether the native window survived it.
        if (++queries == 1) {
            secondGranted = CloseRequests::request(form, second);
            nativeAfterSecond = form.windowHandle() && form.windowHandle()->handle();
        }
        // Every query refuses.
        canClose = false;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The window manager's close reaches the window's native side first.
    QVERIFY(!CloseRequests::request(form, CloseRequests::Way::WindowManager));
    QCOMPARE(queries, 1);
    QVERIFY(nativeAfterSecond);
    QVERIFY(!secondGranted);
    QVERIFY(form.isVisible());
    QVERIFY(form.windowHandle()->handle());

    // Once answered, the next close asks again.
    form.close();
    // A second query shows the first one had finished; the native window stays through both
    // refusals.
    QCOMPARE(queries, 2);
    QVERIFY(form.windowHandle()->handle());
}

void TestLifecycle::closeProtocolAndShutdown()
{
    auto *form = new Form;
    QCOMPARE(Form::mainForm(), form);
    QList<Exit> exits;
    auto *recorder = new Recorder(exits);
    // A child of the form and registered as its component, so it is destroyed with the form and
    // takes part in its exiting step.
    recorder->setParent(form);
    form->addComponent(recorder);
    bool answer = false;
    int queries = 0;
    form->setOnCloseQuery([&](QObject *sender, bool &canClose) {
        QCOMPARE(sender, form);
        // Each query starts with canClose set to true.
        QVERIFY(canClose);
        ++queries;
        canClose = answer;
    });
    QPointer<Form> alive(form);

    // A refused log-off changes nothing.
    QVERIFY(!Application::mayEndSession());
    QCOMPARE(queries, 1);

    bool runningAfterRefusal = false;
    // The first close from the running loop is refused: query 2. The one at 100 ms is accepted:
    // query 3.
    QTimer::singleShot(0, qApp, [&] { form->close(); });
    QTimer::singleShot(100, qApp, [&] {
        runningAfterRefusal = form->isVisible() && !Application::isTerminated();
        answer = true;
        form->close();
        // The quit is posted: nothing stops at once.
        QVERIFY(!Application::isTerminated());
        QVERIFY(form->isVisible());
    });
    auto *application = Application::instance();
    application->run();

    QVERIFY(runningAfterRefusal);
    QCOMPARE(queries, 3);
    QVERIFY(Application::isTerminated());
    // Ending the loop does not run the exiting steps or destroy the form; shutdown() does both.
    QVERIFY(exits.isEmpty());
    QVERIFY(alive);

    QCOMPARE(application->shutdown(), 0);
    // exiting ran once, after termination and while the main form still existed; the form was
    // destroyed afterwards.
    QCOMPARE(exits.size(), 1);
    QVERIFY(exits.first().terminated);
    QVERIFY(exits.first().windowExists);
    QVERIFY(!alive);
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
