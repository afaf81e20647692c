#pragma once

#include <QByteArray>

// What the reader must hold to for any input: an error, or a layout that
// writes and reads back unchanged. Aborts when it does not.
class LayoutCheck
{
public:
    static void run(const QByteArray &data);
};
