/*
 * Runs the built zhukor-rtf converter as a child process and checks its exit codes, messages and
 * output. initTestCase writes one RTF sample into a temporary folder that the tests share; the
 * sample holds bold text, a Unicode escape, an 8-bit escape and a numbered list, and sampleText is
 * the plain text expected from it. convert() starts the program with a private runtime folder and
 * can run code in the child before the program starts. Tests read the output back through the
 * editor's RTF reader, QTextDocument or the poppler tools. SaveTargets supplies refused output
 * kinds and folder snapshots, which are compared before and after a run to show nothing changed.
 */
#include "richtext/DocumentIO.h"
#include "richtext/DocumentText.h"

#include "SaveTargets.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray sample = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                          "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00);}}\\listid1}}"
                          "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                          "\\pard Plain {\\b bold} \\u1046?\\'e9\\par\\pard\\ls1 one\\par two\\par}";
// The two list items read back with their markers "1)" and "2)" followed by a tab.
const QString sampleText = u"Plain bold Жé\n1)\tone\n2)\ttwo"_qs;

struct Run
{
    // Stays -1 when the program does not finish normally within the wait, so a hang or crash fails
    // every exit code comparison.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// `inChild` runs in the converter's process before it starts.
Run convert(const QStringList &args, const std::function<void()> &inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    // Without a runtime folder Qt warns on standard error.
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZHUKOR_RTF), args);
    Run run;
    // Waits up to a minute; on timeout or a crash the default Run is returned, with no output
    // read.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Without root's rights: root writes any file.
void dropRoot()
{
    const passwd *nobody = ::getpwnam("nobody");
    // Each step runs only if the one before it succeeded: groups are cleared and the group set
    // while the process still has root's rights, and the user is changed last, since afterwards it
    // could no longer change its groups. A process not running as root, or a system without
    // "nobody", keeps its rights.
    if (::geteuid() == 0 && nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0)
        (void)::setuid(nobody->pw_uid);
}

} // namespace

class ConverterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usage_data();
    void usage();
    void formatsReadBack_data();
    void formatsReadBack();
    void severalInputsAndPlainText();
    void outputFile();
    void outputRefused_data();
    void outputRefused();
    void outputKeepsLinkOwnerAndMode();
    void failedOutputKeepsTheOldFile();
    void markdownOfAWideTable();
    void pdf_data();
    void pdf();

private:
    QTemporaryDir m_dir;
    QString m_sample;
};

void ConverterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sample = m_dir.filePath(u"sample.rtf"_qs);
    QFile f(m_sample);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(sample);
}

void ConverterTest::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on standard error, or output when it ends with "+"
    const QString sampleFile = u"SAMPLE"_qs;
    QTest::newRow("help") << QStringList{u"--help"_qs} << 0 << u"usage: zhukor-rtf+"_qs;
    QTest::newRow("version") << QStringList{u"--version"_qs} << 0 << u"zhukor-rtf 0.+"_qs;
    QTest::newRow("nothing") << QStringList{} << 2 << u"no input file"_qs;
    QTest::newRow("unknown option") << QStringList{u"-x"_qs, sampleFile} << 2 << u"unknown option -x"_qs;
    QTest::newRow("unknown format") << QStringList{u"--to"_qs, u"docx"_qs, sampleFile} << 2
                                    << u"unknown format docx"_qs;
    QTest::newRow("format missing") << QStringList{sampleFile, u"--to"_qs} << 2 << u"missing value"_qs;
    QTest::newRow("output missing") << QStringList{sampleFile, u"-o"_qs} << 2 << u"missing value"_qs;
    QTest::newRow("two inputs to rtf")
        << QStringList{u"--to"_qs, u"rtf"_qs, sampleFile, sampleFile} << 2 << u"one input file"_qs;
    QTest::newRow("two inputs to pdf")
        << QStringList{u"--to"_qs, u"pdf"_qs, sampleFile, sampleFile} << 2 << u"one input file"_qs;
    QTest::newRow("missing input") << QStringList{u"no such file"_qs} << 1 << u"Cannot open file"_qs;
    QTest::newRow("folder as output")
        << QStringList{u"-o"_qs, u"/"_qs, sampleFile} << 1 << u"cannot write"_qs;
}

