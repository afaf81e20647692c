/*
 * Checks the layout reader against arbitrary bytes. Input that fails with a StreamError is
 * accepted. Anything that does read must write, read back without error, and write again to the
 * same bytes, or the process prints why and aborts. An offscreen application, a recording window
 * and a stored layout record are built on the first run and kept for every later run.
 */
#include "LayoutCheck.h"

#include "RecordingWindow.h"

#include "framework/TImageList.h"
#include "layoutstore/LayoutReader.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/LayoutWriter.h"
#include "layoutstore/StreamError.h"
#include "mainwindow/TForm1Design.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

struct Setting
{
    Setting()
    {
        // Set before the QApplication exists, so that no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QApplication(argc, argv);
        window = new RecordingWindow();
        stored.name = QStringLiteral("ActionManager1");
        stored.fileName = QStringLiteral("1.txt");
        stored.styleName = QStringLiteral("XP Style");
        stored.images = window->component<TImageList>("ImageList1");
        TForm1Design::storedLayout().build(stored.actionBars, *window);
    }

    // QApplication requires argc and argv to stay valid for its lifetime, so they live here beside
    // it.
    int argc = 1;
    char name[5] = "fuzz";
    char *argv[2] = {name, nullptr};
    QApplication *application;
    RecordingWindow *window;
    LayoutRecord stored;
};

} // namespace

void LayoutCheck::run(const QByteArray &data)
{
    static Setting setting;
    // Each input reads into its own copy, so no run changes the stored record that the next run
    // starts from.
    LayoutRecord record = setting.stored;
    try {
        LayoutReader::read(data, record, setting.window);
    } catch (const StreamError &) {
        return;
    }
    const QByteArray written = LayoutWriter::write(record);
    LayoutRecord again = record;
    try {
        LayoutReader::read(written, again, setting.window);
    } catch (const StreamError &error) {
        std::fprintf(stderr, "written layout does not read back: %s\n", error.what());
        std::abort();
    }
    // Comparing the two writes checks that a single round trip already reaches a stable form.
    if (LayoutWriter::write(again) != written) {
        std::fprintf(stderr, "written layout reads back different\n");
        std::abort();
    }
}
