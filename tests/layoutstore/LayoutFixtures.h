#pragma once

#include <QByteArray>

// Layout files written out by hand from the stream grammar.
class LayoutFixtures
{
public:
    // The file after a first session without a layout file: 898 bytes with
    // no command used, 952 bytes when Copy was chosen once from "&Edit".
    static QByteArray firstSession(bool copyUsedOnce);
};
