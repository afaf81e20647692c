#include "editor/RichEditLines.h"
#include "editor/TRichEdit.h"
#include "framework/Exception.h"

#include "FlushLog.h"
#include "InChild.h"
#include "SaveTargets.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The message of the error `work` raised, or an empty string.
QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &error) {
        return error.message();
    }
    return QString();
}

void setMode(const QString &path, QFile::Permissions permissions)
{
    QVERIFY(QFile::setPermissions(path, permissions));
}

const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

void typeBoldThenPlain(TRichEdit &edit)
{
    QTextCursor cursor(edit.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
}

bool boldAt(const TRichEdit &edit, int position)
{
    if (position >= edit.textLength())
        return false;
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

class TestRichEditLines : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void loadShowsTheTopFirst();
    void loadKeepsTheEditorsSettings();
    void undoAfterOpen_data();
    void undoAfterOpen();
    void undoAfterOpenBringsBackTheDocument();
    void saveReadsBack();
    void saveKeepsLinkOwnerAndPermissions();
    void saveIsFlushed();
    void saveFailure_data();
    void saveFailure();
    void failedWriteKeepsOldFile();
};

enum class Entry { File, Missing, Directory, Unreadable };
Q_DECLARE_METATYPE(Entry)

void TestRichEditLines::load_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("error");

    const QByteArray rtf = "{\\rtf1\\ansi{\\b Bold} plain}";
    QTest::newRow("RTF named .txt") << "doc.txt" << Entry::File << rtf << "Bold plain" << true << "";
    QTest::newRow("plain text named .rtf")
        << "doc.rtf" << Entry::File << QByteArray("{just text}") << "{just text}" << false << "";
    QTest::newRow("CR LF line ends") << "a.txt" << Entry::File << QByteArray("a\r\nb\r\nc") << "a\nb\nc"
                                     << false << "";
    QTest::newRow("LF line ends") << "a.txt" << Entry::File << QByteArray("a\nb\nc") << "a\nb\nc" << false
                                  << "";
    QTest::newRow("CR line ends") << "a.txt" << Entry::File << QByteArray("a\rb\rc") << "a\nb\nc" << false
                                  << "";
    QTest::newRow("mixed line ends") << "a.txt" << Entry::File << QByteArray("a\r\nb\nc\rd") << "a\nb\nc\nd"
                                     << false << "";
    QTest::newRow("empty file") << "empty.rtf" << Entry::File << QByteArray() << "" << false << "";
    QTest::newRow("neither RTF nor text")
        << "image.png" << Entry::File << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "\u2030PNG\n\x1a\n"
        << false << "";
    QTest::newRow("missing file") << "missing.rtf" << Entry::Missing << QByteArray() << "keep me" << false
                                  << "Cannot open file \"%1\". No such file or directory";
    QTest::newRow("directory") << "folder.rtf" << Entry::Directory << QByteArray() << "keep me" << false
                               << "Cannot open file \"%1\". Is a directory";
    QTest::newRow("unreadable file") << "secret.rtf" << Entry::Unreadable << QByteArray("secret") << "keep me"
                                     << false << "Cannot open file \"%1\". Permission denied";
}

// Each load replaces what was there; a failure leaves it, and the limit.
void TestRichEditLines::load()
{
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setMode(dir.path(), readAndEnter | QFile::WriteOwner);
    const QString path = dir.filePath(name);
    if (entry == Entry::Directory)
        QVERIFY(QDir(dir.path()).mkdir(name));
    if (entry == Entry::File || entry == Entry::Unreadable)
        QVERIFY(TestFiles::write(path, bytes));
    if (entry == Entry::Unreadable)
        setMode(path, {});

    TRichEdit edit;
    edit.setPlainText(QStringLiteral("keep me"));
    const qsizetype defaultLimit = edit.textLimit();
    const auto load = [&] {
        const QString message = errorOf([&] { edit.lines()->loadFromFile(path); });
        return message + u'|' + edit.toPlainText();
    };
    const QString outcome = entry == Entry::Unreadable ? inUnprivilegedChild(load) : load();

    QCOMPARE(outcome, (error.isEmpty() ? error : error.arg(path)) + u'|' + text);
    if (entry == Entry::Unreadable)
        return;
    QCOMPARE(boldAt(edit, 0), bold);
    QCOMPARE(edit.textLimit(), error.isEmpty() ? RichEditLines::LoadedTextLimit : defaultLimit);
}

