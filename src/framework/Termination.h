#pragma once

#include <QObject>

// The termination flag of an application object: set when its loop takes
// the quit posted by post(), and never cleared.
class Termination : public QObject
{
    Q_OBJECT

public:
    explicit Termination(QObject *parent = nullptr);

    bool isSet() const { return m_set; }
    // Posts the quit: the loop ends when it takes it.
    void post();
    // Sets the flag and ends the loop.
    void take();

private:
    bool m_set = false;
};
