#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "framework/TMenuItem.h"
#include "framework/TPopupMenu.h"
#include "framework/TRichEdit.h"
#include "framework/TStatusBar.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1.h"

#include <QTest>
#include <QWindow>

class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void componentsInDesignOrder();
    void referencesBoundByName();
    void catalogue_data();
    void catalogue();
    void contextMenuItems();
    void windowSettings();
    void pixelsPerInchScaling_data();
    void pixelsPerInchScaling();
    void resizeKeepsAnchorsAndBars_data();
    void resizeKeepsAnchorsAndBars();
    void controlsCreatedLaterLieAbove();
    void editingAreaHasFocusWhenShown();
    void tabChangesNothing_data();
    void tabChangesNothing();
    void textKeepsOutOfCoveredStrips_data();
    void textKeepsOutOfCoveredStrips();
    void changeFlag();
};

void TestTForm1::componentsInDesignOrder()
{
    TForm1 form;
    const QList<QPair<QString, QString>> expected = {
        {"ActionMainMenuBar1", "TActionMainMenuBar"},
        {"RichEdit1", "TRichEdit"},
        {"StatusBar1", "TStatusBar"},
        {"ActionToolBar1", "TActionToolBar"},
        {"ActionManager1", "TActionManager"},
        {"EditCut1", "TEditCut"},
        {"EditCopy1", "TEditCopy"},
        {"EditPaste1", "TEditPaste"},
        {"EditSelectAll1", "TEditSelectAll"},
        {"EditUndo1", "TEditUndo"},
        {"EditDelete1", "TEditDelete"},
        {"Action1", "TAction"},
        {"FileOpen1", "TFileOpen"},
        {"FileSaveAs1", "TFileSaveAs"},
        {"FileExit1", "TFileExit"},
        {"ImageList1", "TImageList"},
        {"PopupMenu1", "TPopupMenu"},
        {"Copy1", "TMenuItem"},
        {"Cut1", "TMenuItem"},
        {"Delete1", "TMenuItem"},
        {"Paste1", "TMenuItem"},
        {"N1", "TMenuItem"},
        {"SelectAll1", "TMenuItem"},
    };
    QList<QPair<QString, QString>> actual;
    for (QObject *component : form.components())
        actual.append({component->objectName(), QString::fromLatin1(component->metaObject()->className())});
    QCOMPARE(actual, expected);
    for (QObject *component : form.components())
        QCOMPARE(component->parent(), &form);
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
}

void TestTForm1::referencesBoundByName()
{
    TForm1 form;
    QCOMPARE(form.findComponent(u"richedit1"), form.RichEdit1);
    QCOMPARE(form.findComponent(u"FILEOPEN1"), form.FileOpen1);
    QCOMPARE(form.findComponent(u"SelectAll1"), form.SelectAll1);
    QVERIFY(form.ActionManager1 && form.ActionMainMenuBar1 && form.ActionToolBar1 && form.StatusBar1
            && form.ImageList1 && form.PopupMenu1 && form.N1);
    QCOMPARE(form.RichEdit1->popupMenu(), form.PopupMenu1);
    QCOMPARE(form.ActionManager1->images(), form.ImageList1);
    QCOMPARE(form.PopupMenu1->images(), form.ImageList1);
}

