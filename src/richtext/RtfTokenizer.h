#pragma once

#include <QByteArrayView>

namespace richtext {

// Splits RTF bytes into groups, control words, control symbols and text runs.
// It never fails: whatever the bytes, it ends with an End token.
class RtfTokenizer
{
public:
    enum class Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };

    struct Token
    {
        Type type = Type::End;
        QByteArrayView word; // control word name, or the text of a run
        int parameter = 0;
        bool hasParameter = false;
        char symbol = 0;
        unsigned char byte = 0;
    };

    explicit RtfTokenizer(QByteArrayView data);

    Token next();
    // Raw bytes after \binN; fewer when the data ends first.
    QByteArrayView takeBytes(qint64 count);
    QByteArrayView peekBytes(qint64 count) const;
    void giveBack(qsizetype count) { m_pos -= qMin(count, m_pos); }
    qsizetype position() const { return m_pos; }

private:
    Token controlWord();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace richtext
