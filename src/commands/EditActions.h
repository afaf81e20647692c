#pragma once

#include "commands/EditAction.h"

// The editing commands the window binds by type; each is handed its row of
// the table in EditActions.cpp.

class TEditCut : public EditAction
{
    Q_OBJECT
public:
    explicit TEditCut(QObject *owner = nullptr);
};

class TEditCopy : public EditAction
{
    Q_OBJECT
public:
    explicit TEditCopy(QObject *owner = nullptr);
};

class TEditPaste : public EditAction
{
    Q_OBJECT
public:
    explicit TEditPaste(QObject *owner = nullptr);
};

class TEditSelectAll : public EditAction
{
    Q_OBJECT
public:
    explicit TEditSelectAll(QObject *owner = nullptr);
};

class TEditUndo : public EditAction
{
    Q_OBJECT
public:
    explicit TEditUndo(QObject *owner = nullptr);
};

class TEditDelete : public EditAction
{
    Q_OBJECT
public:
    explicit TEditDelete(QObject *owner = nullptr);
};
