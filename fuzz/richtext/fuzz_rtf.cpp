// Reads any bytes as RTF, then writes the document and reads that back.

#include "richtext/DocumentIO.h"

#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf = "{\\rtf1" + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    if (!richtext::readRtf(rtf, doc))
        __builtin_trap();
    QTextDocument again;
    if (!richtext::readRtf(richtext::writeRtf(doc), again))
        __builtin_trap();
    return 0;
}
