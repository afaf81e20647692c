// What the user waits for with a large document in the real main window,
// each key against the same key in an empty document in the same process:
//
//   bigdocs_bench read FILE    reading alone, without a window (the floor
//                              of opening)
//   bigdocs_bench open FILE [--page-down] [--one-key]
//                              first screen after Open, laying out to the
//                              end, a typed key, a Backspace and a pasted
//                              line at the top, middle and end, Page Down
//                              through the whole document, peak memory
//   bigdocs_bench ctrl-end FILE
//                              Ctrl+End right after Open
//   bigdocs_bench paste COUNT  COUNT letters without a break pasted into
//                              the empty window
//   bigdocs_bench keys FILE COUNT [--window] [--paste]
//                              COUNT typed keys and Backspaces (or pasted
//                              lines) in the middle after Open, for a
//                              profiler
//
// A key's time is the median of several, from the key press to the end of
// the repaint and of the events it posted: once with the whole view
// painted again, once with what the window paints for the key on its own
// (", window's repaint"). A "longest wait" is the longest
// time the window's event loop did not run. Each line printed is
// "what: value unit", a key's with its ratio to the empty document's. A
// run whose event loop stops for two minutes ends with "hung".
#include "commands/FileActions.h"
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "framework/QtDialogs.h"
#include "mainwindow/TForm1.h"
#include "richtext/DocumentFile.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 hangLimit = 120000;
// Waits that end the measure without ending the run.
constexpr qint64 layoutLimit = 600000;
constexpr qint64 pageDownLimit = 600000;

std::atomic<qint64> heartbeat{0};
std::atomic<const char *> phase{"starting"};
QElapsedTimer clock_;

void beat()
{
    heartbeat = clock_.elapsed();
}

// Ends the run when no event loop has run for two minutes.
void watch()
{
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (clock_.elapsed() - heartbeat.load() > hangLimit) {
                std::printf("hung: the event loop did not run for %lld s (%s)\n", hangLimit / 1000,
                            phase.load());
                std::fflush(stdout);
                _exit(3);
            }
        }
    }).detach();
}

void print(const char *what, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", what, value, unit);
    std::fflush(stdout);
}

struct ChosenFile : QtDialogs
{
    QString path;
    std::optional<QString> chooseFile(const FileRequest &) override { return path; }
};

// Runs the event loop until `done` holds or `limit` ms passed, and returns
// the longest gap between two turns of the loop; `finished` tells which.
qint64 longestWait(const std::function<bool()> &done, qint64 limit, bool *finished = nullptr)
{
    qint64 longest = 0;
    const qint64 start = clock_.elapsed();
    qint64 last = start;
    bool ended = false;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock_.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        beat();
        ended = done();
        if (ended || now - start > limit)
            loop.quit();
    });
    tick.start(1);
    loop.exec();
    if (finished)
        *finished = ended;
    return longest;
}

void settle(qint64 ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        beat();
    }
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    beat();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// How a key's time ends. `Full`: with the whole view painted again, the
// most a key can cost. `Window`: with what the window itself paints for it,
// the areas the layout reported changed, delivered by the event loop.
enum class Repaint { Full, Window };

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    int count = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget *m_widget;
};

// A key and what the window does for it before it waits again: the
// repaint and the events the key posted.
double keyCost(QTextEdit *edit, Repaint repaint, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
               const QString &text = {})
{
    PaintCounter paints(edit->viewport());
    const double ms = elapsedMs([&] {
        press(edit, key, modifiers, text);
        if (repaint == Repaint::Full)
            edit->viewport()->repaint();
        QCoreApplication::processEvents();
    });
    if (paints.count == 0) {
        std::printf("%s: the key was not painted\n", phase.load());
        std::exit(1);
    }
    return ms;
}

void placeCaret(QTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
    settle(30);
}

int endOf(const QTextEdit *edit)
{
    return edit->document()->characterCount() - 1;
}

const QString pastedLine = QStringLiteral("A line pasted from elsewhere, some sixty characters long.\n");

struct Keys
{
    double typed = 0;
    double backspace = 0;
    double paste = 0;
};

