#include "framework/Application.h"
#include "framework/Form.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void sessionGoingAheadEndsTheLoop();
};

// When the session manager goes ahead with the end of the session, Qt sends
// the application a quit: it ends the loop without another close query.
void TestSessionEnd::sessionGoingAheadEndsTheLoop()
{
    QPointer<Form> form = new Form;
    int queries = 0;
    form->setOnCloseQuery([&](QObject *, bool &canClose) {
        ++queries;
        canClose = false;
    });
    QTimer::singleShot(0, qApp, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    Application::instance()->run();
    QVERIFY(Application::isTerminated());
    QCOMPARE(queries, 0);
    QCOMPARE(Application::instance()->shutdown(), 0);
    QVERIFY(!form);
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestSessionEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionend.moc"
