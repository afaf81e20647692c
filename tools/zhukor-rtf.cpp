// zhukor-rtf: converts RTF and plain-text files with the editor's own reader
// and writers. Exit status: 0 done, 1 a file could not be read or written,
// 2 wrong usage.

#include "files/SafeSave.h"
#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"
#include "richtext/DocumentMarkdown.h"
#include "richtext/DocumentText.h"
#include "richtext/PageSetup.h"
#include "richtext/PdfExport.h"
#include "textlayout/DocumentLayout.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <cstdio>
#include <memory>

namespace {

// Printed to standard output for --help.
const char usageText[] = "usage: zhukor-rtf [--to FORMAT] [-o FILE] FILE...\n"
                         "Reads each FILE as the editor's Open does (RTF, otherwise plain text) and\n"
                         "writes it in FORMAT to standard output or to FILE given with -o.\n"
                         "\n"
                         "  --to FORMAT  text (the default), rtf, html, odt, markdown or pdf\n"
                         "  -o FILE      write to FILE instead of standard output\n"
                         "  --help       show this help\n"
                         "  --version    show the version\n"
                         "\n"
                         "Several files are written one after the other; rtf, odt and pdf hold\n"
                         "one document and take one file. A PDF has the file's paper size and\n"
                         "margins (the locale's A4 or Letter when it gives none) and embeds its\n"
                         "fonts; its pages hold the lines as the editor lays them out.\n"
                         "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

// Writes the message and detail to standard error, then a hint, and returns the exit status 2 so
// that main can return it directly.
int usageError(const char *message, const QString &detail = QString())
{
    std::fprintf(stderr, "zhukor-rtf: %s%s\n", message, detail.toLocal8Bit().constData());
    std::fputs("Try 'zhukor-rtf --help'.\n", stderr);
    return 2;
}

// The document on the pages its file gives, as the editor lays it out: in
// the program's own layout unless it holds frames that the editor leaves to
// Qt's.
QByteArray toPdf(QTextDocument &doc)
{
    // The document takes the layout as its own; otherwise Qt's default layout stays in place.
    if (DocumentLayout::suits(&doc))
        doc.setDocumentLayout(new DocumentLayout(&doc));
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    // An empty array means the export failed; main reports this for PDF.
    return richtext::PdfExport::write(doc, richtext::PageSetup::of(doc), buffer) ? pdf : QByteArray();
}

QByteArray convert(QTextDocument &doc, const QString &format)
{
    if (format == u"text") {
        QByteArray out = richtext::documentText(doc).toUtf8();
        out += '\n';
        return out;
    }
    if (format == u"rtf")
        return richtext::writeRtf(doc);
    if (format == u"html")
        return doc.toHtml().toUtf8();
    if (format == u"markdown")
        return richtext::documentMarkdown(doc).toUtf8();
    if (format == u"pdf")
        return toPdf(doc);
    // Any format that reaches this point is odt, since main has already rejected unknown formats.
    QByteArray odt;
    QBuffer buffer(&odt);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    return writer.write(&doc) ? odt : QByteArray();
}

bool writeAll(std::FILE *stream, const QByteArray &bytes)
{
    // False on a short write or a failed flush, so that an error surfaces before main reports
    // success.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
           && std::fflush(stream) == 0;
}

// Writes the output file as the editor's Save As does: a pipe or device is
// refused, an existing file keeps its owner and mode and is replaced only
// once the new content is on the disk. Returns the exit status.
int writeOutputFile(const QString &output, const QByteArray &bytes)
{
    // SafeSave takes the content through a callback; here the bytes are ready, and the lambda
    // returns them.
    const SafeSave::Result saved = SafeSave::write(output, [&bytes] { return bytes; });
    if (saved.outcome == SafeSave::Outcome::Saved)
        return 0;
    std::fprintf(stderr, "zhukor-rtf: cannot write \"%s\": %s\n", output.toLocal8Bit().constData(),
                 saved.reason.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    QString format = QStringLiteral("text");
    QString output;
    QStringList inputs;
    bool options = true;
    // Options are recognised until "--"; after it every argument is an input, even one that starts
    // with "-".
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (options && arg == u"--help") {
            std::fputs(usageText, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (options && arg == u"--version") {
            std::printf("zhukor-rtf %s\n", ZHUKOR_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (options && arg == u"--") {
            options = false;
        } else if (options && (arg == u"--to" || arg == u"-o")) {
            // "--to" or "-o" as the last argument has no value to take.
            if (i + 1 >= args.size())
                return usageError("missing value after ", arg);
            (arg == u"--to" ? format : output) = args.at(++i);
        } else if (options && arg.startsWith(u"--to=")) {
            // "--to=rtf" gives "rtf"; only --to has this form, and "-o=x" counts as an unknown
            // option.
            format = arg.mid(5);
        } else if (options && arg.startsWith(u'-') && arg.size() > 1) {
            return usageError("unknown option ", arg);
        } else {
            inputs.append(arg);
        }
    }
    static const QStringList formats = {u"text"_qs, u"rtf"_qs,      u"html"_qs,
                                        u"odt"_qs,  u"markdown"_qs, u"pdf"_qs};
    // Checked only after all arguments are read, so a bad format is reported before a missing
    // input.
    if (!formats.contains(format))
        return usageError("unknown format ", format);
    if (inputs.isEmpty())
        return usageError("no input file");
    // These formats each hold one whole document, so joining several would not make one valid
    // file.
    if (inputs.size() > 1 && (format == u"rtf" || format == u"odt" || format == u"pdf"))
        return usageError("this format takes one input file: ", format);
    // An empty name given after "-o" would otherwise send the output to standard output.
    if (output.isEmpty() && args.contains(u"-o"_qs))
        return usageError("empty output file name");

    // The ODT, Markdown and PDF writers ask about fonts, which takes a
    // platform; it need not be a display.
    std::unique_ptr<QGuiApplication> app;
    if (format == u"odt" || format == u"markdown" || format == u"pdf") {
        // Uses the offscreen platform unless the user chose one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    QByteArray out;
    for (const QString &input : std::as_const(inputs)) {
        QTextDocument doc;
        // No undo history is kept while the file loads.
        doc.setUndoRedoEnabled(false);
        // The first file that cannot be loaded stops the run with status 1, before anything is
        // written.
        if (const auto error = richtext::loadDocumentFile(input, doc, QTextCharFormat())) {
            std::fprintf(stderr, "zhukor-rtf: %s\n", error->toLocal8Bit().constData());
            return 1;
        }
        const QByteArray converted = convert(doc, format);
        // For odt and pdf an empty result means the writer failed; for the other formats an empty
        // result is kept as output.
        if (converted.isEmpty() && (format == u"odt" || format == u"pdf")) {
            std::fprintf(stderr, "zhukor-rtf: cannot write %s for %s\n", qPrintable(format.toUpper()),
                         input.toLocal8Bit().constData());
            return 1;
        }
        // Outputs are joined in input order and written once at the end, so a failure on a later
        // file leaves nothing written.
        out += converted;
    }

    if (output.isEmpty()) {
        if (writeAll(stdout, out))
            return 0;
        std::fputs("zhukor-rtf: cannot write to standard output\n", stderr);
        return 1;
    }
    // With -o, the output file is written through SafeSave, and its status becomes the exit
    // status.
    return writeOutputFile(output, out);
}
