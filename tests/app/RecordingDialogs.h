#pragma once

#include "framework/Dialogs.h"

#include <QList>

#include <functional>

// Stands in for the message boxes: records each one and answers OK.
class RecordingDialogs : public Dialogs
{
public:
    RecordingDialogs() { Dialogs::setCurrent(this); }
    ~RecordingDialogs() override { Dialogs::setCurrent(nullptr); }

    Button showMessage(const Message &message) override
    {
        messages.append(message);
        if (onShow)
            onShow();
        return Ok;
    }

    QList<Message> messages;
    // Runs while the box would be open.
    std::function<void()> onShow;
};