// A tall file: the caret is at the start, and the document is laid out from
// the top in the background instead of all at once before it is shown.
void TestRichEditLines::loadShowsTheTopFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tall.txt"));
    QVERIFY(TestFiles::write(path, QByteArray("x\n").repeated(60000)));

    TRichEdit edit;
    edit.resize(400, 300);
    edit.lines()->loadFromFile(path);

    QCOMPARE(edit.textCursor().position(), 0);
    QCOMPARE(edit.document()->blockCount(), 60001);
    QCOMPARE(edit.document()->lastBlock().layout()->lineCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(edit.document()->lastBlock().layout()->lineCount() > 0, 120000);
    // Typing goes to the top and can be undone.
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(edit.document()->firstBlock().text(), QStringLiteral("ax"));
    QVERIFY(edit.canUndo());
}

// The loaded document takes over what the editing area set on its document.
void TestRichEditLines::loadKeepsTheEditorsSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(TestFiles::write(path, "a\tb"));

    TRichEdit edit;
    QFont font(QStringLiteral("Monospace"), 17);
    edit.document()->setDefaultFont(font);
    edit.setTabStopDistance(77);
    edit.document()->setDocumentMargin(9);
    int changes = 0;
    QObject::connect(&edit, &TRichEdit::contentChanged, [&] { ++changes; });

    edit.lines()->loadFromFile(path);

    QCOMPARE(changes, 1);
    QCOMPARE(edit.document()->defaultFont(), font);
    QCOMPARE(edit.tabStopDistance(), 77.0);
    QCOMPARE(edit.document()->documentMargin(), 9.0);
    QCOMPARE(QTextCursor(edit.document()).charFormat().font().pointSize(), 17);
    // Edits of the new document are reported.
    edit.insertPlainText(QStringLiteral("z"));
    QCOMPARE(changes, 2);
}

void TestRichEditLines::undoAfterOpen_data()
{
    // Steps: "type X" inserts X at the caret, "open A" opens a file holding
    // "file A", "undo" is the Undo command, "redo" the Redo key; `texts` is
    // the text after each step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Undo brings back what the Open replaced, Redo the file")
        << QStringList{"type typed", "open A", "undo", "redo", "undo", "undo"}
        << QStringList{"typed", "file A", "typed", "file A", "typed", ""};
    QTest::newRow("edits of the opened file are undone first")
        << QStringList{"type typed", "open A", "type x", "undo", "undo", "redo", "redo"}
        << QStringList{"typed", "file A", "xfile A", "file A", "typed", "file A", "xfile A"};
    QTest::newRow("an edit after Undo ends Redo")
        << QStringList{"type typed", "open A", "undo", "type !", "redo"}
        << QStringList{"typed", "file A", "typed", "typed!", "typed!"};
    QTest::newRow("only the last Open is undone")
        << QStringList{"type typed", "open A", "open B", "undo", "undo"}
        << QStringList{"typed", "file A", "file B", "file A", "file A"};
    QTest::newRow("what was undone before the Open is not redone")
        << QStringList{"type ab", "undo", "open A", "undo", "redo", "redo"}
        << QStringList{"ab", "", "file A", "", "file A", "file A"};
}

// Open replaces the content without a question; Undo brings it back.
void TestRichEditLines::undoAfterOpen()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"A", "B"})
        QVERIFY(TestFiles::write(dir.filePath(QLatin1String(name)), QByteArray("file ") + name));

    TRichEdit edit;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        if (step.startsWith(u"type "))
            edit.insertPlainText(step.mid(5));
        else if (step.startsWith(u"open "))
            edit.lines()->loadFromFile(dir.filePath(step.mid(5)));
        else if (step == u"undo")
            edit.undoLast();
        else
            QTest::keySequence(&edit, QKeySequence(QKeySequence::Redo));
        QVERIFY2(edit.toPlainText() == texts.at(i), qPrintable(step + u" gave "_qs + edit.toPlainText()));
    }
}

