/*
 * Checks that a form whose stored design cannot be found, when made through createForm, ends
 * start-up: one ownerless error box, a null form reference, no main form, and exit code 1 from
 * shutdown().
 */
#include "framework/Application.h"
#include "framework/Form.h"

#include "ScriptedDialogs.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// A window class with no stored design to hand over.
class TMissingForm : public Form
{
    Q_OBJECT

public:
    // Passes no design at all, which the test expects to be reported as a resource not found.
    TMissingForm() { readDesign(nullptr); }
};
} // namespace

class TestStartupError : public QObject
{
    Q_OBJECT

private slots:
    void missingDesignEndsWithCodeOne();
};

void TestStartupError::missingDesignEndsWithCodeOne()
{
    ScriptedDialogs boxes;
    boxes.queueButton(Dialogs::Ok);
    auto *application = Application::instance();
    // Non-null to begin with, so the comparison below shows createForm set the reference to null.
    TMissingForm *reference = reinterpret_cast<TMissingForm *>(quintptr(1));

    application->createForm(reference);
    QCOMPARE(reference, nullptr);
    QCOMPARE(Form::mainForm(), nullptr);
    QCOMPARE(boxes.messages.size(), 1);
    const Dialogs::Message &box = boxes.messages.first();
    QCOMPARE(box.caption, QStringLiteral("Application Error"));
    QCOMPARE(box.icon, Dialogs::Icon::Error);
    QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    QVERIFY(box.ownerless);
    // The exception name, the module and a 16-hex-digit address, then the message, each line
    // ending in CRLF.
    const QRegularExpression format(
        QStringLiteral("^Exception ResourceNotFound in module tst_startuperror at [0-9A-F]{16}\\.\r\n"
                       "Resource TMissingForm not found\\.\r\n$"));
    QVERIFY2(format.match(box.text).hasMatch(), qPrintable(box.text));

    // The loop never runs: run() comes back at once.
    application->run();
    // The failed start-up makes the exit code 1.
    QCOMPARE(application->shutdown(), 1);
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestStartupError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startuperror.moc"
