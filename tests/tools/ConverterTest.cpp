#include "richtext/DocumentIO.h"
#include "richtext/DocumentText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

const QByteArray sample = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                          "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00);}}\\listid1}}"
                          "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                          "\\pard Plain {\\b bold} \\u1046?\\'e9\\par\\pard\\ls1 one\\par two\\par}";
const QString sampleText = u"Plain bold Жé\n1)\tone\n2)\ttwo"_qs;

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run convert(const QStringList &args)
{
    QProcess process;
    // Without a runtime folder Qt warns on standard error.
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZHUKOR_RTF), args);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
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
    QTest::newRow("unknown format") << QStringList{u"--to"_qs, u"pdf"_qs, sampleFile} << 2
                                    << u"unknown format pdf"_qs;
    QTest::newRow("format missing") << QStringList{sampleFile, u"--to"_qs} << 2 << u"missing value"_qs;
    QTest::newRow("output missing") << QStringList{sampleFile, u"-o"_qs} << 2 << u"missing value"_qs;
    QTest::newRow("two inputs to rtf")
        << QStringList{u"--to"_qs, u"rtf"_qs, sampleFile, sampleFile} << 2 << u"one input file"_qs;
    QTest::newRow("missing input") << QStringList{u"no such file"_qs} << 1 << u"Cannot open file"_qs;
    QTest::newRow("folder as output")
        << QStringList{u"-o"_qs, u"/"_qs, sampleFile} << 1 << u"cannot write"_qs;
}

void ConverterTest::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    args.replaceInStrings(u"SAMPLE"_qs, m_sample);
    const Run run = convert(args);
    QCOMPARE(run.exitCode, exitCode);
    if (message.endsWith(u'+')) {
        QVERIFY2(run.out.startsWith(message.chopped(1).toUtf8()), run.out.constData());
        QVERIFY(run.err.isEmpty());
    } else {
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
    QCOMPARE(richtext::documentText(doc), sampleText);
}

void ConverterTest::severalInputsAndPlainText()
{
    const QString plain = m_dir.filePath(u"plain.txt"_qs);
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{not rtf} caf\xc3\xa9\r\nline two");
    f.close();
    const Run run = convert({m_sample, plain});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), sampleText + u"\n{not rtf} café\nline two\n"_qs);
}

void ConverterTest::outputFile()
{
    const QString target = m_dir.filePath(u"out.rtf"_qs);
    const Run run = convert({u"--to=rtf"_qs, u"-o"_qs, target, m_sample});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(richtext::readRtf(f.readAll(), doc));
    QCOMPARE(richtext::documentText(doc), sampleText);
}

QTEST_MAIN(ConverterTest)
#include "ConverterTest.moc"