void TestTForm1::catalogue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("shortCut");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<bool>("disableWhenUnhandled");

    QTest::newRow("cut") << "EditCut1"
                         << "Edit"
                         << "Cu&t"
                         << "Cut|Cuts the selection and puts it on the Clipboard" << 16472 << 0 << true;
    QTest::newRow("copy") << "EditCopy1"
                          << "Edit"
                          << "&Copy"
                          << "Copy|Copies the selection and puts it on the Clipboard" << 16451 << 1 << true;
    QTest::newRow("paste") << "EditPaste1"
                           << "Edit"
                           << "&Paste"
                           << "Paste|Inserts Clipboard contents" << 16470 << 2 << true;
    QTest::newRow("select all") << "EditSelectAll1"
                                << "Edit"
                                << "Select &All"
                                << "Select All|Selects the entire document" << 16449 << -1 << true;
    QTest::newRow("undo") << "EditUndo1"
                          << "Edit"
                          << "&Undo"
                          << "Undo|Reverts the last action" << 16474 << 3 << true;
    QTest::newRow("delete") << "EditDelete1"
                            << "Edit"
                            << "&Delete"
                            << "Delete|Erases the selection" << 46 << 4 << true;
    QTest::newRow("about") << "Action1"
                           << ""
                           << "&About"
                           << "" << 0 << -1 << true;
    QTest::newRow("open") << "FileOpen1"
                          << "File"
                          << "&Open..."
                          << "Open|Opens an existing file" << 16463 << 5 << false;
    QTest::newRow("save as") << "FileSaveAs1"
                             << "File"
                             << "Save &As..."
                             << "Save As|Saves the active file with a new name" << 0 << 6 << false;
    QTest::newRow("exit") << "FileExit1"
                          << "File"
                          << "E&xit"
                          << "Exit|Quits the application" << 0 << 7 << false;
}

void TestTForm1::catalogue()
{
    QFETCH(QString, name);
    TForm1 form;
    auto *action = qobject_cast<Action *>(form.findComponent(name));
    QVERIFY(action);
    QTEST(action->category(), "category");
    QTEST(action->caption(), "caption");
    QTEST(action->hint(), "hint");
    QTEST(int(action->shortCut()), "shortCut");
    QTEST(action->imageIndex(), "imageIndex");
    QTEST(action->disableWhenUnhandled(), "disableWhenUnhandled");
    QVERIFY(action->isEnabled());
    QCOMPARE(action->actionList(), form.ActionManager1);
}

void TestTForm1::contextMenuItems()
{
    TForm1 form;
    const QList<TMenuItem *> expected = {form.Copy1,  form.Cut1, form.Delete1,
                                         form.Paste1, form.N1,   form.SelectAll1};
    QCOMPARE(form.PopupMenu1->items(), expected);
    QCOMPARE(form.Copy1->action(), form.EditCopy1);
    QCOMPARE(form.Cut1->action(), form.EditCut1);
    QCOMPARE(form.Delete1->action(), form.EditDelete1);
    QCOMPARE(form.Paste1->action(), form.EditPaste1);
    QCOMPARE(form.N1->action(), nullptr);
    QCOMPARE(form.N1->caption(), QStringLiteral("-"));
    QCOMPARE(form.SelectAll1->action(), form.EditSelectAll1);

    QStringList order;
    for (Action *action : form.ActionManager1->actions())
        order << action->objectName();
    QCOMPARE(order, QStringList({"EditCut1", "EditCopy1", "EditPaste1", "EditSelectAll1", "EditUndo1",
                                 "EditDelete1", "Action1", "FileOpen1", "FileSaveAs1", "FileExit1"}));
}

void TestTForm1::windowSettings()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Я ЖуКоРQ"));
    QCOMPARE(form.size(), QSize(688, 446));
    QCOMPARE(form.pos(), QPoint(192, 114));
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.ActionMainMenuBar1->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(form.StatusBar1->font().family() != QStringLiteral("MS Sans Serif"));
    QVERIFY(form.StatusBar1->isSizeGripEnabled());
    QCOMPARE(form.ActionMainMenuBar1->geometry(), QRect(0, 0, 688, 24));
    QCOMPARE(form.ActionToolBar1->geometry(), QRect(0, 24, 688, 26));
    QCOMPARE(form.RichEdit1->geometry(), QRect(8, 48, 673, 393));
    QCOMPARE(form.StatusBar1->geometry(), QRect(0, 427, 688, 19));
}

void TestTForm1::pixelsPerInchScaling_data()
{
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("toolBarTop");
    QTest::newRow("design") << 96 << 11 << 688 << 24;
    // 120 ppi: text height 16 instead of 13.
    QTest::newRow("125 %") << 120 << 14 << 847 << 30;
    // 144 ppi: text height 19.5, rounded to 20.
    QTest::newRow("150 %") << 144 << 17 << 1058 << 37;
    QTest::newRow("200 %") << 192 << 22 << 1376 << 48;
}