void ConverterTest::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The sample's path is only known after initTestCase, so the placeholder is replaced here.
    args.replaceInStrings(u"SAMPLE"_qs, m_sample);
    const Run run = convert(args);
    QCOMPARE(run.exitCode, exitCode);
    // A trailing "+" means the message must begin standard output, with standard error empty; for
    // example, "zhukor-rtf 0.+" needs output that starts with "zhukor-rtf 0.".
    if (message.endsWith(u'+')) {
        QVERIFY2(run.out.startsWith(message.chopped(1).toUtf8()), run.out.constData());
        QVERIFY(run.err.isEmpty());
    } else {
        // Otherwise the message may appear anywhere on standard error, and nothing may go to
        // standard output.
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }
}

void ConverterTest::formatsReadBack_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"text", "rtf", "html", "markdown", "odt"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void ConverterTest::formatsReadBack()
{
    QFETCH(QString, format);
    const Run run = convert({u"--to"_qs, format, m_sample});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QTextDocument doc;
    if (format == u"text") {
        // Text output is the document's text followed by one newline.
        QCOMPARE(QString::fromUtf8(run.out), sampleText + u'\n');
        return;
    }
    if (format == u"odt") {
        // A zip whose first entry names the type; LibreOffice opens it in the
        // interoperability check.
        QVERIFY(run.out.startsWith("PK"));
        QVERIFY(run.out.contains("mimetypeapplication/vnd.oasis.opendocument.text"));
        return;
    }
    if (format == u"rtf")
        QVERIFY(richtext::readRtf(run.out, doc));
    else if (format == u"html")
        doc.setHtml(QString::fromUtf8(run.out));
    else
        doc.setMarkdown(QString::fromUtf8(run.out));
    // Each readable format must give back the same text, list markers included.
    QCOMPARE(richtext::documentText(doc), sampleText);
}

void ConverterTest::severalInputsAndPlainText()
{
    const QString plain = m_dir.filePath(u"plain.txt"_qs);
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A file that is not RTF is read as plain text: the braces stay as text, and the CRLF becomes
    // a single paragraph break.
    f.write("{not rtf} caf\xc3\xa9\r\nline two");
    f.close();
    const Run run = convert({m_sample, plain});
    QCOMPARE(run.exitCode, 0);
    // The outputs of several inputs follow one another, each ending with its own newline.
    QCOMPARE(QString::fromUtf8(run.out), sampleText + u"\n{not rtf} café\nline two\n"_qs);
}

void ConverterTest::outputFile()
{
    const QString target = m_dir.filePath(u"out.rtf"_qs);
    const Run run = convert({u"--to=rtf"_qs, u"-o"_qs, target, m_sample});
    QCOMPARE(run.exitCode, 0);
    // With -o, nothing goes to standard output.
    QVERIFY(run.out.isEmpty());
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(richtext::readRtf(f.readAll(), doc));
    QCOMPARE(richtext::documentText(doc), sampleText);
}

void ConverterTest::outputRefused_data()
{
    // Adds rows with a target "name" in the folder and the "error" text expected for it.
    SaveTargets::addRows();
}

