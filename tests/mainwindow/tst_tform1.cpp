/*
 * Checks the main form TForm1 as built from its design: its components and their order, the menu
 * bar, drop-downs, toolbar and popup menu, the window's fonts and geometry, scaling by pixels per
 * inch, anchoring on resize, stacking, focus and the change flag. Each test makes its own form.
 * Tests that need layout or input show it and wait until it is exposed or active first. Drop-down
 * rows can only be inspected while menu mode is open, so those checks run inside the callbacks
 * given to MenuModeRun::byClick. shownGlyph tells which image-list glyph a row paints by comparing
 * grabbed pixels.
 */
#include "MenuModeRun.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TPopupMenu.h"
#include "framework/TStatusBar.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1.h"

#include <QClipboard>
#include <QTest>
#include <QWindow>

namespace {

// The glyphs of the image list, in its order.
const QStringList glyphNames = {"cut", "copy", "paste", "undo", "delete", "open", "save", "exit"};

// The glyph an enabled, unlit row shows: the one whose opaque pixels all
// appear in its glyph column; "none" when the column is bare, "?" when it
// shows something else.
QString shownGlyph(DropDownMenu &menu, int row, const TImageList &images)
{
    // The grab is taken each call, so it shows the menu as it is now. The glyph is centred in a
    // 25-pixel column at the row's left: with a 16-pixel glyph the x offset is (25 - 16) / 2 = 4,
    // and in a 22-pixel-high row the y offset is (22 - 16) / 2 = 3.
    const QImage image = menu.grab().toImage();
    const QRect rect = menu.row(row).rect;
    const int glyphColumn = 25;
    const int glyphSize = 16;
    const QPoint at(rect.left() + (glyphColumn - glyphSize) / 2,
                    rect.top() + (rect.height() - glyphSize) / 2);
    // Glyphs are tried in image-list order, and the first one whose opaque pixels all match is
    // returned.
    for (int index = 0; index < images.count(); ++index) {
        const QImage glyph = images.pixmap(index).toImage();
        bool matches = true;
        for (int y = 0; y < glyph.height() && matches; ++y) {
            for (int x = 0; x < glyph.width() && matches; ++x) {
                const QColor colour = glyph.pixelColor(x, y);
                // Pixels that are not fully opaque are skipped, because blending with the row's
                // background changes their colour. Only fully opaque pixels must match exactly.
                matches = colour.alpha() < 255 || image.pixelColor(at + QPoint(x, y)) == colour;
            }
        }
        if (matches)
            return glyphNames.value(index, QStringLiteral("?"));
    }
    // No glyph matched. The row's background is sampled one pixel inside its top-left corner, and
    // the glyph column is scanned, inset from the row's edges. Any pixel that differs from that
    // background means something unknown is drawn.
    const QColor background = image.pixelColor(rect.left() + 1, rect.top() + 1);
    for (int y = rect.top() + 1; y < rect.bottom() - 1; ++y) {
        for (int x = rect.left() + 1; x < rect.left() + glyphColumn - 1; ++x) {
            if (image.pixelColor(x, y) != background)
                return QStringLiteral("?");
        }
    }
    return QStringLiteral("none");
}

} // namespace

// Each slot with a _data partner is run once per row that the partner adds, and reads that row's
// columns with QFETCH or QTEST.
class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void componentsInDesignOrder();
    void referencesBoundByName();
    void menuBarHeadings();
    void catalogue_data();
    void catalogue();
    void toolBarButtons_data();
    void toolBarButtons();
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
    // className() comes from the meta-object, so it gives each component's most derived class, not
    // QObject.
    for (QObject *component : form.components())
        actual.append({component->objectName(), QString::fromLatin1(component->metaObject()->className())});
    QCOMPARE(actual, expected);
    // Every component must be owned directly by the form.
    for (QObject *component : form.components())
        QCOMPARE(component->parent(), &form);
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
}

void TestTForm1::referencesBoundByName()
{
    TForm1 form;
    // The differing case of these names shows that lookup by name ignores case.
    QCOMPARE(form.findComponent(u"richedit1"), form.RichEdit1);
    QCOMPARE(form.findComponent(u"FILEOPEN1"), form.FileOpen1);
    QCOMPARE(form.findComponent(u"SelectAll1"), form.SelectAll1);
    QVERIFY(form.ActionManager1 && form.ActionMainMenuBar1 && form.ActionToolBar1 && form.StatusBar1
            && form.ImageList1 && form.PopupMenu1 && form.N1);
    // The references between components must resolve to the very objects the form's members point
    // to.
    QCOMPARE(form.RichEdit1->popupMenu(), form.PopupMenu1);
    QCOMPARE(form.ActionManager1->images(), form.ImageList1);
    QCOMPARE(form.PopupMenu1->images(), form.ImageList1);
}

