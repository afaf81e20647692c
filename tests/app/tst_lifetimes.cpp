#include "framework/Application.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

namespace {
char programName[] = "tst_lifetimes";
} // namespace

// The hint and the termination flag belong to the application object of the
// moment: one made later in the same process starts without them.
class TestLifetimes : public QObject
{
    Q_OBJECT

private slots:
    void laterApplicationStartsAfresh();
    void plainApplicationKeepsItsOwn();
};

void TestLifetimes::laterApplicationStartsAfresh()
{
    int argc = 1;
    char *argv[] = {programName, nullptr};
    {
        Application first(argc, argv);
        Application::setHint(QStringLiteral("left over"));
        Application::terminate();
        QCoreApplication::processEvents();
        QVERIFY(Application::isTerminated());
        QCOMPARE(first.shutdown(), 0);
    }
    QVERIFY(!Application::isTerminated());
    QCOMPARE(Application::hint(), QString());

    Application second(argc, argv);
    QVERIFY(!Application::isTerminated());
    QCOMPARE(Application::hint(), QString());
    // The hints the first one's close turned off are on.
    QWidget window;
    window.resize(100, 100);
    window.setProperty("hint", QStringLiteral("Open|Opens an existing file"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.mapToGlobal(window.rect().center()));
    Application::idle();
    QCOMPARE(Application::hint(), QStringLiteral("Opens an existing file"));
}

// Under a plain QApplication the statics keep their state with it as well;
// only a quit posted by terminate() sets the termination flag.
void TestLifetimes::plainApplicationKeepsItsOwn()
{
    int argc = 1;
    char *argv[] = {programName, nullptr};
    {
        QApplication first(argc, argv);
        Application::setHint(QStringLiteral("left over"));
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(&first, &quit);
        QVERIFY(!Application::isTerminated());
        Application::terminate();
        QCoreApplication::processEvents();
        QVERIFY(Application::isTerminated());
    }
    QApplication second(argc, argv);
    QVERIFY(!Application::isTerminated());
    QCOMPARE(Application::hint(), QString());
}

QTEST_APPLESS_MAIN(TestLifetimes)
#include "tst_lifetimes.moc"
