/*
 * Starts the program's Application with Qt's own command-line options among its arguments. It then
 * checks that none took effect: no reversed layout, no chosen style, no extra arguments kept and
 * no change to the count given.
 */
#include "framework/Application.h"

#include <QStyle>
#include <QTest>

#include <vector>

namespace {
// What the program was started with, Qt's own options among them.
int givenCount = 0;
QStringList given;
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void qtOptionsHaveNoEffect();
};

void TestCommandLine::qtOptionsHaveNoEffect()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // The platform still comes from the environment.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0);
    QCOMPARE(QCoreApplication::arguments().size(), 1);
    // Nothing was taken out of the caller's arguments either.
    QCOMPARE(givenCount, int(given.size()));
}

int main(int argc, char *argv[])
{
    given = {QString::fromLocal8Bit(argv[0]),
             "-reverse",
             "-style",
             "windows",
             "-platform",
             "minimal",
             "-stylesheet",
             "missing.qss",
             "-display",
             ":99",
             "-session",
             "s1"};
    // The byte arrays own the strings whose pointers the application receives, so they live until
    // main returns. The pointers are taken only after storage stops growing, and a null ends the
    // list as argv does.
    std::vector<QByteArray> storage;
    std::vector<char *> arguments;
    for (const QString &argument : std::as_const(given))
        storage.push_back(argument.toLocal8Bit());
    for (QByteArray &argument : storage)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    givenCount = int(given.size());

    Application application(givenCount, arguments.data());
    TestCommandLine test;
    // The test runner gets the real argc and argv, so its own options still apply.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
