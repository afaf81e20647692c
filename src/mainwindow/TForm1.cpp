/*
 * Builds the main window from its design and handles its commands: the open and save-as actions
 * load and save the editor's lines through their dialogs' file names, and each editor change sets
 * the changed flag. The constructor's order matters: connectHandlers uses the members that
 * readDesign binds, and the create handler is set before raiseCreate. Closing asks to save only
 * when the flag is set.
 */
#include "mainwindow/TForm1.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "editor/RichEditLines.h"
#include "editor/TRichEdit.h"
#include "framework/Dialogs.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TOpenDialog.h"
#include "framework/TPopupMenu.h"
#include "framework/TStatusBar.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QScopeGuard>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : Form(parent)
{
    readDesign([this] { TForm1Design::read(*this); });
    connectHandlers();
    loadedComponents();
    raiseCreate();
}

void TForm1::connectHandlers()
{
    FileOpen1->setOnAccept([this](QObject *sender) { FileOpen1Accept(sender); });
    FileSaveAs1->setOnAccept([this](QObject *sender) { FileSaveAs1Accept(sender); });
    setOnCreate([this](QObject *sender) { FormCreate(sender); });
    setOnCloseQuery([this](QObject *sender, bool &canClose) { FormCloseQuery(sender, canClose); });
    connect(RichEdit1, &TRichEdit::contentChanged, this, [this] { RichEdit1Change(RichEdit1); });
}

void TForm1::FileOpen1Accept(QObject *)
{
    RichEdit1->lines()->loadFromFile(FileOpen1->dialog()->fileName());
}

void TForm1::FileSaveAs1Accept(QObject *)
{
    RichEdit1->lines()->saveToFile(FileSaveAs1->dialog()->fileName());
}

void TForm1::FormCreate(QObject *)
{
    ContentChanged = false;
}

void TForm1::RichEdit1Change(QObject *)
{
    ContentChanged = true;
}

void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    // Unchanged content leaves CanClose as the caller passed it.
    if (!ContentChanged)
        return;
    Dialogs::Message question;
    question.text = QStringLiteral("Save?");
    question.caption = QStringLiteral("Questions");
    question.buttons = Dialogs::Buttons::YesNoCancel;
    question.defaultButton = Dialogs::Yes;
    // The question belongs to the window and keeps it from taking input:
    // text typed or a file opened behind it would not be what Yes saves.
    switch (Dialogs::current().showMessage(question)) {
    case Dialogs::Cancel: CanClose = false; return;
    case Dialogs::No: CanClose = true; return;
    // Yes, and any other answer, goes on to save.
    default: break;
    }
    // Closing after a cancelled save dialog would throw away the text the
    // user has just asked to keep.
    bool saved = false;
    const QMetaObject::Connection watch =
        connect(FileSaveAs1, &FileDialogAction::accepted, this, [&saved] { saved = true; });
    // The guard disconnects on every way out, so the lambda cannot outlive the local saved that it
    // writes to.
    const auto unwatch = qScopeGuard([&watch] { disconnect(watch); });
    FileSaveAs1->execute();
    // saved is true only if accepted was emitted while execute ran.
    CanClose = saved;
}
