/*
 * Tests the layout stream format apart from the window. LayoutWriter turns a LayoutRecord into
 * bytes, LayoutReader reads bytes into a record, and ComponentWriter encodes single values. The
 * reader resolves references against the components of a RecordingWindow. Its reads are applied on
 * top of whatever the record already holds, usually the stored layout from
 * LayoutFixtures::storedRecord, so properties the stream leaves out keep their stored values.
 * StreamBytes assembles test streams piece by piece. Cases compare written bytes with fixtures,
 * read values of every kind, check that copies of a record are independent, and require
 * StreamError from damaged or oversized streams.
 */
#include "LayoutFixtures.h"
#include "RecordingBar.h"
#include "RecordingWindow.h"
#include "StreamBytes.h"

#include "framework/Action.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/ComponentWriter.h"
#include "layoutstore/LayoutReader.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/LayoutWriter.h"
#include "layoutstore/StreamError.h"
#include "mainwindow/TForm1Design.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Entry 1's item 1 is the Edit menu in the stored layout. There are no bounds checks, so the
// record must have that shape.
ActionClientItem *editMenu(const LayoutRecord &record)
{
    return record.actionBars.at(1)->items().at(1);
}

// One field of the record, or a setting of its bar layout: how to give it a
// value the stored record does not have, and how to read it.
struct RecordField
{
    // Plain function pointers, so that each row can pass captureless lambdas.
    void (*change)(LayoutRecord &record);
    QVariant (*read)(const LayoutRecord &record);
};

// A record holding only the given properties, as a file might.
QByteArray withProperties(const QByteArray &properties)
{
    // The given property bytes are placed between the header and the two end markers that close
    // the stream.
    return StreamBytes().header().raw(properties).end().end().data;
}

} // namespace

class tst_LayoutStream : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFirstSessionFiles_data();
    void writesTheFirstSessionFiles();
    void readsBackWhatItWrote();
    void copyCarriesTheWholeRecord_data();
    void copyCarriesTheWholeRecord();
    void writesEachValueInItsSmallestKind_data();
    void writesEachValueInItsSmallestKind();
    void readsEveryValueKind_data();
    void readsEveryValueKind();
    void readsAnsiInTheLocaleCodePage();
    void collectionsReplaceOnlyWhenTheyHoldItems();
    void itemTakesFromItsActionWhatItLacks();
    void resolvesReferences_data();
    void resolvesReferences();
    void rejectsDamagedStreams_data();
    void rejectsDamagedStreams();
    void survivesTheFuzzersFindings();
};

void tst_LayoutStream::writesTheFirstSessionFiles_data()
{
    QTest::addColumn<bool>("copyUsed");
    QTest::addColumn<int>("size");
    // The used-Copy file is 54 bytes longer, since its row gives two items, Copy and the Edit
    // menu, a usage count and a last session.
    QTest::newRow("no command used") << false << 898;
    QTest::newRow("Copy chosen once from Edit") << true << 952;
}

void tst_LayoutStream::writesTheFirstSessionFiles()
{
    QFETCH(bool, copyUsed);
    QFETCH(int, size);
    const QByteArray expected = LayoutFixtures::firstSession(copyUsed);
    // The hand-made file agrees with the known size and bytes.
    QCOMPARE(expected.size(), size);
    // The hand-made fixture is pinned to a fixed opening and closing, so that a change to the
    // fixture itself shows up here.
    QVERIFY(expected.startsWith(QByteArray::fromHex("54504630"
                                                    "0e"
                                                    "54416374696f6e4d616e61676572"
                                                    "0e"
                                                    "416374696f6e4d616e6167657231"
                                                    "08"
                                                    "46696c654e616d65"
                                                    "0605"
                                                    "312e747874")));
    // The explicit length of 22 keeps the embedded zero bytes, which the plain char pointer
    // constructor would stop at.
    QVERIFY(expected.endsWith(QByteArray("\x09StyleName\x06\x08XP Style\x00\x00", 22)));

    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    // The stored record becomes the fixture's content: session 1, and, for the second row, Copy
    // and its Edit menu each used once in session 1.
    record.actionBars.setSessionCount(1);
    if (copyUsed) {
        for (ActionClientItem *item : {editMenu(record)->items().at(1), editMenu(record)}) {
            item->setUsageCount(1);
            item->setLastSession(1);
        }
    }
    QCOMPARE(LayoutWriter::write(record), expected);
}

