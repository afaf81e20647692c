#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The base of the program's own failures. A handler raises one and catches
// nothing; the application reports it (see Application::showException).
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }
    // Where the exception was raised: a code address inside the raising
    // module, for the start-up error report.
    const void *address() const { return m_address; }

private:
    QString m_message;
    QByteArray m_what;
    const void *m_address;
};
