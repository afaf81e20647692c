#pragma once

#include <QString>

#include <stdexcept>

// A layout stream that cannot be read: damaged, cut short, or holding
// something the layout does not have.
class StreamError : public std::runtime_error
{
public:
    explicit StreamError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