void tst_LayoutStream::readsBackWhatItWrote()
{
    RecordingWindow window;
    LayoutRecord record;
    record.name = QStringLiteral("ActionManager1");
    // The fixture is read into a blank record, apart from its name. Every value must then come
    // from the stream or from resolving against the window.
    LayoutReader::read(LayoutFixtures::firstSession(true), record, &window);

    QCOMPARE(record.fileName, QStringLiteral("1.txt"));
    QCOMPARE(record.styleName, QStringLiteral("XP Style"));
    QCOMPARE(record.left, 656);
    QCOMPARE(record.top, 96);
    // The images reference resolves to the window's own ImageList1.
    QCOMPARE(record.images.data(), window.component<TImageList>("ImageList1"));
    QCOMPARE(record.actionBars.sessionCount(), 1);
    QCOMPARE(record.actionBars.count(), 2);
    QCOMPARE(record.actionBars.at(0)->actionBar(), window.recordingToolBar);
    QCOMPARE(record.actionBars.at(1)->actionBar(), window.recordingMenuBar);
    ActionClientItem *copy = editMenu(record)->items().at(1);
    QCOMPARE(copy->action(), window.component("EditCopy1"));
    QCOMPARE(copy->caption(), QStringLiteral("&Copy"));
    QCOMPARE(copy->usageCount(), 1);
    QCOMPARE(editMenu(record)->caption(), QStringLiteral("&Edit"));
    QCOMPARE(editMenu(record)->lastSession(), 1);

    // Writing the record back reproduces the fixture byte for byte.
    QCOMPARE(LayoutWriter::write(record), LayoutFixtures::firstSession(true));
}

void tst_LayoutStream::copyCarriesTheWholeRecord_data()
{
    QTest::addColumn<RecordField>("field");
    auto row = [](const char *name, void (*change)(LayoutRecord &), QVariant (*read)(const LayoutRecord &)) {
        QTest::newRow(name) << RecordField{change, read};
    };
    row(
        "name", [](LayoutRecord &r) { r.name = QStringLiteral("ActionManager2"); },
        [](const LayoutRecord &r) { return QVariant(r.name); });
    row(
        "file name", [](LayoutRecord &r) { r.fileName = QStringLiteral("2.txt"); },
        [](const LayoutRecord &r) { return QVariant(r.fileName); });
    row(
        "style name", [](LayoutRecord &r) { r.styleName = QStringLiteral("Standard"); },
        [](const LayoutRecord &r) { return QVariant(r.styleName); });
    row(
        "images", [](LayoutRecord &r) { r.images = nullptr; },
        [](const LayoutRecord &r) { return QVariant::fromValue<QObject *>(r.images.data()); });
    row(
        "left", [](LayoutRecord &r) { r.left = 10; }, [](const LayoutRecord &r) { return QVariant(r.left); });
    row(
        "top", [](LayoutRecord &r) { r.top = 20; }, [](const LayoutRecord &r) { return QVariant(r.top); });
    row(
        "bar layout's session count", [](LayoutRecord &r) { r.actionBars.setSessionCount(5); },
        [](const LayoutRecord &r) { return QVariant(r.actionBars.sessionCount()); });
    row(
        "bar layout's items", [](LayoutRecord &r) { editMenu(r)->items().at(1)->setUsageCount(3); },
        [](const LayoutRecord &r) { return QVariant(editMenu(r)->items().at(1)->usageCount()); });
}

