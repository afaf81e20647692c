/*
 * Parses a component stream from an in-memory copy with one cursor, m_pos, which every read
 * advances through take. Callers call readSignature first, then read tags and values in the
 * stream's order. peekTag looks ahead without consuming anything, and endOfList consumes only an
 * end marker. Any shortfall of bytes or an unexpected tag throws StreamError.
 */
#include "layoutstore/ComponentReader.h"

#include "layoutstore/StreamError.h"

#include <QtEndian>

// Byte strings are decoded with the code page of the default locale at the time the reader is
// made.
ComponentReader::ComponentReader(const QByteArray &data)
    : m_data(data)
    , m_codePage(richtext::CodePage::forLocale(QLocale()))
{
}

void ComponentReader::readSignature()
{
    // Fails unless the first four bytes are the signature; reading then starts right behind it.
    if (m_data.size() < 4 || !m_data.startsWith("TPF0"))
        throw StreamError(QStringLiteral("Invalid stream format"));
    m_pos = 4;
}

void ComponentReader::skipPrefix()
{
    // Only a byte whose high four bits are all set is a prefix; at the end of the data, or for any
    // other byte, nothing is consumed. Example: 0xF2 has bit 1 set, so an integer follows it.
    if (m_pos >= m_data.size() || (quint8(m_data[m_pos]) & 0xF0) != 0xF0)
        return;
    const quint8 prefix = readByte();
    // Bit 1 announces a child position.
    if (prefix & 0x02)
        readInteger();
}

StreamTag ComponentReader::readTag()
{
    return StreamTag(readByte());
}

StreamTag ComponentReader::peekTag() const
{
    // Throws instead of reporting the end, so a caller looking ahead for a list end still fails on
    // truncated data.
    if (m_pos >= m_data.size())
        throw StreamError(QStringLiteral("Stream read error"));
    return StreamTag(quint8(m_data[m_pos]));
}

bool ComponentReader::endOfList()
{
    if (peekTag() != StreamTag::Null)
        return false;
    ++m_pos;
    return true;
}

void ComponentReader::readEndMarker()
{
    if (readTag() != StreamTag::Null)
        wrongValue();
}

QString ComponentReader::readShortString()
{
    const quint8 length = readByte();
    return ansi(length);
}

qint32 ComponentReader::readInteger()
{
    return readIntegerAfter(readTag());
}

qint32 ComponentReader::readIntegerAfter(StreamTag tag)
{
    switch (tag) {
    // Int8 is sign-extended, so the byte 0xFF reads as -1.
    case StreamTag::Int8: return qint8(readByte());
    // Little-endian, so the bytes 0x34 0x12 give 0x1234.
    case StreamTag::Int16: return qFromLittleEndian<qint16>(take(2));
    case StreamTag::Int32: return qFromLittleEndian<qint32>(take(4));
    default: wrongValue();
    }
}

bool ComponentReader::readBoolean()
{
    switch (readTag()) {
    case StreamTag::BoolFalse: return false;
    case StreamTag::BoolTrue: return true;
    default: wrongValue();
    }
}

QString ComponentReader::readText()
{
    switch (readTag()) {
    case StreamTag::String: {
        const quint8 length = readByte();
        return ansi(length);
    }
    case StreamTag::LString: {
        const quint32 length = readLength();
        return ansi(length);
    }
    case StreamTag::WString: {
        const quint32 units = readLength();
        // take checks the 2 × units byte count before the QString is sized, so a huge length fails
        // before any large allocation.
        const char *bytes = take(qint64(units) * 2);
        QString text(units, Qt::Uninitialized);
        for (quint32 i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes + 2 * qint64(i)));
        return text;
    }
    case StreamTag::Utf8String: {
        const quint32 length = readLength();
        return QString::fromUtf8(take(length), length);
    }
    default: wrongValue();
    }
}

QString ComponentReader::readIdent()
{
    switch (readTag()) {
    // The single-byte tags for the four words decode to their spelled names, mirroring
    // ComponentWriter::writeIdent.
    case StreamTag::Ident: return readShortString();
    case StreamTag::BoolFalse: return QStringLiteral("False");
    case StreamTag::BoolTrue: return QStringLiteral("True");
    case StreamTag::Nil: return QStringLiteral("nil");
    case StreamTag::Null: return QStringLiteral("Null");
    default: wrongValue();
    }
}

QStringList ComponentReader::readSet()
{
    if (readTag() != StreamTag::Set)
        wrongValue();
    QStringList members;
    // Members are short strings up to an empty one, which ends the set and is not added.
    for (QString name = readShortString(); !name.isEmpty(); name = readShortString())
        members.append(name);
    return members;
}

void ComponentReader::readCollectionStart()
{
    if (readTag() != StreamTag::Collection)
        wrongValue();
}

bool ComponentReader::nextCollectionItem()
{
    StreamTag tag = readTag();
    // An item may be preceded by an integer, whose value is discarded; that integer must then be
    // followed by an item start, not by the end marker.
    if (isInteger(tag)) {
        readIntegerAfter(tag);
        tag = readTag();
        if (tag != StreamTag::List)
            wrongValue();
    }
    if (tag == StreamTag::Null)
        return false;
    if (tag != StreamTag::List)
        wrongValue();
    return true;
}

bool ComponentReader::isInteger(StreamTag tag)
{
    return tag == StreamTag::Int8 || tag == StreamTag::Int16 || tag == StreamTag::Int32;
}

QString ComponentReader::ansi(qint64 length)
{
    // The bytes go through the locale code page, not Latin-1 or UTF-8.
    const char *bytes = take(length);
    QString text;
    m_codePage.appendDecoded(QByteArrayView(bytes, length), text);
    return text;
}

quint8 ComponentReader::readByte()
{
    return quint8(*take(1));
}

const char *ComponentReader::take(qint64 count)
{
    // Compares against the bytes left instead of adding to m_pos, so a huge count cannot overflow
    // and nothing is advanced on failure.
    if (count > m_data.size() - m_pos)
        throw StreamError(QStringLiteral("Stream read error"));
    const char *bytes = m_data.constData() + m_pos;
    m_pos += count;
    return bytes;
}

quint32 ComponentReader::readLength()
{
    // Lengths are four-byte little-endian unsigned values.
    return qFromLittleEndian<quint32>(take(4));
}

void ComponentReader::wrongValue()
{
    throw StreamError(QStringLiteral("Invalid property value"));
}
