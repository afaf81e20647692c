/*
 * Converts text of a Windows code page to UTF-16 through iconv. For a single-byte page the
 * constructor converts each of the 256 bytes once into m_table and closes the converter, so
 * decoding is a table lookup. A multi-byte page keeps its iconv descriptor open in m_converter for
 * appendDecoded to use, and the destructor closes it. forCharset and forLocale turn an RTF font
 * charset or a locale into a page number for the constructor.
 */
#include "richtext/CodePage.h"

#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace richtext {

namespace {

// iconv's name for each supported page; null for any other number, which the constructor replaces
// with 1252, so CodePage(1200) decodes as 1252.
const char *iconvName(int number)
{
    switch (number) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "CP1361";
    case 10000: return "MACINTOSH";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

// These pages need byte sequences, so a per-byte table cannot decode them.
bool isMultiByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950 || number == 1361
           || number == 65001;
}

} // namespace

CodePage::CodePage(int number)
{
    if (!iconvName(number))
        number = 1252;
    const iconv_t cd = iconv_open("UTF-16LE", iconvName(number));
    if (cd == iconv_t(-1)) { // NOLINT(performance-no-int-to-ptr): iconv_open's documented failure value
        // Without the converter every byte keeps its own value.
        for (int b = 0; b < 256; ++b)
            m_table[b] = char16_t(b);
        return;
    }
    // m_table stays all zero here and is never read, since appendDecoded takes the multi-byte
    // path.
    if (isMultiByte(number)) {
        m_converter = cd;
        return;
    }
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char out[4];
        char *inPtr = &in;
        char *outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // Resets the converter so no state from the previous byte carries over.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Code pages with combining marks hold a character back until the
        // next one or the end.
        const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)
                        && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1) && outLeft == 2;
        // outLeft == 2 means exactly one UTF-16 unit came out of the four bytes of room; a byte
        // that gives none or two keeps its own value.
        m_table[b] = ok ? qFromLittleEndian<char16_t>(out) : char16_t(b);
    }
    iconv_close(cd);
}

CodePage::~CodePage()
{
    if (m_converter)
        iconv_close(iconv_t(m_converter));
}

// Text already in out is kept; the decoded characters are appended after it.
void CodePage::appendDecoded(QByteArrayView bytes, QString &out) const
{
    if (m_converter) {
        appendMultiByte(bytes, out);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    QChar *dest = out.data() + start;
    for (const char b : bytes)
        *dest++ = QChar(m_table[static_cast<unsigned char>(b)]);
}

void CodePage::appendMultiByte(QByteArrayView bytes, QString &out) const
{
    const iconv_t cd = iconv_t(m_converter);
    // Resets shift state left by an earlier call on this shared descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const qsizetype start = out.size();
    // A byte never gives more than two UTF-16 units.
    out.resize(start + bytes.size() * 2);
    char *inPtr = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *outBase = reinterpret_cast<char *>(out.data() + start);
    char *outPtr = outBase;
    // Four bytes of room for each input byte, the same two UTF-16 units per byte that out was
    // grown by.
    size_t outLeft = size_t(bytes.size()) * 4;
    while (inLeft > 0) {
        // Success means all the remaining input was converted.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        // Without room for the fallback unit, conversion ends here and the bytes still left are
        // not decoded.
        if (errno == E2BIG || outLeft < 2)
            break;
        // An undefined or cut pair: keep its first byte as itself and go on.
        const char16_t unit = char16_t(static_cast<unsigned char>(*inPtr));
        qToLittleEndian(unit, outPtr);
        outPtr += 2;
        outLeft -= 2;
        ++inPtr;
        --inLeft;
        // Starts the next byte as a fresh sequence.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // iconv counts in bytes; for example three input bytes, a pair and one ASCII byte, give four
    // bytes and so two units.
    const qsizetype units = (outPtr - outBase) / 2;
    QChar *chars = out.data() + start;
    for (qsizetype i = 0; i < units; ++i)
        chars[i] = QChar(qFromLittleEndian<char16_t>(reinterpret_cast<const char *>(chars + i)));
    out.resize(start + units);
}

// Callers get 0 for charsets not listed; passing that to the constructor yields 1252, since
// iconvName(0) is null.
int CodePage::forCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254:
    case 255: return 437;
    default: return 0;
    }
}

int CodePage::forLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Serbian: return 1251;
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian: return 1250;
    case QLocale::Greek: return 1253;
    case QLocale::Turkish: return 1254;
    case QLocale::Hebrew: return 1255;
    case QLocale::Arabic:
    case QLocale::Persian: return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian: return 1257;
    case QLocale::Vietnamese: return 1258;
    case QLocale::Thai: return 874;
    case QLocale::Japanese: return 932;
    case QLocale::Korean: return 949;
    case QLocale::Chinese:
        // A traditional script chooses 950 first; otherwise the territory decides, so Chinese in
        // Singapore gets 936.
        if (locale.script() == QLocale::TraditionalChineseScript)
            return 950;
        return locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
                       || locale.territory() == QLocale::Macao
                   ? 950
                   : 936;
    default: return 1252;
    }
}

} // namespace richtext