// Each typed letter is taken back by the Backspace measured after it, each
// pasted line by Undo, so that every run meets the same document.
Keys keyCosts(QTextEdit *edit, Repaint repaint, int position, int runs, bool withPaste)
{
    std::vector<double> typed;
    std::vector<double> backspace;
    std::vector<double> paste;
    for (int i = 0; i < runs; ++i) {
        placeCaret(edit, position);
        typed.push_back(keyCost(edit, repaint, Qt::Key_X, {}, QStringLiteral("x")));
        settle(30);
        backspace.push_back(keyCost(edit, repaint, Qt::Key_Backspace));
    }
    if (!withPaste)
        return {median(typed), median(backspace), 0};
    QGuiApplication::clipboard()->setText(pastedLine);
    for (int i = 0; i < (runs + 1) / 2; ++i) {
        placeCaret(edit, position);
        const int length = endOf(edit);
        paste.push_back(keyCost(edit, repaint, Qt::Key_V, Qt::ControlModifier));
        if (endOf(edit) != length + int(pastedLine.size())) {
            std::printf("paste: Ctrl+V did not paste the line\n");
            std::exit(1);
        }
        settle(30);
        edit->document()->undo();
        settle(30);
    }
    return {median(typed), median(backspace), median(paste)};
}

// The keys measured both ways.
struct BothKeys
{
    Keys full;
    Keys window;
};

BothKeys bothKeyCosts(QTextEdit *edit, int position, int runs, bool withPaste)
{
    BothKeys keys;
    keys.full = keyCosts(edit, Repaint::Full, position, runs, withPaste);
    keys.window = keyCosts(edit, Repaint::Window, position, runs, withPaste);
    return keys;
}

void printKeys(const char *where, const Keys &keys, const Keys &empty, bool withPaste)
{
    std::printf("key %s: typed %.1f ms (%.1fx), Backspace %.1f ms (%.1fx)", where, keys.typed,
                keys.typed / empty.typed, keys.backspace, keys.backspace / empty.backspace);
    if (withPaste)
        std::printf(", paste %.1f ms (%.1fx)", keys.paste, keys.paste / empty.paste);
    std::printf("\n");
    std::fflush(stdout);
}

// "key WHERE" with the whole view painted again, "key WHERE, window's
// repaint" with what the window paints for it.
void printKeys(const std::string &where, const BothKeys &keys, const BothKeys &empty, bool withPaste)
{
    printKeys(where.c_str(), keys.full, empty.full, withPaste);
    printKeys((where + ", window's repaint").c_str(), keys.window, empty.window, withPaste);
}

bool laidOut(const QTextDocument *doc)
{
    return doc->lastBlock().layout()->lineCount() > 0;
}

void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    print("peak memory", double(usage.ru_maxrss) / 1024, "MB");
}

class Bench
{
public:
    Bench()
    {
        m_form.resize(800, 600);
        m_form.show();
        QApplication::setActiveWindow(&m_form);
        m_form.RichEdit1->setFocus();
        settle(300);
    }

    TRichEdit *edit() const { return m_form.RichEdit1; }

    BothKeys emptyKeys(int runs, bool withPaste)
    {
        phase = "keys in the empty document";
        const BothKeys keys = bothKeyCosts(edit(), 0, runs, withPaste);
        edit()->document()->clearUndoRedoStacks();
        return keys;
    }

    // File > Open up to the first screen painted.
    void open(const QString &path)
    {
        phase = "opening";
        m_dialogs.path = path;
        Dialogs::setCurrent(&m_dialogs);
        print("first screen", elapsedMs([&] {
                  m_form.FileOpen1->execute();
                  edit()->viewport()->repaint();
              }),
              "ms");
    }

    void layOut()
    {
        phase = "laying out";
        QElapsedTimer t;
        t.start();
        bool finished = false;
        const qint64 wait = longestWait([&] { return laidOut(edit()->document()); }, layoutLimit, &finished);
        if (finished)
            print("laid out", double(t.elapsed()), "ms");
        else
            std::printf("laid out: not after %lld s\n", layoutLimit / 1000);
        print("longest wait while laying out", double(wait), "ms");
    }

    void pageDown()
    {
        phase = "Page Down";
        placeCaret(edit(), 0);
        QElapsedTimer t;
        t.start();
        int pages = 0;
        int last = -1;
        bool finished = false;
        const qint64 wait = longestWait(
            [&] {
                const int position = edit()->textCursor().position();
                if (position == endOf(edit()) || position == last)
                    return true;
                last = position;
                press(edit(), Qt::Key_PageDown);
                ++pages;
                return false;
            },
            pageDownLimit, &finished);
        std::printf("Page Down to the end: %d pages in %.1f s%s, longest wait %lld ms\n", pages,
                    double(t.elapsed()) / 1000, finished ? "" : " (stopped before the end)", wait);
        std::fflush(stdout);
    }

private:
    TForm1 m_form;
    ChosenFile m_dialogs;
};

int read(const QString &path)
{
    QTextDocument doc;
    QTextCharFormat plain;
    std::optional<QString> error;
    print("read", elapsedMs([&] { error = richtext::loadDocumentFile(path, doc, plain); }), "ms");
    return error ? 1 : 0;
}

