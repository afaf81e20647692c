/*
 * Builds the inputs for the layout reader tests. firstSession assembles a layout file byte by byte
 * with StreamBytes. storedRecord fills a LayoutRecord from the window's stored design. holdsUp
 * reads bytes over such a record and checks that what it writes back stays stable. The name, file
 * name, style, position and bar tree that storedRecord sets match what firstSession writes, so a
 * read of one over the other starts from the same settings.
 */
#include "LayoutFixtures.h"

#include "RecordingWindow.h"
#include "StreamBytes.h"

#include "framework/TImageList.h"
#include "layoutstore/LayoutReader.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/LayoutWriter.h"
#include "layoutstore/StoredLayout.h"
#include "layoutstore/StreamError.h"
#include "mainwindow/TForm1Design.h"

namespace {

// One command item of a bar or menu. An image of -1 or a shortcut of 0 leaves that property out.
// `used` adds both LastSession 1 and UsageCount 1.
struct Entry
{
    const char *action;
    int image;
    int shortcut;
    bool used;
};

// Writes an Items collection with one item per entry and each property in the fixed order below.
// That order is part of the byte layout, so reordering it changes the bytes of every fixture.
void items(StreamBytes &out, std::initializer_list<Entry> entries)
{
    out.name("Items").collection();
    for (const Entry &entry : entries) {
        out.item().name("Action").ident(QByteArray("Form1.") + entry.action);
        if (entry.image >= 0)
            out.name("ImageIndex").int8(entry.image);
        if (entry.used)
            out.name("LastSession").int8(1);
        // A shortcut above 127 does not fit the one-byte form. For example, 46 goes as int8, while
        // 16463 goes as int16 in two low-byte-first bytes.
        if (entry.shortcut > 127)
            out.name("ShortCut").int16(entry.shortcut);
        else if (entry.shortcut > 0)
            out.name("ShortCut").int8(entry.shortcut);
        if (entry.used)
            out.name("UsageCount").int8(1);
        out.end();
    }
    out.end();
}

} // namespace

QByteArray LayoutFixtures::firstSession(bool copyUsedOnce)
{
    const std::initializer_list<Entry> fileItems = {
        {"FileOpen1", 5, 16463, false}, {"FileSaveAs1", 6, 0, false}, {"FileExit1", 7, 0, false}};

    StreamBytes out;
    out.header();
    out.name("FileName").string("1.txt");
    out.name("ActionBars.SessionCount").int8(1);
    // Two bar entries follow: first the tool bar with the three File commands, then the main menu
    // bar, whose three menus each hold their own Items collection.
    out.name("ActionBars").collection();

    out.item();
    items(out, fileItems);
    out.name("ActionBar").ident("Form1.ActionToolBar1");
    out.end();

    out.item();
    out.name("Items").collection();
    out.item();
    items(out, fileItems);
    out.name("Caption").string("&File");
    out.end();
    out.item();
    items(out, {{"EditCut1", 0, 16472, false},
                {"EditCopy1", 1, 16451, copyUsedOnce},
                {"EditPaste1", 2, 16470, false},
                {"EditSelectAll1", -1, 16449, false},
                {"EditUndo1", 3, 16474, false},
                {"EditDelete1", 4, 46, false}});
    out.name("Caption").string("&Edit");
    // When Copy was used, its Edit menu is marked as well, with the same session and count.
    if (copyUsedOnce)
        out.name("LastSession").int8(1).name("UsageCount").int8(1);
    out.end();
    out.item();
    items(out, {{"Action1", -1, 0, false}});
    out.name("Caption").string("&Help");
    out.end();
    out.end();
    out.name("ActionBar").ident("Form1.ActionMainMenuBar1");
    out.end();

    // Closes the ActionBars collection, so the properties after it belong to the action manager
    // itself.
    out.end();
    out.name("Images").ident("Form1.ImageList1");
    // Left 656 needs the two-byte form, while Top 96 fits in one byte.
    out.name("Left").int16(656);
    out.name("Top").int8(96);
    out.name("StyleName").string("XP Style");
    // Two end markers close the component record.
    out.end().end();
    return out.data;
}

void LayoutFixtures::storedRecord(LayoutRecord &record, const RecordingWindow &window)
{
    record.name = QStringLiteral("ActionManager1");
    record.fileName = QStringLiteral("1.txt");
    record.styleName = QStringLiteral("XP Style");
    record.left = 656;
    record.top = 96;
    // The image list is looked up by name, so the record points at the window's own component.
    record.images = window.component<TImageList>("ImageList1");
    // The bar tree comes from the stored design rather than from any bytes, so a read starts from
    // the layout the window already has.
    TForm1Design::storedLayout().build(record.actionBars, window);
}

bool LayoutFixtures::holdsUp(const QByteArray &data, const LayoutRecord &stored,
                             const RecordingWindow &window)
{
    LayoutRecord record = stored;
    try {
        // Reading updates the local copy in place, which leaves the caller's stored record
        // untouched.
        LayoutReader::read(data, record, &window);
    } catch (const StreamError &) {
        // A rejected stream counts as holding up: only a layout that is accepted has to
        // round-trip.
        return true;
    }
    // Read over what it came from, the written layout changes nothing.
    const QByteArray written = LayoutWriter::write(record);
    // The second read is outside the try block, so an error while reading the program's own output
    // escapes to the calling test.
    LayoutRecord again = record;
    LayoutReader::read(written, again, &window);
    return LayoutWriter::write(again) == written;
}
