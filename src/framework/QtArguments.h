#pragma once

#include <QObject>

// The arguments Qt is given. Qt would take options of its own (-reverse,
// -style, -platform, ...) from them; the program reads no command line, so
// Qt is given the program's name alone. The platform still comes from the
// environment.
//
// Qt refers to the count and the array for as long as the application
// object exists, its own clean-up included, so they are made before it and
// belong to it as a child object: children go last.
class QtArguments : public QObject
{
public:
    // `argc` and `argv` are the program's own; they stay as they are.
    QtArguments(int argc, char **argv);

    int &count() { return m_count; }
    char **values() { return m_values; }

private:
    int m_count = 1;
    char m_programName[sizeof("zhukor")] = "zhukor";
    char *m_values[2] = {m_programName, nullptr};
};
