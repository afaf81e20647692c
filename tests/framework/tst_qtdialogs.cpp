/*
 * Tests QtDialogs: how it turns Dialogs requests into Qt message boxes, file dialogs and progress
 * dialogs, and maps the pressed button back to a Dialogs answer. Each test first arms WhenShown
 * with a callback, then calls the QtDialogs method. The call returns only after the box is
 * answered, so the callback must already wait for the box to appear, read its title, text, icon,
 * buttons, owner and modality, and close it. Seen carries what the callback read back to the test.
 * Its found flag tells whether any box came up at all.
 */
#include "WhenShown.h"

#include "framework/BackgroundTask.h"
#include "framework/Form.h"
#include "framework/QtDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {
// Holds what answerBox read from the box. found stays false when no box was shown.
struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Null when the box has no owner window.
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool found = false;
};

// Looks at the box once it is up, then presses `press` on it.
void answerBox(Seen &seen, QMessageBox::StandardButton press)
{
    WhenShown::run<QMessageBox>([&seen, press](QMessageBox *box) {
        // Aggregate assignment fills the fields in declaration order, so this list must follow
        // Seen's member order.
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->standardButtons(),
                box->standardButton(box->defaultButton()),
                box->parentWidget(),
                box->windowModality(),
                true};
        // Clicking answers the box, which lets the waiting showMessage call return that button's
        // answer.
        box->button(press)->click();
    });
}
} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxOwnedByTheMainWindow();
    void ownerOfEveryBox_data();
    void ownerOfEveryBox();
    void focusComesBack();
    void questionAnswers_data();
    void questionAnswers();
    void ownerlessBox();
};

void TestQtDialogs::errorBoxOwnedByTheMainWindow()
{
    Form window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    QtDialogs dialogs;
    Dialogs::Message message;
    message.text = QStringLiteral("Line one\r\nLine two.");
    message.caption = QStringLiteral("Zhukor");
    // Dialogs::Icon::Error becomes QMessageBox::Critical. With no buttons asked for, the box has
    // only Ok.
    message.icon = Dialogs::Icon::Error;
    QCOMPARE(dialogs.showMessage(message), Dialogs::Ok);

    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Zhukor"));
    QCOMPARE(seen.text, QStringLiteral("Line one\nLine two."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The owner is the shown Form, not merely the active window.
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void TestQtDialogs::ownerOfEveryBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("mainWindow");
    QTest::addColumn<bool>("owned");
    QTest::newRow("message") << "message"
                             << "shown" << true;
    QTest::newRow("file dialog") << "file dialog"
                                 << "shown" << true;
    QTest::newRow("progress") << "progress"
                              << "shown" << true;
    // The box comes up over the window, which is shown again.
    QTest::newRow("message over a minimized window") << "message"
                                                     << "minimized" << true;
    // At start-up and at the end no window of the program takes input.
    QTest::newRow("message, window not shown") << "message"
                                               << "hidden" << false;
}

// Every box and dialog belongs to the main window, also while another window
// is active, and keeps every window from taking input until it is answered.
void TestQtDialogs::ownerOfEveryBox()
{
    QFETCH(QString, box);
    QFETCH(QString, mainWindow);
    QFETCH(bool, owned);
    Form main;
    // Constructing a Form makes it the main form that every box should belong to.
    QCOMPARE(Form::mainForm(), &main);
    if (mainWindow == u"shown")
        main.show();
    else if (mainWindow == u"minimized")
        main.showMinimized();
    // Another window is made active, so an owner taken from the active window would be `other` and
    // fail the check.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    // The starting values fail every check, so a box that never appears cannot pass: owner is
    // other and minimized is true.
    QWidget *owner = &other;
    Qt::WindowModality modality = Qt::NonModal;
    bool minimized = true;
    // Matching any QDialog covers the message box, the file dialog and the progress dialog alike.
    WhenShown::run([](QWidget *window) { return qobject_cast<QDialog *>(window) != nullptr; },
                   [&](QWidget *shown) {
                       owner = shown->parentWidget();
                       modality = shown->windowModality();
                       minimized = main.isMinimized();
                       // The progress dialog has no reject path here, so its button is pressed to
                       // cancel the task and end waitFor.
                       if (auto *progress = qobject_cast<QProgressDialog *>(shown))
                           progress->findChild<QPushButton *>()->click();
                       else
                           static_cast<QDialog *>(shown)->reject();
                   });
    QtDialogs dialogs;
    if (box == u"message") {
        dialogs.showMessage({QStringLiteral("x"), QStringLiteral("c")});
    } else if (box == u"file dialog") {
        dialogs.chooseFile({});
    } else {
        // The worker spins until it is cancelled, which keeps waitFor's dialog up until the
        // callback presses the button.
        BackgroundTask task([](richtext::ReadProgress &progress) {
            while (!progress.isCancelled())
                QThread::msleep(10);
        });
        task.start();
        dialogs.waitFor(task, QStringLiteral("Opening x"));
    }

    // With the main window hidden, the box has no owner but is still application-modal (next
    // check).
    QCOMPARE(owner, owned ? &main : nullptr);
    QCOMPARE(modality, Qt::ApplicationModal);
    // Showing a box over a minimized main window restores that window.
    QVERIFY(!minimized);
}

void TestQtDialogs::focusComesBack()
{
    QWidget window;
    QLineEdit first(&window);
    QLineEdit second(&window);
    second.move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus is on the second edit, so restoring it cannot be mistaken for Qt's default focus on
    // the first one.
    second.setFocus();
    QTRY_VERIFY(second.hasFocus());

    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    QtDialogs().showMessage({QStringLiteral("x"), QStringLiteral("c")});
    QVERIFY(seen.found);
    // Activation and focus come back through queued window events, so both checks retry.
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_VERIFY(second.hasFocus());
}

void TestQtDialogs::questionAnswers_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    // Each Qt button maps to the Dialogs answer of the same name.
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(Dialogs::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(Dialogs::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(Dialogs::Cancel);
}

void TestQtDialogs::questionAnswers()
{
    QFETCH(int, press);
    Seen seen;
    answerBox(seen, QMessageBox::StandardButton(press));
    Dialogs::Message message;
    message.text = QStringLiteral("Save?");
    message.caption = QStringLiteral("Questions");
    message.buttons = Dialogs::Buttons::YesNoCancel;
    message.defaultButton = Dialogs::Yes;
    QTEST(int(QtDialogs().showMessage(message)), "answer");
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(seen.defaultButton, QMessageBox::Yes);
    // No icon was asked for, so none is shown.
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
}

void TestQtDialogs::ownerlessBox()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    Dialogs::Message message;
    message.caption = QStringLiteral("Application Error");
    // An ownerless box gets no parent and is not modal, unlike every owned box above.
    message.ownerless = true;
    QtDialogs().showMessage(message);
    QCOMPARE(seen.parent, nullptr);
    QCOMPARE(seen.modality, Qt::NonModal);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
