#pragma once

#include <QString>

#include <exception>

// The reports of failures: the default report of a failure in a handler,
// and the report of a failure to start.
class ErrorReport
{
public:
    // The default report: a box with the message, the program's title as
    // its caption. A silent abort shows nothing; a mouse capture is released
    // first.
    static void show(const std::exception &error);
    // The message as the default report shows it: a full stop after a last
    // character that sorts after one.
    static QString text(const QString &message);

    // The start-up error: an ownerless box "Application Error" naming the
    // exception's class, the module and address it was raised at, and its
    // message.
    static void showStartupError(const std::exception &error);
    static QString startupErrorText(const QString &className, const QString &module, const void *address,
                                    const QString &message);
};
