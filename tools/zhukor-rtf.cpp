// zhukor-rtf --to text|rtf|html FILE

#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fputs("usage: zhukor-rtf --to text|rtf|html FILE\n", stderr);
    return 2;
}

bool writeOut(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
           && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--to") != 0)
        return usage();
    const QByteArray format = argv[2];
    if (format != "text" && format != "rtf" && format != "html")
        return usage();

    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    if (const auto error = richtext::loadDocumentFile(QString::fromLocal8Bit(argv[3]), doc,
                                                      QTextCharFormat())) {
        std::fprintf(stderr, "%s\n", error->toLocal8Bit().constData());
        return 1;
    }
    QByteArray out;
    if (format == "text") {
        out = doc.toPlainText().toUtf8();
        out += '\n';
    } else if (format == "rtf") {
        out = richtext::writeRtf(doc);
    } else {
        out = doc.toHtml().toUtf8();
    }
    return writeOut(out) ? 0 : 1;
}