// -o saves as the editor does: what it cannot create or must not replace (a
// pipe, a device) is refused with the system's reason, and nothing changes.
void ConverterTest::outputRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SaveTargets targets(dir.path());
    QVERIFY(targets.isValid());
    // The device row is skipped when SaveTargets could not create a device node.
    if (name == "device" && !targets.hasDevice())
        QSKIP("only root makes a device node");
    // Where the converter can read it without root's rights.
    const QString input = dir.filePath(u"in.rtf"_qs);
    QVERIFY(QFile::copy(m_sample, input));
    // Readable by everyone, so the child still reads it after dropRoot has changed its user.
    QVERIFY(QFile::setPermissions(input, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto before = SaveTargets::snapshot(dir.path());

    const QString output = dir.filePath(name);
    // dropRoot runs in the child, so a test run as root still sees refusals for targets that root
    // could otherwise write.
    const Run run = convert({u"--to=rtf"_qs, u"-o"_qs, output, input}, dropRoot);

    QCOMPARE(run.exitCode, 1);
    // The exact message: program name, quoted path and the system's reason from the row.
    QCOMPARE(QString::fromLocal8Bit(run.err), u"zhukor-rtf: cannot write \"%1\": %2\n"_qs.arg(output, error));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

void ConverterTest::outputKeepsLinkOwnerAndMode()
{
    const QString target = m_dir.filePath(u"owned.rtf"_qs);
    const QString link = m_dir.filePath(u"owned-link.rtf"_qs);
    // Creates target with the content "old" and link as a symbolic link to it; the target's owner
    // and mode are recorded before the run.
    QVERIFY(SaveTargets::makeOwnedFile(target, link, "old"));
    const QString before = SaveTargets::ownership(target);

    const Run run = convert({u"--to=rtf"_qs, u"-o"_qs, link, m_sample});

    QCOMPARE(run.exitCode, 0);
    // The link must still point at the same target rather than be replaced by a regular file.
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QVERIFY(TestFiles::read(target).startsWith("{\\rtf"));
    QCOMPARE(SaveTargets::ownership(target), before);
}

// A write cut short (at the file size limit, as on a full disk) fails and
// leaves the old file whole.
void ConverterTest::failedOutputKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(u"out.rtf"_qs);
    QVERIFY(TestFiles::write(output, "the old document"));
    const auto before = SaveTargets::snapshot(dir.path());

    const Run run = convert({u"--to=rtf"_qs, u"-o"_qs, output, m_sample}, [] {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // process. The soft and hard limits are both 100 bytes, and the RTF written for the sample
        // is longer than that, so its write is cut short.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(run.err),
             u"zhukor-rtf: cannot write \"%1\": File too large\n"_qs.arg(output));
    // The old file is still there, with its old content.
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

// One row of 10,000 cells: as a pipe table, 484 MB of Markdown and a minute.
void ConverterTest::markdownOfAWideTable()
{
    const int cells = 10000;
    // Builds one table row: 10,000 cell boundaries 100 twips apart, then one paragraph per cell
    // reading c0 to c9999.
    QByteArray rtf = "{\\rtf1\\ansi\\trowd";
    for (int i = 1; i <= cells; ++i)
        rtf += "\\cellx" + QByteArray::number(i * 100);
    for (int i = 0; i < cells; ++i)
        rtf += "\\pard\\intbl c" + QByteArray::number(i) + "\\cell";
    rtf += "\\row}";
    const QString input = m_dir.filePath(u"wide.rtf"_qs);
    QVERIFY(TestFiles::write(input, rtf));

    const Run run = convert({u"--to=markdown"_qs, input});

    QCOMPARE(run.exitCode, 0);
    // The output must stay under twice the RTF's size; on failure the message gives the actual
    // size.
    QVERIFY2(run.out.size() < 2 * rtf.size(), QByteArray::number(run.out.size()).constData());
    // The cells come out as list items, not as a pipe table.
    QVERIFY(run.out.contains("- c0\n- c1\n"));
    QVERIFY(run.out.contains("c9999\n"));
}

void ConverterTest::pdf_data()
{
    QTest::addColumn<QByteArray>("page"); // the file's page words
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("size"); // as pdfinfo gives it: PDF pages measure whole points
    // The file gives a page of 8391 × 11906 twips; at 20 twips a point that is 419.55 × 595.3
    // points, which pdfinfo shows as 420 × 595.
    QTest::newRow("file's paper") << QByteArray(
        "\\paperw8391\\paperh11906\\margl720\\margr720\\margt720\\margb720")
                                  << u"en_US.UTF-8"_qs << u"420 x 595 pts"_qs;
    // Without paper words in the file, the paper follows the locale: Letter for the US locale and
    // A4 for the German one.
    QTest::newRow("Letter where the locale measures in inches")
        << QByteArray() << u"en_US.UTF-8"_qs << u"612 x 792 pts (letter)"_qs;
    QTest::newRow("A4 elsewhere") << QByteArray() << u"de_DE.UTF-8"_qs << u"595 x 842 pts (A4)"_qs;
}

void ConverterTest::pdf()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, locale);
    QFETCH(QString, size);
    // Skips when any of the three tools is missing.
    for (const char *tool : {"pdfinfo", "pdftotext", "pdffonts"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("needs poppler-utils");
    }
    // Enough paragraphs for several pages, and a page break.
    QByteArray rtf = "{\\rtf1\\ansi" + page + "{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 ";
    QString text;
    // Every tenth paragraph wraps, so that some are cut by a page's end.
    for (int i = 1; i <= 120; ++i) {
        const QByteArray sentence = "Paragraph " + QByteArray::number(i) + " of the sample";
        // Paragraphs 10, 20, 30 and so on repeat the sentence twelve times, joined by spaces; all
        // the others hold it once.
        const QByteArray paragraph = i % 10 ? sentence : (sentence + ' ').repeated(12).trimmed();
        rtf += paragraph + "\\par ";
        text += QString::fromLatin1(paragraph) + u'\n';
    }
    rtf += "\\page After the break\\par}";
    text += u"After the break"_qs;
    const QString input = m_dir.filePath(u"pages.rtf"_qs);
    QFile f(input);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    f.close();
    const QString output = m_dir.filePath(u"pages.pdf"_qs);
    // convert() copies this process's environment, so the child sees LC_ALL. It is cleared
    // afterwards so later tests run under the usual locale.
    qputenv("LC_ALL", locale.toLatin1());
    const Run run = convert({u"--to"_qs, u"pdf"_qs, u"-o"_qs, output, input});
    qunsetenv("LC_ALL");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    const auto tool = [](const QString &name, const QStringList &args) {
        QProcess process;
        process.start(name, args);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString info = tool(u"pdfinfo"_qs, {output});
    // pdfinfo pads the label with spaces up to the column where its value starts.
    QVERIFY2(info.contains(u"Page size:       "_qs + size), qPrintable(info));
    // The number after "Pages:" up to the end of that line; a missing or unreadable number gives 0
    // and fails the check.
    const int pages = info.section(u"Pages:"_qs, 1).section(u'\n', 0, 0).trimmed().toInt();
    QVERIFY2(pages >= 3, qPrintable(info));
    // The same text, the break's paragraph alone on the last page: the pages
    // read back with the converter's own compression level in place.
    const QString shown = tool(u"pdftotext"_qs, {output, u"-"_qs});
    const auto words = [](const QString &s) { return s.simplified(); };
    // pdftotext separates pages with form feeds; comparing text with whitespace simplified ignores
    // where lines wrap.
    QCOMPARE(words(shown.split(u'\f').join(u' ')), words(text));
    // The last non-empty page must hold only the paragraph after the page break.
    QCOMPARE(shown.split(u'\f', Qt::SkipEmptyParts).last().trimmed(), u"After the break"_qs);
    // Every font is embedded.
    const QStringList fonts = tool(u"pdffonts"_qs, {output}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.simplified().section(u' ', -5, -5) == u"yes"_qs, qPrintable(font));
}

QTEST_MAIN(ConverterTest)
#include "ConverterTest.moc"