int middleOf(const QTextEdit *edit)
{
    const QTextDocument *doc = edit->document();
    // In a document of one or two paragraphs, the middle of the text.
    if (doc->blockCount() < 3)
        return doc->characterCount() / 2;
    return doc->findBlockByNumber(doc->blockCount() / 2).position();
}

int open(const QString &path, bool pageDown, bool oneKey)
{
    Bench bench;
    const int runs = oneKey ? 3 : 9;
    const bool withPaste = !oneKey;
    const BothKeys empty = bench.emptyKeys(runs, withPaste);
    bench.open(path);
    bench.layOut();
    phase = "keys in the document";
    TRichEdit *edit = bench.edit();
    if (oneKey) {
        // In a table, the middle block is in one of its cells.
        printKeys("in the middle", bothKeyCosts(edit, middleOf(edit), runs, false), empty, false);
    } else {
        printKeys("at the top", bothKeyCosts(edit, 0, runs, withPaste), empty, withPaste);
        printKeys("in the middle", bothKeyCosts(edit, middleOf(edit), runs, withPaste), empty, withPaste);
        printKeys("at the end", bothKeyCosts(edit, endOf(edit), runs, withPaste), empty, withPaste);
    }
    if (pageDown)
        bench.pageDown();
    printPeakMemory();
    return 0;
}

int ctrlEnd(const QString &path)
{
    Bench bench;
    bench.open(path);
    phase = "Ctrl+End";
    TRichEdit *edit = bench.edit();
    print("Ctrl+End after Open", keyCost(edit, Repaint::Full, Qt::Key_End, Qt::ControlModifier), "ms");
    if (edit->textCursor().position() != endOf(edit))
        std::printf("Ctrl+End: the caret is not at the end\n");
    else if (!edit->viewport()->rect().intersects(edit->cursorRect()))
        std::printf("Ctrl+End: the caret at the end is not shown\n");
    printPeakMemory();
    return 0;
}

int paste(int count)
{
    Bench bench;
    const BothKeys empty = bench.emptyKeys(3, false);
    QString text(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        text[i] = QChar(u'a' + i % 26);
    QGuiApplication::clipboard()->setText(text);
    phase = "pasting";
    TRichEdit *edit = bench.edit();
    print("pasted and shown", keyCost(edit, Repaint::Full, Qt::Key_V, Qt::ControlModifier), "ms");
    std::printf("characters in the document: %d\n", endOf(edit));
    bench.layOut();
    phase = "keys in the document";
    printKeys("in the middle", bothKeyCosts(edit, middleOf(edit), 3, false), empty, false);
    printPeakMemory();
    return 0;
}

int keys(const QString &path, int count, Repaint repaint, bool paste)
{
    Bench bench;
    bench.open(path);
    bench.layOut();
    phase = "keys in the document";
    TRichEdit *edit = bench.edit();
    placeCaret(edit, middleOf(edit));
    QGuiApplication::clipboard()->setText(pastedLine);
    for (int i = 0; i < count; ++i) {
        if (paste) {
            keyCost(edit, repaint, Qt::Key_V, Qt::ControlModifier);
            edit->document()->undo();
            QCoreApplication::processEvents();
        } else {
            keyCost(edit, repaint, Qt::Key_X, {}, QStringLiteral("x"));
            keyCost(edit, repaint, Qt::Key_Backspace);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    // The application object keeps no arguments of its own.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s read|open|ctrl-end FILE [--page-down] [--one-key] | paste COUNT"
                     " | keys FILE COUNT [--window] [--paste]\n",
                     argv[0]);
        return 2;
    }
    clock_.start();
    beat();
    // Nested loops (the wait while a file is read) count as well.
    QTimer beats;
    QObject::connect(&beats, &QTimer::timeout, &beat);
    beats.start(100);
    watch();
    const QString &mode = args[0];
    int result = 2;
    if (mode == u"read")
        result = read(args[1]);
    else if (mode == u"open")
        result = open(args[1], args.contains(u"--page-down"_qs), args.contains(u"--one-key"_qs));
    else if (mode == u"ctrl-end")
        result = ctrlEnd(args[1]);
    else if (mode == u"paste")
        result = paste(args[1].toInt());
    else if (mode == u"keys" && args.size() > 2)
        result =
            keys(args[1], args[2].toInt(), args.contains(u"--window"_qs) ? Repaint::Window : Repaint::Full,
                 args.contains(u"--paste"_qs));
    std::fflush(stdout);
    _exit(result);
}