void TestTForm1::menuBarHeadings()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList headings;
    // Captions keep the '&' that marks the accelerator letter.
    for (MenuBarButton *button : form.ActionMainMenuBar1->buttons())
        headings << button->item()->caption();
    QCOMPARE(headings, QStringList({"&File", "&Edit", "&Help"}));

    QList<int> rows;
    // Each heading is opened in turn by a click, and its drop-down's row count is read while menu
    // mode is open. The counts 3, 6 and 1 match the rows listed in catalogue_data.
    for (int i = 0; i < headings.size(); ++i)
        MenuModeRun::byClick(*form.ActionMainMenuBar1, i,
                             [&] { rows << form.ActionMainMenuBar1->menuMode().dropDown()->count(); });
    QCOMPARE(rows, QList<int>({3, 6, 1}));
}

void TestTForm1::catalogue_data()
{
    // menu is the heading's index on the menu bar, and row is the index within that heading's
    // drop-down.
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("glyph");
    // Text on the clipboard; the editing area empty, then holding typed text,
    // all of it selected.
    QTest::addColumn<bool>("enabledWhenEmpty");
    QTest::addColumn<bool>("enabledWithText");
    QTest::addColumn<QString>("statusText");

    // Paste is enabled in both phases because catalogue puts text on the clipboard before making
    // the form. Rows that act on the selection are enabled only once text is selected.
    QTest::newRow("open") << 0 << 0 << "&Open..."
                          << "Ctrl+O"
                          << "open" << true << true << "Opens an existing file";
    QTest::newRow("save as") << 0 << 1 << "Save &As..."
                             << ""
                             << "save" << true << true << "Saves the active file with a new name";
    QTest::newRow("exit") << 0 << 2 << "E&xit"
                          << ""
                          << "exit" << true << true << "Quits the application";
    QTest::newRow("cut") << 1 << 0 << "Cu&t"
                         << "Ctrl+X"
                         << "cut" << false << true << "Cuts the selection and puts it on the Clipboard";
    QTest::newRow("copy") << 1 << 1 << "&Copy"
                          << "Ctrl+C"
                          << "copy" << false << true << "Copies the selection and puts it on the Clipboard";
    QTest::newRow("paste") << 1 << 2 << "&Paste"
                           << "Ctrl+V"
                           << "paste" << true << true << "Inserts Clipboard contents";
    // No image is shown for Select All, so its glyph column is expected to be bare.
    QTest::newRow("select all") << 1 << 3 << "Select &All"
                                << "Ctrl+A"
                                << "none" << false << true << "Selects the entire document";
    QTest::newRow("undo") << 1 << 4 << "&Undo"
                          << "Ctrl+Z"
                          << "undo" << false << true << "Reverts the last action";
    QTest::newRow("delete") << 1 << 5 << "&Delete"
                            << "Del"
                            << "delete" << false << true << "Erases the selection";
    // Nothing handles About: the row stays disabled.
    QTest::newRow("about") << 2 << 0 << "&About"
                           << ""
                           << "none" << false << false << "";
}

// Each row of the drop-downs as the user sees it: its caption, shortcut,
// glyph and enabled state, and the status bar's text while it is highlighted.
void TestTForm1::catalogue()
{
    QFETCH(int, menu);
    QFETCH(int, row);
    // The clipboard is filled before the form exists, so Paste is enabled from the first look at
    // the menu.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // QTRY_COMPARE is used because the focus can arrive after activation.
    QTRY_COMPARE(QApplication::focusWidget(), form.RichEdit1);
    TActionMainMenuBar &bar = *form.ActionMainMenuBar1;

    // The first pass, with the editing area empty, checks only the enabled state.
    MenuModeRun::byClick(bar, menu, [&] {
        DropDownMenu *dropDown = bar.menuMode().dropDown();
        QVERIFY(dropDown);
        QTEST(dropDown->isRowEnabled(row), "enabledWhenEmpty");
    });

    // Typed text that is all selected enables Cut, Copy, Delete, Undo and Select All for the
    // second pass.
    QTest::keyClicks(form.RichEdit1, "text");
    form.RichEdit1->selectAll();
    // A known value is placed first, so the check below proves that the highlight set the text.
    // For About, the expected empty string means the highlight cleared it.
    form.StatusBar1->setSimpleText(QStringLiteral("before"));
    MenuModeRun::byClick(bar, menu, [&] {
        DropDownMenu *dropDown = bar.menuMode().dropDown();
        QVERIFY(dropDown);
        QTEST(dropDown->row(row).item->caption(), "caption");
        QTEST(dropDown->shortcutOf(row), "shortcut");
        QTEST(dropDown->isRowEnabled(row), "enabledWithText");
        QTEST(shownGlyph(*dropDown, row, *form.ImageList1), "glyph");

        // The keys reach disabled rows too.
        for (int i = 0; i <= row; ++i)
            QTest::keyClick(form.RichEdit1, Qt::Key_Down);
        // The first Down press highlights row 0, so row + 1 presses land on row. For example, row
        // 2 takes three presses.
        QCOMPARE(dropDown->highlighted(), row);
        QTEST(form.StatusBar1->simpleText(), "statusText");
    });
}

