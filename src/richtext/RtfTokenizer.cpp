/*
 * Turns RTF bytes into tokens one at a time by moving a read position through a view it does not
 * own, so the bytes must outlive it. next() skips line breaks, then returns a brace, a text run up
 * to the next backslash, brace or line break, or hands backslash sequences to controlWord().
 * takeBytes and giveBack move the same position, so a reader can take raw \bin data between calls
 * to next().
 */
#include "richtext/RtfTokenizer.h"

#include <limits>

namespace richtext {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView data)
    : m_data(data)
{
}

RtfTokenizer::Token RtfTokenizer::next()
{
    const qsizetype size = m_data.size();
    const char *d = m_data.data();
    // Line breaks carry no meaning in RTF.
    while (m_pos < size && (d[m_pos] == '\r' || d[m_pos] == '\n'))
        ++m_pos;
    Token token;
    if (m_pos >= size)
        return token;
    const char c = d[m_pos];
    if (c == '{') {
        ++m_pos;
        token.type = Type::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.type = Type::GroupEnd;
        return token;
    }
    if (c == '\\')
        return controlWord();
    const qsizetype start = m_pos;
    while (m_pos < size) {
        const char t = d[m_pos];
        if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n')
            break;
        ++m_pos;
    }
    token.type = Type::Text;
    token.word = m_data.sliced(start, m_pos - start);
    return token;
}

RtfTokenizer::Token RtfTokenizer::controlWord()
{
    const qsizetype size = m_data.size();
    const char *d = m_data.data();
    Token token;
    // A backslash as the last byte yields the default End token.
    ++m_pos; // the backslash
    if (m_pos >= size)
        return token;
    const char c = d[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        // Only one hex digit is needed: \'4 followed by a non-hex byte gives byte 4.
        if (c == '\'') {
            int high = m_pos < size ? hexValue(d[m_pos]) : -1;
            if (high < 0) {
                // A broken escape stands for nothing rather than for markup.
                token.type = Type::ControlSymbol;
                token.symbol = '\'';
                return token;
            }
            ++m_pos;
            const int low = m_pos < size ? hexValue(d[m_pos]) : -1;
            if (low >= 0) {
                ++m_pos;
                high = high * 16 + low;
            }
            token.type = Type::HexByte;
            token.byte = static_cast<unsigned char>(high);
            return token;
        }
        token.type = Type::ControlSymbol;
        // A backslash before a line break is a paragraph mark. CR, CR LF and LF all come out as
        // the symbol '\n'.
        token.symbol = c == '\r' ? '\n' : c;
        if (c == '\r' && m_pos < size && d[m_pos] == '\n')
            ++m_pos;
        return token;
    }
    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(d[m_pos]))
        ++m_pos;
    token.type = Type::ControlWord;
    token.word = m_data.sliced(start, m_pos - start);
    bool negative = false;
    // A minus counts only when a digit follows: in \li-x the minus is left as text for the next
    // token.
    if (m_pos + 1 < size && d[m_pos] == '-' && isDigit(d[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(d[m_pos])) {
        qint64 value = 0;
        // Digits past the limit are still consumed but no longer added, so the value stays within
        // qint64. The limit is one above INT_MAX so that -2147483648 keeps its exact value, while
        // \fs99999999999 becomes INT_MAX.
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        while (m_pos < size && isDigit(d[m_pos])) {
            if (value <= limit)
                value = value * 10 + (d[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        // Overflowing numbers saturate.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min())
            value = std::numeric_limits<int>::min();
        token.parameter = static_cast<int>(value);
        token.hasParameter = true;
    }
    // One space after a control word is its delimiter and belongs to it; a second space is text.
    if (m_pos < size && d[m_pos] == ' ')
        ++m_pos;
    return token;
}

QByteArrayView RtfTokenizer::peekBytes(qint64 count) const
{
    const qsizetype available = m_data.size() - m_pos;
    // The count is clamped to what is left, and a negative count becomes 0.
    const qsizetype n = count < 0 ? 0 : (count > available ? available : qsizetype(count));
    return m_data.sliced(m_pos, n);
}

QByteArrayView RtfTokenizer::takeBytes(qint64 count)
{
    const QByteArrayView bytes = peekBytes(count);
    m_pos += bytes.size();
    return bytes;
}

} // namespace richtext
