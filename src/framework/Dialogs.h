#pragma once

#include <QString>

#include <optional>

class BackgroundTask;

// Message boxes and file dialogs behind one seam: the real implementation
// shows Qt's dialogs; tests install a stand-in that answers.
class Dialogs
{
public:
    enum Button { Ok, Cancel, Yes, No };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Error };

    struct Message
    {
        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Button defaultButton = Ok;
        // A box belongs to the main window, which takes no input while it is
        // open; an ownerless one (the start-up error) leaves the program's
        // windows usable behind it.
        bool ownerless = false;
    };

    enum class FileMode { Open, Save };

    struct FileRequest
    {
        FileMode mode = FileMode::Open;
        // Proposed in the name field; a full path also picks the folder.
        QString fileName;
    };

    virtual ~Dialogs() = default;
    virtual Button showMessage(const Message &message) = 0;
    // The name the user confirmed, or nothing when the dialog was cancelled.
    // A stand-in that scripts no file dialog cancels it.
    virtual std::optional<QString> chooseFile(const FileRequest &request);
    // Returns once `task` has finished. Meanwhile the windows are painted
    // but take no input; the real dialogs show `text` with a progress bar
    // and a Cancel button when the task runs longer than half a second, and
    // Cancel asks the task to stop. This one waits without a box.
    virtual void waitFor(BackgroundTask &task, const QString &text);

    // The dialogs in use; the real ones unless a test installed others.
    static Dialogs &current();
    // Installs `dialogs` (not owned); nullptr restores the real ones.
    static void setCurrent(Dialogs *dialogs);
};
