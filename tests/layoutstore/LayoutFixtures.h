#pragma once

#include <QByteArray>

class LayoutRecord;
class RecordingWindow;

// Layout files written out by hand from the stream grammar, and the record
// they are read over.
class LayoutFixtures
{
public:
    // The file after a first session without a layout file: 898 bytes with
    // no command used, 952 bytes when Copy was chosen once from "&Edit".
    static QByteArray firstSession(bool copyUsedOnce);

    // The record the window starts with: its stored design and stored layout.
    static void storedRecord(LayoutRecord &record, const RecordingWindow &window);
    // Reading `data` over `stored` gives an error, or a layout that writes and
    // reads back alike.
    static bool holdsUp(const QByteArray &data, const LayoutRecord &stored, const RecordingWindow &window);
};
