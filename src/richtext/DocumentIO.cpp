#include "richtext/DocumentIO.h"

#include "richtext/CodePage.h"
#include "richtext/ReadProgress.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

namespace richtext {

namespace {

qsizetype rtfStart(QByteArrayView data)
{
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < data.size()) {
        const char c = data.at(pos);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v')
            break;
        ++pos;
    }
    return data.sliced(pos).startsWith("{\\rtf") ? pos : -1;
}

// Loading is not an edit the user can undo, and keeping every insertion for
// undo would double the work.
template <typename Build>
void replaceContent(QTextDocument &doc, Build build)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    build();
    doc.setUndoRedoEnabled(undo);
}

} // namespace

bool isRtf(QByteArrayView data)
{
    return rtfStart(data) >= 0;
}

bool readRtf(QByteArrayView data, QTextDocument &doc, ReadProgress *progress)
{
    const qsizetype start = rtfStart(data);
    if (start < 0)
        return false;
    if (progress)
        progress->setTotal(data.size() - start);
    replaceContent(doc, [&] { RtfReader(data.sliced(start), doc).read(progress); });
    return true;
}

void readPlainText(QByteArrayView data, QTextDocument &doc, const QTextCharFormat &defaultFormat,
                   ReadProgress *progress)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = utf8.decode(data);
    if (utf8.hasError()) {
        decoded.clear();
        CodePage(CodePage::forLocale(QLocale())).appendDecoded(data, decoded);
    }
    // One pass: drop NULs and turn every line end into one paragraph break.
    QChar *out = decoded.data();
    const QChar *in = out;
    const QChar *end = in + decoded.size();
    while (in < end) {
        const char16_t c = in->unicode();
        ++in;
        if (c == 0)
            continue;
        if (c == u'\r') {
            if (in < end && in->unicode() == u'\n')
                ++in;
            *out++ = QChar::ParagraphSeparator;
        } else if (c == u'\n') {
            *out++ = QChar::ParagraphSeparator;
        } else {
            *out++ = QChar(c);
        }
    }
    decoded.truncate(out - decoded.constData());
    // In pieces, so that a long text reports progress and can stop. The
    // block format is set in an edit of its own: set in the same edit as the
    // insertion, it would make a laid-out document lay out everything at once.
    constexpr qsizetype piece = 1 << 16;
    replaceContent(doc, [&] {
        QTextCursor cursor(&doc);
        cursor.setBlockCharFormat(defaultFormat);
        if (progress)
            progress->setTotal(decoded.size());
        for (qsizetype from = 0; from < decoded.size();) {
            if (progress) {
                if (progress->isCancelled())
                    return;
                progress->setDone(from);
            }
            qsizetype to = qMin(from + piece, decoded.size());
            if (to < decoded.size() && decoded.at(to - 1).isHighSurrogate())
                --to; // a pair stays in one piece
            cursor.insertText(decoded.sliced(from, to - from), defaultFormat);
            from = to;
        }
    });
}

QByteArray writeRtf(const QTextDocument &doc)
{
    return RtfWriter(doc).write();
}

} // namespace richtext
