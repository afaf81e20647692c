#pragma once

#include "framework/Action.h"

class TRichEdit;

// An editing command: it works on the editing area while that has the
// keyboard focus. What it does is one row of the table in EditActions.cpp.
class EditAction : public Action
{
    Q_OBJECT

public:
    struct Row
    {
        // Whether the command can run on the area as it is now.
        bool (*enabledFor)(const TRichEdit &edit);
        // The operation.
        void (TRichEdit::*run)();
    };

protected:
    // `row` must outlive the action (the table's rows are static).
    EditAction(const Row &row, QObject *owner);

    bool handlesTarget(QObject *target) const override;
    void updateTarget(QObject *target) override;
    void executeTarget(QObject *target) override;

private:
    const Row &m_row;
};