// Undo shows the replaced document itself again: its changed state, its
// caret and its own history come back, and the change is reported.
void TestRichEditLines::undoAfterOpenBringsBackTheDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(TestFiles::write(path, "file"));
    TRichEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    edit.moveCursor(QTextCursor::PreviousCharacter);
    QTextDocument *typed = edit.document();
    QVERIFY(typed->isModified());
    int changes = 0;
    QObject::connect(&edit, &TRichEdit::contentChanged, [&] { ++changes; });

    edit.lines()->loadFromFile(path);
    const QPointer<QTextDocument> opened = edit.document();
    QVERIFY(edit.canUndo());
    edit.undoLast();

    QCOMPARE(edit.document(), typed);
    QCOMPARE(changes, 2);
    QVERIFY(typed->isModified());
    QCOMPARE(edit.textCursor().position(), 2);
    QVERIFY(typed->isUndoAvailable());
    // An edit ends Redo: the opened document goes.
    edit.insertPlainText(QStringLiteral("!"));
    QVERIFY(!opened);
    QCOMPARE(changes, 3);
}

void TestRichEditLines::saveReadsBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(TestFiles::write(path, "an older and longer document that must go entirely"));

    TRichEdit edit;
    typeBoldThenPlain(edit);
    const qsizetype limit = edit.textLimit();
    edit.lines()->saveToFile(path);
    QCOMPARE(edit.textLimit(), limit);

    QVERIFY(TestFiles::read(path).startsWith("{\\rtf"));
    TRichEdit reread;
    reread.lines()->loadFromFile(path);
    QCOMPARE(reread.toPlainText(), QStringLiteral("Bold plain"));
    QVERIFY(boldAt(reread, 0));
    QVERIFY(!boldAt(reread, 5));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
}

// Saving through a link replaces the file it names, which keeps its mode,
// and its owner and group when root saves over another user's file.
void TestRichEditLines::saveKeepsLinkOwnerAndPermissions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.rtf"));
    const QString link = dir.filePath(QStringLiteral("link.rtf"));
    QVERIFY(SaveTargets::makeOwnedFile(target, link, "old"));
    const QString before = SaveTargets::ownership(target);

    TRichEdit edit;
    edit.setPlainText(QStringLiteral("new"));
    edit.lines()->saveToFile(link);

    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QVERIFY(TestFiles::read(target).startsWith("{\\rtf"));
    QCOMPARE(SaveTargets::ownership(target), before);
}

// The save counts as done only once the new content is on the disk and the
// folder holds its new name: the file is flushed, then the folder after the
// rename.
void TestRichEditLines::saveIsFlushed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "the old document"));
    TRichEdit edit;
    edit.setPlainText(QStringLiteral("new"));

    const FlushLog flushes(path);
    edit.lines()->saveToFile(path);

    QVERIFY(TestFiles::read(path).startsWith("{\\rtf"));
    const QString missing = flushes.checkSaved();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestRichEditLines::saveFailure_data()
{
    SaveTargets::addRows();
}

// The create error names the full path and the system's reason, and every
// file stays as it was.
void TestRichEditLines::saveFailure()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SaveTargets targets(dir.path());
    QVERIFY(targets.isValid());
    if (name == "device" && !targets.hasDevice())
        QSKIP("only root makes a device node");
    const auto before = SaveTargets::snapshot(dir.path());

    // Relative to the current folder, to show the full path in the message.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString fullPath = QDir::current().filePath(name);
    const QString outcome = inUnprivilegedChild([&] {
        TRichEdit edit;
        edit.setPlainText(QStringLiteral("new"));
        return errorOf([&] { edit.lines()->saveToFile(name); });
    });
    QVERIFY(QDir::setCurrent(saved));

    QCOMPARE(outcome, QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, error));
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

// A write that fails half way (here at the file size limit, as on a full
// disk) must not leave a cut-off document, or none, where the old one was.
// Written through a buffer, such a failure went unnoticed and the old file
// was replaced by its first 100 bytes.
void TestRichEditLines::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "the old document"));
    const auto before = SaveTargets::snapshot(dir.path());

    const QString outcome = inChild([&] {
        TRichEdit edit;
        edit.setPlainText(QString(5000, u'x'));
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            return QStringLiteral("<no limit>");
        return errorOf([&] { edit.lines()->saveToFile(path); });
    });

    QCOMPARE(outcome, QStringLiteral("Failed to Save Stream"));
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

QTEST_MAIN(TestRichEditLines)
#include "tst_richeditlines.moc"
