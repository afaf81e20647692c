/*
 * Keeps a quit flag that is never cleared; take() sets it and ends the loop with code 0, and
 * post() queues that call.
 */
#include "framework/Termination.h"

#include <QCoreApplication>

Termination::Termination(QObject *parent)
    : QObject(parent)
{
}

void Termination::post()
{
    QMetaObject::invokeMethod(
        this, [this] { take(); }, Qt::QueuedConnection);
}

void Termination::take()
{
    m_set = true;
    QCoreApplication::exit(0);
}