// Each field must pass through both copy construction and assignment.
void tst_LayoutStream::copyCarriesTheWholeRecord()
{
    QFETCH(RecordField, field);
    RecordingWindow window;
    LayoutRecord stored;
    LayoutFixtures::storedRecord(stored, window);
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    field.change(record);
    const QVariant changed = field.read(record);
    // The row sets a value the stored record does not have.
    QVERIFY(changed != field.read(stored));
    const QByteArray written = LayoutWriter::write(record);

    const LayoutRecord constructed = record;
    LayoutRecord assigned;
    LayoutFixtures::storedRecord(assigned, window);
    // The assignment target starts with an extra bar entry, so assignment must replace the whole
    // layout rather than merge into it.
    assigned.actionBars.add();
    assigned = record;
    const QList<const LayoutRecord *> copies{&constructed, &assigned};
    for (const LayoutRecord *copy : copies) {
        QCOMPARE(field.read(*copy), changed);
        // Every stored field and the whole bar layout, which belongs to the
        // copy.
        QCOMPARE(LayoutWriter::write(*copy), written);
        // The copy's entries point back to the copy's own ActionBars, and its items to the copy's
        // own entries, not to the original's.
        QCOMPARE(copy->actionBars.at(1)->bars(), &copy->actionBars);
        QCOMPARE(editMenu(*copy)->items().at(1)->barEntry(), copy->actionBars.at(1));
    }
    // The copies keep what they took when the original changes.
    record = stored;
    record.actionBars.clear();
    for (const LayoutRecord *copy : copies) {
        QCOMPARE(field.read(*copy), changed);
        QCOMPARE(LayoutWriter::write(*copy), written);
    }
}

void tst_LayoutStream::writesEachValueInItsSmallestKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // Integer is 0 and Text is 1, matching the plain numbers compared in the test function.
    enum { Integer, Text, Ident };
    // The one-byte form holds -128 to 127. 128 and -129 need the two-byte form, and 32768 and
    // -32769 the four-byte form.
    QTest::newRow("127") << int(Integer) << "127" << QByteArray::fromHex("027f");
    QTest::newRow("-128") << int(Integer) << "-128" << QByteArray::fromHex("0280");
    QTest::newRow("128") << int(Integer) << "128" << QByteArray::fromHex("038000");
    QTest::newRow("-129") << int(Integer) << "-129" << QByteArray::fromHex("037fff");
    QTest::newRow("32767") << int(Integer) << "32767" << QByteArray::fromHex("03ff7f");
    QTest::newRow("32768") << int(Integer) << "32768" << QByteArray::fromHex("0400800000");
    QTest::newRow("-32769") << int(Integer) << "-32769" << QByteArray::fromHex("04ff7fffff");
    // Up to 255 bytes take the short form with a one-byte length; 256 bytes need the longer form
    // with a four-byte length. Text that is not 7-bit is written as UTF-8 with its own length
    // prefix.
    QTest::newRow("plain text") << int(Text) << "&File" << QByteArray("\x06\x05&File");
    QTest::newRow("255 plain bytes") << int(Text) << QString(255, 'a')
                                     << QByteArray("\x06\xff", 2) + QByteArray(255, 'a');
    QTest::newRow("256 plain bytes") << int(Text) << QString(256, 'a')
                                     << QByteArray("\x0c\x00\x01\x00\x00", 5) + QByteArray(256, 'a');
    QTest::newRow("not 7-bit") << int(Text) << QString::fromUtf8("Пр")
                               << QByteArray("\x14\x04\x00\x00\x00", 5) + QString::fromUtf8("Пр").toUtf8();
    // A dotted name is written with its text. The words false, true, nil and null, in any case,
    // each become a single byte with no text.
    QTest::newRow("identifier") << int(Ident) << "Form1.FileOpen1"
                                << QByteArray("\x07\x0f"
                                              "Form1.FileOpen1");
    QTest::newRow("false") << int(Ident) << "FALSE" << QByteArray::fromHex("08");
    QTest::newRow("true") << int(Ident) << "True" << QByteArray::fromHex("09");
    QTest::newRow("nil") << int(Ident) << "Nil" << QByteArray::fromHex("0d");
    QTest::newRow("null") << int(Ident) << "null" << QByteArray(1, '\0');
}

