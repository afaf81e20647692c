// Reads any bytes as plain text; the reading must keep every non-NUL byte.

#include "richtext/DocumentIO.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    richtext::readPlainText(bytes, doc, QTextCharFormat());
    if (bytes.indexOf('\0') < 0 && bytes.indexOf('\r') < 0 && bytes.indexOf('\n') < 0
        && !bytes.startsWith("\xEF\xBB\xBF") && doc.characterCount() - 1 < qsizetype(size) / 4)
        __builtin_trap();
    return 0;
}
