// Opens one document in the real main window, as File > Open does, and
// measures what the user waits for; the floor is a bare QTextEdit given the
// same text by setPlainText (plain text files) or the same document.
//
//   bigdocs_bench editor|floor FILE
//
// Prints: open (ms until the document is shown), layout (ms until it is laid
// out to the end), longest wait (the longest time the event loop did not
// run after the document was shown), typed key cost at the top and at the
// end (median ms of one key press and its repaint), and peak memory (MB).
// A wait longer than a minute ends the run with "hung".
#include "commands/FileActions.h"
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "framework/QtDialogs.h"
#include "framework/TOpenDialog.h"
#include "mainwindow/TForm1.h"
#include "richtext/DocumentFile.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<qint64> heartbeat{0};
QElapsedTimer clock_;

// Ends the run when the event loop has not run for a minute.
void watch()
{
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (clock_.elapsed() - heartbeat.load() > 60000) {
                std::printf("hung: the event loop did not run for a minute\n");
                std::fflush(stdout);
                _exit(3);
            }
        }
    }).detach();
}

struct ChosenFile : QtDialogs
{
    QString path;
    std::optional<QString> chooseFile(const FileRequest &) override { return path; }
};

// Runs the event loop until `done` holds, and returns the longest gap
// between two turns of the loop.
qint64 longestWait(const std::function<bool()> &done)
{
    qint64 longest = 0;
    qint64 last = clock_.elapsed();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock_.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        heartbeat = now;
        if (done())
            loop.quit();
    });
    tick.start(1);
    loop.exec();
    return longest;
}

void settle(qint64 ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        heartbeat = clock_.elapsed();
    }
}

// Median time of one typed key and the repaint it causes.
double keyCost(QTextEdit *edit, bool atEnd)
{
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        edit->moveCursor(atEnd ? QTextCursor::End : QTextCursor::Start);
        settle(30);
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(edit, &release);
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool laidOut(const QTextDocument *doc)
{
    return doc->lastBlock().layout()->lineCount() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s editor|floor FILE\n", argv[0]);
        return 2;
    }
    const bool floor = QByteArray(argv[1]) == "floor";
    const QString path = QString::fromLocal8Bit(argv[2]);
    clock_.start();
    watch();

    TForm1 form;
    QTextEdit bare;
    QTextEdit *edit = floor ? &bare : static_cast<QTextEdit *>(form.RichEdit1);
    QWidget *window = floor ? static_cast<QWidget *>(&bare) : &form;
    window->resize(800, 600);
    window->show();
    settle(300);
    const double emptyTop = keyCost(edit, false);
    edit->clear();
    edit->document()->clearUndoRedoStacks();
    settle(100);

    ChosenFile dialogs;
    dialogs.path = path;
    Dialogs::setCurrent(&dialogs);
    QElapsedTimer t;
    t.start();
    if (floor) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray data = file.readAll();
        if (data.startsWith("{\\rtf")) {
            auto *doc = new QTextDocument(&bare);
            doc->setDefaultFont(bare.document()->defaultFont());
            richtext::loadDocumentFile(path, *doc, QTextCharFormat());
            bare.setDocument(doc);
        } else {
            bare.setPlainText(QString::fromUtf8(data));
        }
    } else {
        form.FileOpen1->execute();
    }
    const qint64 open = t.elapsed();
    heartbeat = clock_.elapsed();
    const qint64 wait = longestWait([&] { return laidOut(edit->document()); });
    const qint64 layout = t.elapsed();
    const double top = keyCost(edit, false);
    const double end = keyCost(edit, true);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("open %lld ms, layout %lld ms, longest wait %lld ms, key: empty %.1f top %.1f end %.1f ms, "
                "peak %ld MB\n",
                open, layout, wait, emptyTop, top, end, usage.ru_maxrss / 1024);
    std::fflush(stdout);
    _exit(0);
}