void tst_LayoutStream::writesEachValueInItsSmallestKind()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    ComponentWriter out;
    // 0 writes an integer, 1 writes text, and any other kind writes an identifier.
    if (kind == 0)
        out.writeInteger(value.toInt());
    else if (kind == 1)
        out.writeText(value);
    else
        out.writeIdent(value);
    QTEST(out.data(), "expected");
}

// Each row's stream is written on a few lines, as it reads.
// clang-format off
void tst_LayoutStream::readsEveryValueKind_data()
{
    // Each row holds a caption in one string form and a usage count in one integer size. A row
    // with no usage count expects 0.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("usageCount");

    // The item properties are wrapped in one bar entry holding one item.
    auto editItems = [](const QByteArray &itemProperties) {
        return withProperties(StreamBytes()
                                  .name("ActionBars").collection().item()
                                  .name("Items").collection().item().raw(itemProperties).end().end()
                                  .end().end()
                                  .data);
    };
    QTest::newRow("short string, 8-bit integer")
        << editItems(StreamBytes().name("Caption").string("Go").name("UsageCount").int8(-1).data) << "Go" << -1;
    QTest::newRow("long string, 16-bit integer")
        << editItems(StreamBytes().name("Caption").raw({0x0c, 2, 0, 0, 0}).raw("Go")
                         .name("UsageCount").int16(300).data)
        << "Go" << 300;
    QTest::newRow("wide string, 32-bit integer")
        << editItems(StreamBytes().name("Caption").raw({0x12, 2, 0, 0, 0, 0x1f, 0x04, 'o', 0})
                         .name("UsageCount").int32(100000).data)
        << QString::fromUtf8("Пo") << 100000;
    QTest::newRow("UTF-8 string")
        << editItems(StreamBytes().name("Caption").raw({0x14, 3, 0, 0, 0}).raw("\xd0\x9fo").data)
        << QString::fromUtf8("Пo") << 0;
    QTest::newRow("ANSI byte above 7 bits")
        << editItems(StreamBytes().name("Caption").raw({0x06, 1, 0xe9}).data) << QString::fromLatin1("\xe9") << 0;
    // An integer just before an item start is accepted in both the bar collection and the item
    // collection.
    QTest::newRow("integer before an item start")
        << withProperties(StreamBytes()
                              .name("ActionBars").collection().int8(0).item()
                              .name("Items").collection().int16(5).item()
                              .name("Caption").string("Go").end().end()
                              .end().end()
                              .data)
        << "Go" << 0;
    // A prefix byte after the signature is accepted with or without a following integer.
    QTest::newRow("prefix byte without integer")
        << StreamBytes().raw("TPF0").raw({0xf0}).name("TActionManager").name("ActionManager1")
               .name("ActionBars").collection().item().name("Items").collection().item()
               .name("Caption").string("Go").end().end().end().end().end().end().data
        << "Go" << 0;
    QTest::newRow("prefix byte with integer")
        << StreamBytes().raw("TPF0").raw({0xf2}).int16(7).name("TActionManager").name("ActionManager1")
               .name("ActionBars").collection().item().name("Items").collection().item()
               .name("Caption").string("Go").end().end().end().end().end().end().data
        << "Go" << 0;
    // Property names match whatever their case.
    QTest::newRow("property names without case")
        << editItems(StreamBytes().name("CAPTION").string("Go").name("usagecount").int8(2).data) << "Go" << 2;
}
// clang-format on

void tst_LayoutStream::readsEveryValueKind()
{
    QFETCH(QByteArray, data);
    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    // The stream's bar collection replaces the stored layout's, leaving one entry with one item.
    LayoutReader::read(data, record, &window);

    QCOMPARE(record.actionBars.count(), 1);
    QCOMPARE(record.actionBars.at(0)->items().count(), 1);
    ActionClientItem *item = record.actionBars.at(0)->items().at(0);
    QTEST(item->caption(), "caption");
    QTEST(int(item->usageCount()), "usageCount");
}

