#pragma once

#include <QString>

// The system's description of an error code, as messages quote it.
class SystemError
{
public:
    // Not a system error code: the name is that of a pipe, device or socket.
    static constexpr int NotRegularFile = -1;

    // The text for `error` (an errno value or NotRegularFile), without the
    // trailing full stops, spaces and line breaks that some systems add.
    static QString text(int error);
};
