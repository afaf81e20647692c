#include "WhenShown.h"

#include "framework/QtDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {
struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool found = false;
};

// Looks at the box once it is up, then presses `press` on it.
void answerBox(Seen &seen, QMessageBox::StandardButton press)
{
    WhenShown::run<QMessageBox>([&seen, press](QMessageBox *box) {
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->standardButtons(),
                box->standardButton(box->defaultButton()),
                box->parentWidget(),
                box->windowModality(),
                true};
        box->button(press)->click();
    });
}
} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxOwnedByActiveWindow();
    void focusComesBack();
    void questionAnswers_data();
    void questionAnswers();
    void ownerlessBox();
};

void TestQtDialogs::errorBoxOwnedByActiveWindow()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    QtDialogs dialogs;
    Dialogs::Message message;
    message.text = QStringLiteral("Line one\r\nLine two.");
    message.caption = QStringLiteral("Zhukor");
    message.icon = Dialogs::Icon::Error;
    QCOMPARE(dialogs.showMessage(message), Dialogs::Ok);

    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Zhukor"));
    QCOMPARE(seen.text, QStringLiteral("Line one\nLine two."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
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
    second.setFocus();
    QTRY_VERIFY(second.hasFocus());

    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    QtDialogs().showMessage({QStringLiteral("x"), QStringLiteral("c")});
    QVERIFY(seen.found);
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_VERIFY(second.hasFocus());
}

void TestQtDialogs::questionAnswers_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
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
    message.ownerless = true;
    QtDialogs().showMessage(message);
    QCOMPARE(seen.parent, nullptr);
    QCOMPARE(seen.modality, Qt::NonModal);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