void tst_LayoutStream::readsAnsiInTheLocaleCodePage()
{
    // The two caption bytes are 8-bit text, so the reader decodes them through the default
    // locale's code page.
    const QByteArray data = withProperties(StreamBytes()
                                               .name("ActionBars")
                                               .collection()
                                               .item()
                                               .name("Items")
                                               .collection()
                                               .item()
                                               .name("Caption")
                                               .raw({0x06, 2, 0xc0, 0xe1})
                                               .end()
                                               .end()
                                               .end()
                                               .end()
                                               .data);
    const QLocale before;
    // The Russian default is set before reading, since the decode depends on it. It is restored
    // before the check, so a failing QCOMPARE does not leave it set for later cases.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    LayoutReader::read(data, record, &window);
    QLocale::setDefault(before);
    QCOMPARE(record.actionBars.at(0)->items().at(0)->caption(), QString::fromUtf8("Аб"));
}

void tst_LayoutStream::collectionsReplaceOnlyWhenTheyHoldItems()
{
    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    // An empty outer collection keeps both entries; the menu bar's items are
    // replaced by one.
    LayoutReader::read(
        withProperties(
            StreamBytes().name("ActionBars.SessionCount").int8(3).name("ActionBars").collection().end().data),
        record, &window);
    // Only the session count changed. The stored entries and the menu bar's items are untouched.
    QCOMPARE(record.actionBars.count(), 2);
    QCOMPARE(record.actionBars.at(1)->items().count(), 3);
    QCOMPARE(record.actionBars.sessionCount(), 3);

    // The second stream has one entry, which sets HideUnused to false and has an empty Items
    // collection.
    LayoutReader::read(withProperties(StreamBytes()
                                          .name("ActionBars")
                                          .collection()
                                          .item()
                                          .name("Items.HideUnused")
                                          .raw({0x08})
                                          .name("Items")
                                          .collection()
                                          .end()
                                          .end()
                                          .end()
                                          .data),
                       record, &window);
    // The entries were replaced by one new entry, whose empty collection
    // left it without items.
    QCOMPARE(record.actionBars.count(), 1);
    QVERIFY(record.actionBars.at(0)->items().isEmpty());
    QVERIFY(!record.actionBars.at(0)->items().hideUnused());
    // The new entry names no bar, so it is bound to none.
    QCOMPARE(record.actionBars.at(0)->actionBar(), nullptr);
}

