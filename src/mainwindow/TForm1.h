/*
 * Declares the main window: one public pointer per designed component, null until
 * TForm1Design::read binds it, the handlers the constructor connects, and the changed-content
 * flag.
 */
#pragma once

#include "framework/Form.h"

class TAction;
class TActionMainMenuBar;
class TActionManager;
class TActionToolBar;
class TEditCopy;
class TEditCut;
class TEditDelete;
class TEditPaste;
class TEditSelectAll;
class TEditUndo;
class TFileExit;
class TFileOpen;
class TFileSaveAs;
class TImageList;
class TMenuItem;
class TPopupMenu;
class TRichEdit;
class TStatusBar;

// The main window, built from its stored design. It tracks whether the
// content has changed since it was created.
class TForm1 : public Form
{
    Q_OBJECT

public:
    // Builds the whole window: design, handlers, then the create event.
    explicit TForm1(QWidget *parent = nullptr);

    // The components of the design, bound when it is read.
    TActionManager *ActionManager1 = nullptr;
    TActionMainMenuBar *ActionMainMenuBar1 = nullptr;
    TImageList *ImageList1 = nullptr;
    TRichEdit *RichEdit1 = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TEditCut *EditCut1 = nullptr;
    TEditCopy *EditCopy1 = nullptr;
    TEditPaste *EditPaste1 = nullptr;
    TEditSelectAll *EditSelectAll1 = nullptr;
    TEditUndo *EditUndo1 = nullptr;
    TEditDelete *EditDelete1 = nullptr;
    TAction *Action1 = nullptr;
    TFileOpen *FileOpen1 = nullptr;
    TFileSaveAs *FileSaveAs1 = nullptr;
    TFileExit *FileExit1 = nullptr;
    TActionToolBar *ActionToolBar1 = nullptr;
    TMenuItem *Copy1 = nullptr;
    TMenuItem *Cut1 = nullptr;
    TMenuItem *Delete1 = nullptr;
    TMenuItem *Paste1 = nullptr;
    // The popup menu's item with caption "-" and no action.
    TMenuItem *N1 = nullptr;
    TMenuItem *SelectAll1 = nullptr;

    void FileOpen1Accept(QObject *Sender);
    void FileSaveAs1Accept(QObject *Sender);
    void FormCreate(QObject *Sender);
    void RichEdit1Change(QObject *Sender);
    // Sets CanClose to false to keep the window open; leaves it untouched when nothing changed.
    void FormCloseQuery(QObject *Sender, bool &CanClose);

    bool contentChanged() const { return ContentChanged; }

private:
    void connectHandlers();

    // Cleared by FormCreate, set by each RichEdit1Change.
    bool ContentChanged = false;
};

extern TForm1 *Form1;
