#include "commands/TAction.h"
#include "commands/TEditCopy.h"
#include "commands/TEditCut.h"
#include "commands/TEditDelete.h"
#include "commands/TEditPaste.h"
#include "commands/TEditSelectAll.h"
#include "commands/TEditUndo.h"
#include "commands/TFileExit.h"
#include "commands/TFileOpen.h"
#include "framework/ActionLink.h"
#include "framework/Dialogs.h"
#include "framework/Form.h"
#include "framework/TRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

// A window with an editing area, a second control to take the focus away,
// and one action of each kind.
struct Window
{
    Form form;
    TRichEdit *edit = new TRichEdit(&form);
    QLineEdit *other = new QLineEdit(&form);
    TEditCut *cut = new TEditCut(&form);
    TEditCopy *copy = new TEditCopy(&form);
    TEditPaste *paste = new TEditPaste(&form);
    TEditSelectAll *selectAll = new TEditSelectAll(&form);
    TEditUndo *undo = new TEditUndo(&form);
    TEditDelete *del = new TEditDelete(&form);
    TAction *about = new TAction(&form);
    TFileOpen *open = new TFileOpen(&form);
    TFileExit *exit = new TFileExit(&form);

    Window()
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(other);
        form.show();
        form.activateWindow();
        edit->setFocus();
    }
    QList<Action *> editActions() const { return {cut, copy, paste, selectAll, undo, del}; }
    void updateAll() const
    {
        for (Action *action : editActions())
            action->update();
    }
    void select(int start, int end) const
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
};

class TestEditActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enabledRules_data();
    void enabledRules();
    void effects_data();
    void effects();
    void stateIsStaleUntilAnUpdate();
    void editActionsNeedTheFocusedEditingArea();
    void plainActionGoesDisabledAtItsFirstUpdate();
    void fileActionsStayEnabledAndRunAnywhere();
    void exitAsksTheWindowToClose();
    void linkMirrorsTheActionAndClicksOnlyWhenEnabled();
};

void TestEditActions::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestEditActions::enabledRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("clipboard"); // "text", "image" or ""
    QTest::addColumn<QString>("enabled"); // letters of the enabled actions: t c p a u d

    QTest::newRow("empty area, empty clipboard") << "" << 0 << 0 << "" << "";
    QTest::newRow("empty area, text on clipboard") << "" << 0 << 0 << "text" << "p";
    QTest::newRow("picture only on clipboard") << "" << 0 << 0 << "image" << "";
    QTest::newRow("caret in text") << "abc" << 1 << 1 << "" << "a";
    QTest::newRow("selection") << "abc" << 1 << 3 << "text" << "tcpad";
    QTest::newRow("a lone line break is not empty") << "\n" << 0 << 0 << "" << "a";
}

void TestEditActions::enabledRules()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, clipboard);
    QFETCH(QString, enabled);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(text); // setting the text leaves nothing to undo
    w.select(selStart, selEnd);
    if (clipboard == QLatin1String("text"))
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    else if (clipboard == QLatin1String("image"))
        QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    w.updateAll();

    const QString letters = QStringLiteral("tcpaud");
    for (int i = 0; i < letters.size(); ++i)
        QCOMPARE(w.editActions().at(i)->isEnabled(), enabled.contains(letters.at(i)));
}

void TestEditActions::effects_data()
{
    QTest::addColumn<int>("which"); // index into editActions()
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    // Starting from "hello world" with "world" selected and "X" on the clipboard.
    QTest::newRow("cut") << 0 << true << "hello " << "world";
    QTest::newRow("copy") << 1 << true << "hello world" << "world";
    QTest::newRow("paste") << 2 << true << "hello X" << "X";
    QTest::newRow("select all") << 3 << true << "hello world" << "X";
    QTest::newRow("undo with nothing to undo") << 4 << false << "hello world" << "X";
    QTest::newRow("delete leaves the clipboard") << 5 << true << "hello " << "X";
}

void TestEditActions::effects()
{
    QFETCH(int, which);
    QFETCH(bool, ran);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("hello world"));
    w.select(6, 11);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));

    QCOMPARE(w.editActions().at(which)->execute(), ran);
    QCOMPARE(w.edit->toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    if (which == 3)
        QCOMPARE(w.edit->selLength(), 11);
}

void TestEditActions::stateIsStaleUntilAnUpdate()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    w.updateAll();
    QVERIFY(!w.cut->isEnabled());

    w.select(0, 2);
    QVERIFY(!w.cut->isEnabled());
    w.cut->update();
    QVERIFY(w.cut->isEnabled());
}

void TestEditActions::editActionsNeedTheFocusedEditingArea()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    w.selectAll->update();
    QVERIFY(w.selectAll->isEnabled());

    w.other->setFocus();
    QVERIFY(!w.selectAll->execute());
    QVERIFY(!w.selectAll->isEnabled());
    QCOMPARE(w.edit->selLength(), 0);

    w.edit->setFocus();
    w.selectAll->update();
    QVERIFY(w.selectAll->isEnabled());
}

void TestEditActions::plainActionGoesDisabledAtItsFirstUpdate()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QVERIFY(w.about->isEnabled());
    w.about->update();
    QVERIFY(!w.about->isEnabled());
    QVERIFY(!w.about->execute());
    w.about->update();
    QVERIFY(!w.about->isEnabled());
}

void TestEditActions::fileActionsStayEnabledAndRunAnywhere()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.other->setFocus();
    w.open->update();
    QVERIFY(w.open->isEnabled());
    // A stand-in that scripts no file dialog cancels it.
    struct Cancelling : Dialogs
    {
        Button showMessage(const Message &) override { return Cancel; }
    } dialogs;
    Dialogs::setCurrent(&dialogs);
    QVERIFY(w.open->execute());
    Dialogs::setCurrent(nullptr);
}

void TestEditActions::exitAsksTheWindowToClose()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    int asked = 0;
    w.form.setOnCloseQuery([&asked](QObject *, bool &canClose) {
        ++asked;
        canClose = false;
    });
    QVERIFY(w.exit->execute());
    QCOMPARE(asked, 1);
    QVERIFY(w.form.isVisible());
}

void TestEditActions::linkMirrorsTheActionAndClicksOnlyWhenEnabled()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    int changes = 0;
    ActionLink link([&changes] { ++changes; });
    link.setAction(w.selectAll);
    QCOMPARE(changes, 1);

    w.selectAll->setEnabled(false);
    QCOMPARE(changes, 2);
    QVERIFY(!link.click());
    QCOMPARE(w.edit->selLength(), 0);

    w.selectAll->setEnabled(true);
    QVERIFY(link.click());
    QCOMPARE(w.edit->selLength(), 3);
}

QTEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
