/*
 * Drives the main window's editing-area context menu and checks its entries, enabled states,
 * icons, status hints and placement, and which clicks open it. A Fixture shows the form with
 * "hello" in the editor. whileOpen queues a step that runs once the menu is up; popup, a click or
 * a context-menu event then opens the menu so that step can read it or act on it. The checks after
 * popup read what the step captured, so they rely on popup returning only after the menu has
 * closed.
 */
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "framework/TPopupMenu.h"
#include "mainwindow/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

// The main window, shown with some text in the editing area; `whileOpen`
// runs against the context menu once it is up.
class Fixture
{
public:
    TForm1 form;
    TRichEdit *edit = form.RichEdit1;

    Fixture()
    {
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("window not active");
        edit->setPlainText(QStringLiteral("hello"));
    }
    void whileOpen(std::function<void(QMenu &)> step)
    {
        // A zero-delay timer fires only once an event loop runs, here while the menu the caller
        // opens is up. openMenu yields that menu, or null if none is open.
        QTimer::singleShot(0, &form, [this, step] {
            QMenu *menu = form.PopupMenu1->openMenu();
            if (!menu)
                qFatal("no context menu");
            step(*menu);
            // Closing a menu that the step left open lets the caller's popup return.
            if (menu->isVisible())
                menu->close();
        });
    }
    bool rightClick(QWidget *target, QPoint pos)
    {
        bool opened = false;
        // opened is set only if the timer fires while a menu from this click is up, so a click
        // that opens nothing returns false.
        QTimer::singleShot(0, &form, [this, &opened] {
            if (QMenu *menu = form.PopupMenu1->openMenu()) {
                opened = true;
                menu->close();
            }
        });
        QTest::mousePress(target, Qt::RightButton, {}, pos);
        QTest::mouseRelease(target, Qt::RightButton, {}, pos);
        return opened;
    }
};

class TestContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void itemsAndTheirState();
    void highlightShowsHintsAndClosingClearsThem();
    void choosingAnEnabledItemRunsIt();
    void opensOnRightReleaseOverTheTextOnly();
    void keyboardRequestOpensAtTheClientCorner();
    void shiftF10IsAKeyboardRequest();
};

void TestContextMenu::itemsAndTheirState()
{
    Fixture f;
    QGuiApplication::clipboard()->clear();
    QStringList texts;
    QList<bool> enabled;
    QList<bool> glyphs;
    f.whileOpen([&](QMenu &menu) {
        for (QAction *entry : menu.actions()) {
            texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
            enabled << entry->isEnabled();
            glyphs << !entry->icon().isNull();
            QVERIFY(entry->shortcut().isEmpty());
        }
    });
    f.edit->setFocus();
    // Nothing is selected and the clipboard was cleared above; the expected enabled states below
    // depend on both.
    f.form.PopupMenu1->popup(f.edit->mapToGlobal(QPoint(5, 5)));

    // Shortcut keys appear only as text after a tab; the step checked that the entries carry no
    // real shortcut.
    QCOMPARE(texts, (QStringList{"&Copy\tCtrl+C", "Cu&t\tCtrl+X", "&Delete\tDel", "&Paste\tCtrl+V", "-",
                                 "Select &All\tCtrl+A"}));
    // Nothing selected and no text on the clipboard: only Select All is enabled.
    QCOMPARE(enabled, (QList<bool>{false, false, false, false, true, true}));
    // Only the four clipboard commands have icons; the separator and Select All have none.
    QCOMPARE(glyphs, (QList<bool>{true, true, true, true, false, false}));
}

void TestContextMenu::highlightShowsHintsAndClosingClearsThem()
{
    Fixture f;
    QStringList hints;
    f.whileOpen([&](QMenu &menu) {
        const QList<QAction *> entries = menu.actions();
        // Index 4 is the separator, so it is skipped.
        for (int i : {0, 1, 2, 3, 5}) {
            menu.setActiveAction(entries.at(i)); // disabled ones too
            hints << Application::hint();
        }
    });
    f.edit->setFocus();
    f.form.PopupMenu1->popup(f.edit->mapToGlobal(QPoint(5, 5)));

    QCOMPARE(hints, (QStringList{"Copies the selection and puts it on the Clipboard",
                                 "Cuts the selection and puts it on the Clipboard", "Erases the selection",
                                 "Inserts Clipboard contents", "Selects the entire document"}));
    // Once the menu closes, the hint is empty again.
    QCOMPARE(Application::hint(), QString());
}

void TestContextMenu::choosingAnEnabledItemRunsIt()
{
    Fixture f;
    f.whileOpen([](QMenu &menu) {
        menu.setActiveAction(menu.actions().at(5));
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    f.form.FormCreate(&f.form);
    f.edit->setFocus();
    f.form.PopupMenu1->popup(f.edit->mapToGlobal(QPoint(5, 5)));
    // Select All (index 5) selects the five characters of "hello" without counting as a change to
    // the content.
    QCOMPARE(f.edit->selLength(), 5);
    QVERIFY(!f.form.contentChanged());
}

void TestContextMenu::opensOnRightReleaseOverTheTextOnly()
{
    Fixture f;
    auto *other = new QLineEdit(&f.form);
    other->show();
    other->setFocus();
    // A right click over the text opens the menu and moves the focus from the line edit to the
    // editor.
    QVERIFY(f.rightClick(f.edit->viewport(), QPoint(10, 10)));
    QVERIFY(f.edit->hasFocus());

    // 5000 lines of "x" make the vertical scroll bar appear; QTRY_VERIFY waits until the layout
    // shows it.
    f.edit->setPlainText(QString(5000, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("x\n")));
    QScrollBar *bar = f.edit->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    other->setFocus();
    // A right click on the scroll bar opens no menu.
    QVERIFY(!f.rightClick(bar, QPoint(bar->width() / 2, bar->height() / 2)));
}

void TestContextMenu::keyboardRequestOpensAtTheClientCorner()
{
    Fixture f;
    QPoint at;
    f.whileOpen([&](QMenu &menu) { at = menu.pos(); });
    f.edit->setFocus();
    // A keyboard request opens the menu at the viewport's top-left corner, not at the position the
    // event carries.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(40, 40),
                              f.edit->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(f.edit, &request);
    QCOMPARE(at, f.edit->viewport()->mapToGlobal(QPoint(0, 0)));
}

void TestContextMenu::shiftF10IsAKeyboardRequest()
{
    Fixture f;
    QPoint at;
    f.whileOpen([&](QMenu &menu) { at = menu.pos(); });
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(at, f.edit->viewport()->mapToGlobal(QPoint(0, 0)));
    // Shift+F10 opens the menu without inserting any text.
    QCOMPARE(f.edit->toPlainText(), QStringLiteral("hello"));
}

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
