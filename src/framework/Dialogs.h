#pragma once

#include <QString>

// Message boxes (and, later, file dialogs) behind one seam: the real
// implementation shows Qt's dialogs; tests install a stand-in that answers.
class Dialogs
{
public:
    enum Button { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Error };

    struct Message
    {
        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Button defaultButton = Ok;
        // An ownerless box leaves the program's windows usable behind it.
        bool ownerless = false;
    };

    virtual ~Dialogs() = default;
    virtual Button showMessage(const Message &message) = 0;

    // The dialogs in use; the real ones unless a test installed others.
    static Dialogs &current();
    // Installs `dialogs` (not owned); nullptr restores the real ones.
    static void setCurrent(Dialogs *dialogs);
};