void TestTForm1::toolBarButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("statusText");
    QTest::newRow("open") << 0 << "&Open..."
                          << "Opens an existing file";
    QTest::newRow("save as") << 1 << "Save &As..."
                             << "Saves the active file with a new name";
    QTest::newRow("exit") << 2 << "E&xit"
                          << "Quits the application";
}

// The toolbar's buttons show their glyph and caption, and the status bar the
// long hint of the one under the pointer.
void TestTForm1::toolBarButtons()
{
    QFETCH(int, button);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<ToolButton *> &buttons = form.ActionToolBar1->buttons();
    // The toolbar holds exactly the three File actions, in the order of the data rows.
    QCOMPARE(buttons.size(), 3);
    ToolButton *shown = buttons.at(button);
    QTEST(shown->item()->caption(), "caption");
    QVERIFY(shown->showsCaption());
    QVERIFY(shown->showsGlyph());
    QVERIFY(shown->isEnabled());

    // The real pointer is moved over the button's centre. After an idle pass of the application,
    // the status bar must hold that button's long hint.
    QCursor::setPos(shown->mapToGlobal(shown->rect().center()));
    Application::idle();
    QTEST(form.StatusBar1->simpleText(), "statusText");
}

void TestTForm1::contextMenuItems()
{
    TForm1 form;
    const QList<TMenuItem *> expected = {form.Copy1,  form.Cut1, form.Delete1,
                                         form.Paste1, form.N1,   form.SelectAll1};
    // The popup keeps its items in design order, which differs from the order of their actions in
    // the manager.
    QCOMPARE(form.PopupMenu1->items(), expected);
    QCOMPARE(form.Copy1->action(), form.EditCopy1);
    QCOMPARE(form.Cut1->action(), form.EditCut1);
    QCOMPARE(form.Delete1->action(), form.EditDelete1);
    QCOMPARE(form.Paste1->action(), form.EditPaste1);
    // N1 is a separator: caption "-" and no action.
    QCOMPARE(form.N1->action(), nullptr);
    QCOMPARE(form.N1->caption(), QStringLiteral("-"));
    QCOMPARE(form.SelectAll1->action(), form.EditSelectAll1);

    QStringList order;
    // The manager lists its actions in the same order as they appear among the form's components.
    for (Action *action : form.ActionManager1->actions())
        order << action->objectName();
    QCOMPARE(order, QStringList({"EditCut1", "EditCopy1", "EditPaste1", "EditSelectAll1", "EditUndo1",
                                 "EditDelete1", "Action1", "FileOpen1", "FileSaveAs1", "FileExit1"}));
}

void TestTForm1::windowSettings()
{
    TForm1 form;
    // The title is compared exactly as stored.
    QCOMPARE(form.windowTitle(), QStringLiteral("Я ЖуКоРQ"));
    QCOMPARE(form.size(), QSize(688, 446));
    QCOMPARE(form.pos(), QPoint(192, 114));
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.ActionMainMenuBar1->font().family(), QStringLiteral("Tahoma"));
    // The status bar must not take the form's font.
    QVERIFY(form.StatusBar1->font().family() != QStringLiteral("MS Sans Serif"));
    QVERIFY(form.StatusBar1->isSizeGripEnabled());
    // The bars are stacked: the menu bar covers 0 to 23, the toolbar 24 to 49 and the status bar
    // 427 to 445. The editing area spans 48 to 440, so it reaches under the toolbar by 2 pixels
    // and under the status bar by 14.
    QCOMPARE(form.ActionMainMenuBar1->geometry(), QRect(0, 0, 688, 24));
    QCOMPARE(form.ActionToolBar1->geometry(), QRect(0, 24, 688, 26));
    QCOMPARE(form.RichEdit1->geometry(), QRect(8, 48, 673, 393));
    QCOMPARE(form.StatusBar1->geometry(), QRect(0, 427, 688, 19));
}

