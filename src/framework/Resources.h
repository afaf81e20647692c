#pragma once

#include <QStringView>

class Form;
class QIcon;

// The program's resources, found by name like the resources of a program
// file. The resources folder links them in.
class Resources
{
public:
    using DesignReader = void (*)(Form &form);

    // The reader of a window class's stored design, or nullptr.
    static DesignReader design(QStringView className);
    // The program's icon, "MAINICON".
    static QIcon mainIcon();
};