// The record starts blank, so the items can only take values from what the stream gives and from
// the action it names.
void tst_LayoutStream::itemTakesFromItsActionWhatItLacks()
{
    RecordingWindow window;
    LayoutRecord record;
    record.name = QStringLiteral("ActionManager1");
    LayoutReader::read(withProperties(StreamBytes()
                                          .name("ActionBars")
                                          .collection()
                                          .item()
                                          .name("Items")
                                          .collection()
                                          .item()
                                          .name("Action")
                                          .ident("Form1.FileOpen1")
                                          .end()
                                          .item()
                                          .name("Action")
                                          .ident("Form1.FileOpen1")
                                          .name("Caption")
                                          .string("Mine")
                                          .name("ImageIndex")
                                          .int8(0)
                                          .end()
                                          .end()
                                          .end()
                                          .end()
                                          .data),
                       record, &window);
    const ActionClients &items = record.actionBars.at(0)->items();
    // Nothing of its own: caption and shortcut from the action, and no glyph,
    // since only an image index of 0 is taken over.
    QCOMPARE(items.at(0)->caption(), QStringLiteral("&Open..."));
    QCOMPARE(items.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(items.at(0)->imageIndex(), -1);
    QCOMPARE(items.at(1)->caption(), QStringLiteral("Mine"));
    // The second item's own caption stays. Its stored ImageIndex of 0 became the action's index,
    // 5, while the first item, with no index at all, stays at -1.
    QCOMPARE(items.at(1)->imageIndex(), 5);
}

void tst_LayoutStream::resolvesReferences_data()
{
    // Each row gives an item's action reference and an entry's bar reference, with the component
    // name each should resolve to, or empty for none.
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("barReference");
    QTest::addColumn<QString>("bar");

    // A reference must be "window.component", matched without case. Unknown parts, a missing dot
    // or an empty reference resolve to nothing, without an error.
    QTest::newRow("window and component") << QByteArray("Form1.EditPaste1") << "EditPaste1"
                                          << QByteArray("Form1.ActionToolBar1") << "ActionToolBar1";
    QTest::newRow("different case") << QByteArray("fORM1.editpaste1") << "EditPaste1"
                                    << QByteArray("FORM1.ACTIONTOOLBAR1") << "ActionToolBar1";
    QTest::newRow("unknown component")
        << QByteArray("Form1.EditFrob1") << QString() << QByteArray("Form1.ActionToolBar9") << QString();
    QTest::newRow("unknown window") << QByteArray("Form9.EditPaste1") << QString()
                                    << QByteArray("Form9.ActionToolBar1") << QString();
    QTest::newRow("no dot") << QByteArray("EditPaste1") << QString() << QByteArray("ActionToolBar1")
                            << QString();
    QTest::newRow("empty") << QByteArray() << QString() << QByteArray() << QString();
    // Any component may be named as a bar; only an action serves an item.
    QTest::newRow("component of another kind")
        << QByteArray("Form1.ImageList1") << QString() << QByteArray("Form1.EditCopy1") << "EditCopy1";
}

void tst_LayoutStream::resolvesReferences()
{
    QFETCH(QByteArray, reference);
    QFETCH(QString, action);
    QFETCH(QByteArray, barReference);
    QFETCH(QString, bar);
    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    LayoutReader::read(withProperties(StreamBytes()
                                          .name("ActionBars")
                                          .collection()
                                          .item()
                                          .name("Items")
                                          .collection()
                                          .item()
                                          .name("Action")
                                          .ident(reference)
                                          .end()
                                          .end()
                                          .name("ActionBar")
                                          .ident(barReference)
                                          .end()
                                          .end()
                                          .data),
                       record, &window);
    ActionClientItem *item = record.actionBars.at(0)->items().at(0);
    // The comparison uses object names, and an empty name stands for no resolved object.
    QCOMPARE(item->action() ? item->action()->objectName() : QString(), action);
    QObject *entryBar = record.actionBars.at(0)->actionBar();
    QCOMPARE(entryBar ? entryBar->objectName() : QString(), bar);
}

// Each row's stream is written on a few lines, as it reads.
// clang-format off
void tst_LayoutStream::rejectsDamagedStreams_data()
{
    QTest::addColumn<QByteArray>("data");

    // A good fixture one byte short must already fail, so the reader needs the stream's final
    // byte.
    const QByteArray good = LayoutFixtures::firstSession(false);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text file") << QByteArray("Shopping list\r\nmilk\r\n");
    QTest::newRow("signature only") << QByteArray("TPF0");
    QTest::newRow("cut before the last byte") << good.left(good.size() - 1);
    // Every row names something the reader cannot take: a wrong kind for a property, a value
    // outside its allowed set, a second component, a path in FileName, a mismatched or empty
    // component name, or a length larger than the data holds.
    QTest::newRow("unknown property") << withProperties(StreamBytes().name("Colour").int8(1).data);
    QTest::newRow("integer where text belongs") << withProperties(StreamBytes().name("FileName").int8(1).data);
    QTest::newRow("boolean as integer") << withProperties(StreamBytes().name("ActionBars.ShowHints").int8(1).data);
    QTest::newRow("unregistered style") << withProperties(StreamBytes().name("StyleName").string("Flat").data);
    QTest::newRow("unknown enumeration value")
        << withProperties(StreamBytes().name("ActionBars").collection().item()
                              .name("GlyphLayout").ident("blGlyphAbove").end().end().data);
    QTest::newRow("unknown set member")
        << withProperties(StreamBytes().name("ActionBars").collection().item()
                              .name("ChangesAllowed").raw({0x0b}).name("caMove").name("caZap").name("")
                              .end().end().data);
    QTest::newRow("shortcut out of range")
        << withProperties(StreamBytes().name("ActionBars").collection().item()
                              .name("Items").collection().item().name("ShortCut").int32(70000).end().end()
                              .end().end().data);
    QTest::newRow("64-bit integer") << withProperties(StreamBytes().name("Left").raw({0x13, 1, 0, 0, 0, 0, 0, 0, 0}).data);
    QTest::newRow("child component")
        << StreamBytes().header().end().name("TAction").name("Action9").end().end().end().data;
    QTest::newRow("file name with a directory")
        << withProperties(StreamBytes().name("FileName").string("../notes.txt").data);
    QTest::newRow("name of another component")
        << StreamBytes().raw("TPF0").name("TActionManager").name("FileOpen1").end().end().data;
    QTest::newRow("empty name") << StreamBytes().raw("TPF0").name("TActionManager").name("").end().end().data;
    QTest::newRow("huge long string length")
        << withProperties(StreamBytes().name("FileName").raw({0x0c, 0xff, 0xff, 0xff, 0x7f}).raw("1.txt").data);
    QTest::newRow("huge wide string length")
        << withProperties(StreamBytes().name("FileName").raw({0x12, 0xff, 0xff, 0xff, 0xff}).data);
    QTest::newRow("huge UTF-8 length")
        << withProperties(StreamBytes().name("StyleName").raw({0x14, 0x00, 0x00, 0x00, 0x80}).data);

    // Deep nesting, very many items, endless integers and an oversized stream must each end in
    // StreamError rather than run on unchecked.
    StreamBytes deep;
    deep.header().name("ActionBars").collection().item();
    for (int i = 0; i < 5000; ++i)
        deep.name("Items").collection().item();
    QTest::newRow("collections nested without end") << deep.data;

    StreamBytes many;
    many.header().name("ActionBars").collection().item().name("Items").collection();
    for (int i = 0; i < 20000; ++i)
        many.item().end();
    many.end().end().end().end().end();
    QTest::newRow("twenty thousand items") << many.data;

    StreamBytes endless;
    endless.header().name("ActionBars").collection();
    for (int i = 0; i < 100000; ++i)
        endless.int8(0);
    QTest::newRow("integers without item start") << endless.data;

    // The good stream padded by maxSize zero bytes is bigger than the reader allows, even though
    // its start is valid.
    QTest::newRow("larger than any layout") << good + QByteArray(LayoutReader::maxSize, '\0');
}
// clang-format on

void tst_LayoutStream::rejectsDamagedStreams()
{
    // Each damaged stream is read over the stored record and must throw StreamError.
    QFETCH(QByteArray, data);
    RecordingWindow window;
    LayoutRecord record;
    LayoutFixtures::storedRecord(record, window);
    QVERIFY_THROWS_EXCEPTION(StreamError, LayoutReader::read(data, record, &window));
}

// Every file in data/regressions must satisfy LayoutFixtures::holdsUp against the stored record
// and window.
void tst_LayoutStream::survivesTheFuzzersFindings()
{
    RecordingWindow window;
    LayoutRecord stored;
    LayoutFixtures::storedRecord(stored, window);
    const QDir cases(QFINDTESTDATA("data/regressions"));
    const QStringList names = cases.entryList(QDir::Files);
    // An empty or missing directory fails the test instead of passing with nothing checked.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile file(cases.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file name is printed when a case fails.
        QVERIFY2(LayoutFixtures::holdsUp(file.readAll(), stored, window), qPrintable(name));
    }
}

QTEST_MAIN(tst_LayoutStream)
#include "tst_layoutstream.moc"