void TestTForm1::pixelsPerInchScaling_data()
{
    // The expected widths and tops fit scaling by the ratio of text heights rather than by pixels
    // per inch. At 120 ppi, 688 × 16 / 13 ≈ 846.8, rounded to 847, and 24 × 16 / 13 ≈ 29.5,
    // rounded to 30. The font height follows pixels per inch: 11 × 120 / 96 = 13.75, rounded to
    // 14.
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("toolBarTop");
    QTest::newRow("design") << 96 << 11 << 688 << 24;
    // 120 ppi: text height 16 instead of 13.
    QTest::newRow("125 %") << 120 << 14 << 847 << 30;
    // 144 ppi: text height 19.5, rounded to 20.
    QTest::newRow("150 %") << 144 << 17 << 1058 << 37;
    // At 192 ppi the text height is 26, twice 13, so every value doubles exactly.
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
    // QTRY_COMPARE waits because the window system may apply the new size later.
    QTRY_COMPARE(form.size(), size);
    const QRect edit = form.RichEdit1->geometry();
    QCOMPARE(edit.left(), 8);
    QCOMPARE(edit.top(), 48);
    // The gaps of the design stay fixed: 688 - (8 + 673) = 7 on the right and 446 - (48 + 393) = 5
    // at the bottom. So the editing area is anchored on all four sides, and the bars keep to the
    // top and bottom edges at full width.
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
    // y = 49 lies in both the toolbar and the editing area, and y = 430 in both the status bar and
    // the editing area. The bars must win in both places. childAt returns the deepest child, so a
    // child of the status bar also counts.
    QWidget *overStatusBar = form.childAt(100, 430);
    QVERIFY(overStatusBar == form.StatusBar1 || form.StatusBar1->isAncestorOf(overStatusBar));
    // Away from the bars the point hits the editing area or one of its children, such as its
    // viewport.
    QVERIFY(form.RichEdit1->isAncestorOf(form.childAt(100, 200)));
}

void TestTForm1::editingAreaHasFocusWhenShown()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.RichEdit1);
    // The keys go to whatever widget has the focus, so the text landing in the editing area proves
    // that it holds the focus.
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
    // The key goes to the window rather than to a widget, so it passes through the normal focus
    // handling.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab, modifiers);
    QCOMPARE(form.RichEdit1->toPlainText(), QString());
    // No tab character was inserted and nothing marked the content as changed.
    QVERIFY(!form.contentChanged());
    QCOMPARE(QApplication::focusWidget(), form.RichEdit1);
}

void TestTForm1::textKeepsOutOfCoveredStrips_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("toolBarWraps");
    // At 150 pixels wide the toolbar's buttons no longer fit on one line, so it wraps and grows
    // taller than its designed 26 pixels.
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
    // The anchors keep the gaps of the design: 8 + 7 = 15 in width and 48 + 5 = 53 in height.
    QCOMPARE(edit->geometry(), QRect(8, 48, size.width() - 15, size.height() - 53));
    QTEST(form.ActionToolBar1->height() > 26, "toolBarWraps");

    QStringList lines;
    // 200 lines are more than the area can show, so moving to either end has to scroll.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit->setPlainText(lines.join(u'\n'));
    // top is the first row below the toolbar, whatever its height after wrapping, and bottom is
    // the first row of the status bar.
    const int top = form.ActionToolBar1->geometry().bottom() + 1;
    const int bottom = form.StatusBar1->geometry().top();
    const auto between = [&](const QWidget *widget, QRect rect) {
        // The caret rectangle is in viewport coordinates and is mapped into the form's coordinates
        // before it is compared with the bars.
        rect.moveTopLeft(widget->mapTo(&form, rect.topLeft()));
        return rect.top() >= top && rect.bottom() < bottom;
    };
    // Moving to the end and then to the start checks both limits of the scrolling.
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
    // Inserting text marks the content as changed.
    form.RichEdit1->insertPlainText(QStringLiteral("x"));
    QVERIFY(form.contentChanged());
    // Calling the creation handler again, with the form as sender, clears the flag.
    form.FormCreate(&form);
    QVERIFY(!form.contentChanged());
}

// The status bar follows the hints of the program's application only.
int main(int argc, char *argv[])
{
    // The program's own Application is built instead of using QTEST_MAIN, so the hint handling it
    // provides is active during the tests.
    Application application(argc, argv);
    TestTForm1 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tform1.moc"
