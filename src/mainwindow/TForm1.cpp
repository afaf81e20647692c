#include "mainwindow/TForm1.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "framework/Dialogs.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TOpenDialog.h"
#include "framework/TPopupMenu.h"
#include "framework/TRichEdit.h"
#include "framework/RichEditLines.h"
#include "framework/TStatusBar.h"
#include "layoutstore/TActionManager.h"

#include <QScopeGuard>

TForm1 *Form1 = nullptr;

namespace {
template <typename T>
void bind(const Form &form, T *&reference, const char *name)
{
    reference = qobject_cast<T *>(form.findComponent(QString::fromLatin1(name)));
}
} // namespace

TForm1::TForm1(QWidget *parent)
    : Form(parent)
{
    readDesign();
    bindComponents();
    loadedComponents();
    raiseCreate();
}

void TForm1::bindComponents()
{
    bind(*this, ActionManager1, "ActionManager1");
    bind(*this, ActionMainMenuBar1, "ActionMainMenuBar1");
    bind(*this, ImageList1, "ImageList1");
    bind(*this, RichEdit1, "RichEdit1");
    bind(*this, StatusBar1, "StatusBar1");
    bind(*this, PopupMenu1, "PopupMenu1");
    bind(*this, EditCut1, "EditCut1");
    bind(*this, EditCopy1, "EditCopy1");
    bind(*this, EditPaste1, "EditPaste1");
    bind(*this, EditSelectAll1, "EditSelectAll1");
    bind(*this, EditUndo1, "EditUndo1");
    bind(*this, EditDelete1, "EditDelete1");
    bind(*this, Action1, "Action1");
    bind(*this, FileOpen1, "FileOpen1");
    bind(*this, FileSaveAs1, "FileSaveAs1");
    bind(*this, FileExit1, "FileExit1");
    bind(*this, ActionToolBar1, "ActionToolBar1");
    bind(*this, Copy1, "Copy1");
    bind(*this, Cut1, "Cut1");
    bind(*this, Delete1, "Delete1");
    bind(*this, Paste1, "Paste1");
    bind(*this, N1, "N1");
    bind(*this, SelectAll1, "SelectAll1");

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
    if (!ContentChanged)
        return;
    Dialogs::Message question;
    question.text = QStringLiteral("Save?");
    question.caption = QStringLiteral("Questions");
    question.buttons = Dialogs::Buttons::YesNoCancel;
    question.defaultButton = Dialogs::Yes;
    question.ownerless = true;
    switch (Dialogs::current().showMessage(question)) {
    case Dialogs::Cancel:
        CanClose = false;
        return;
    case Dialogs::No:
        CanClose = true;
        return;
    default:
        break;
    }
    // Closing after a cancelled save dialog would throw away the text the
    // user has just asked to keep.
    bool saved = false;
    const QMetaObject::Connection watch
        = connect(FileSaveAs1, &FileDialogAction::accepted, this, [&saved] { saved = true; });
    const auto unwatch = qScopeGuard([&watch] { disconnect(watch); });
    FileSaveAs1->execute();
    CanClose = saved;
}