void TestTForm1::pixelsPerInchScaling()
{
    QFETCH(int, pixelsPerInch);
    QTEST(Form::fontHeightForPixelsPerInch(pixelsPerInch), "fontHeight");
    QTEST(Form::scaledForPixelsPerInch(688, pixelsPerInch), "clientWidth");
    QTEST(Form::scaledForPixelsPerInch(24, pixelsPerInch), "toolBarTop");
}

void TestTForm1::resizeKeepsAnchorsAndBars_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(900, 700);
    QTest::newRow("smaller") << QSize(300, 200);
    QTest::newRow("design") << QSize(688, 446);
}

void TestTForm1::resizeKeepsAnchorsAndBars()
{
    QFETCH(QSize, size);
    TForm1 form;
    form.show();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
    const QRect edit = form.RichEdit1->geometry();
    QCOMPARE(edit.left(), 8);
    QCOMPARE(edit.top(), 48);
    QCOMPARE(size.width() - edit.right() - 1, 7);
    QCOMPARE(size.height() - edit.bottom() - 1, 5);
    QCOMPARE(form.ActionMainMenuBar1->geometry(), QRect(0, 0, size.width(), 24));
    QCOMPARE(form.ActionToolBar1->geometry(), QRect(0, 24, size.width(), 26));
    QCOMPARE(form.StatusBar1->geometry(), QRect(0, size.height() - 19, size.width(), 19));
}

void TestTForm1::controlsCreatedLaterLieAbove()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The strips where the editing area reaches under the bars.
    QCOMPARE(form.childAt(100, 49), form.ActionToolBar1);
    QWidget *overStatusBar = form.childAt(100, 430);
    QVERIFY(overStatusBar == form.StatusBar1 || form.StatusBar1->isAncestorOf(overStatusBar));
    QVERIFY(form.RichEdit1->isAncestorOf(form.childAt(100, 200)));
}

void TestTForm1::editingAreaHasFocusWhenShown()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.RichEdit1);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QCOMPARE(form.RichEdit1->toPlainText(), QStringLiteral("abc"));
}

void TestTForm1::tabChangesNothing_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// No other control of the window takes the focus: Tab leaves it where it is
// and types nothing.
void TestTForm1::tabChangesNothing()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.RichEdit1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab, modifiers);
    QCOMPARE(form.RichEdit1->toPlainText(), QString());
    QVERIFY(!form.contentChanged());
    QCOMPARE(QApplication::focusWidget(), form.RichEdit1);
}

void TestTForm1::textKeepsOutOfCoveredStrips_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("toolBarWraps");
    QTest::newRow("design") << QSize(688, 446) << false;
    QTest::newRow("toolbar wrapped") << QSize(150, 300) << true;
}

// The bars cover strips of the editing area as designed; the text and the
// caret keep to the part in between.
void TestTForm1::textKeepsOutOfCoveredStrips()
{
    QFETCH(QSize, size);
    TForm1 form;
    form.show();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TRichEdit *edit = form.RichEdit1;
    QCOMPARE(edit->geometry(), QRect(8, 48, size.width() - 15, size.height() - 53));
    QTEST(form.ActionToolBar1->height() > 26, "toolBarWraps");

    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit->setPlainText(lines.join(u'\n'));
    const int top = form.ActionToolBar1->geometry().bottom() + 1;
    const int bottom = form.StatusBar1->geometry().top();
    const auto between = [&](const QWidget *widget, QRect rect) {
        rect.moveTopLeft(widget->mapTo(&form, rect.topLeft()));
        return rect.top() >= top && rect.bottom() < bottom;
    };
    for (const QTextCursor::MoveOperation end : {QTextCursor::End, QTextCursor::Start}) {
        edit->moveCursor(end);
        edit->ensureCursorVisible();
        QVERIFY2(between(edit->viewport(), edit->cursorRect()), end == QTextCursor::End ? "end" : "start");
    }
}

void TestTForm1::changeFlag()
{
    TForm1 form;
    QVERIFY(!form.contentChanged());
    form.RichEdit1->insertPlainText(QStringLiteral("x"));
    QVERIFY(form.contentChanged());
    form.FormCreate(&form);
    QVERIFY(!form.contentChanged());
}

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
