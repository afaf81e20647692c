#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <array>

namespace richtext {

// Decodes bytes of one Windows code page to Unicode. Bytes that the code
// page leaves undefined, and broken double-byte pairs, become the character
// with the byte's value, so that no byte is ever lost.
class CodePage
{
public:
    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    void appendDecoded(QByteArrayView bytes, QString &out) const;

    // The code page that a font's \fcharset selects; 0 when it selects none.
    static int forCharset(int charset);
    // The code page that a system in this locale's language uses for text
    // that is not Unicode.
    static int forLocale(const QLocale &locale);

private:
    void appendMultiByte(QByteArrayView bytes, QString &out) const;

    void *m_converter = nullptr; // iconv_t, for multi-byte code pages only
    std::array<char16_t, 256> m_table{};
};

} // namespace richtext
