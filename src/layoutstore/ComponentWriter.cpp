/*
 * Builds a component stream by appending to one byte array, in the tag-and-value layout that
 * ComponentReader parses. Integers and strings take the smallest tag that holds them. Identifiers
 * that spell False, True, nil or Null become their one-byte tags. Callers write the signature
 * first and close each list with writeEndMarker; data() returns everything written so far.
 */
#include "layoutstore/ComponentWriter.h"

#include <QtEndian>

#include <algorithm>

namespace {

bool isPlain(const QString &text)
{
    // ASCII only, because such text has the same bytes in Latin-1 and in UTF-8.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

void ComponentWriter::writeSignature()
{
    m_data.append("TPF0", 4);
}

void ComponentWriter::writeEndMarker()
{
    writeTag(StreamTag::Null);
}

void ComponentWriter::writeShortString(const QString &text)
{
    // The length takes one byte, so the Latin-1 bytes are cut to 255 before it is written.
    const QByteArray bytes = text.toLatin1().left(255);
    m_data.append(char(bytes.size()));
    m_data.append(bytes);
}

void ComponentWriter::writeInteger(qint32 value)
{
    // Example: 100 takes Int8 plus one byte, 1000 takes Int16 plus two, and 40000 takes Int32 plus
    // four.
    if (value >= -128 && value <= 127) {
        writeTag(StreamTag::Int8);
        m_data.append(char(qint8(value)));
    } else if (value >= -32768 && value <= 32767) {
        writeTag(StreamTag::Int16);
        char bytes[2];
        qToLittleEndian<qint16>(qint16(value), bytes);
        m_data.append(bytes, 2);
    } else {
        writeTag(StreamTag::Int32);
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        m_data.append(bytes, 4);
    }
}

void ComponentWriter::writeBoolean(bool value)
{
    writeTag(value ? StreamTag::BoolTrue : StreamTag::BoolFalse);
}

void ComponentWriter::writeText(const QString &text)
{
    // Any non-ASCII character sends the whole text as UTF-8 with a four-byte length. ASCII text of
    // up to 255 characters uses String with a one-byte length, and longer ASCII text uses LString.
    if (!isPlain(text)) {
        const QByteArray bytes = text.toUtf8();
        writeTag(StreamTag::Utf8String);
        writeLength(bytes.size());
        m_data.append(bytes);
    } else if (text.size() > 255) {
        writeTag(StreamTag::LString);
        writeLength(text.size());
        m_data.append(text.toLatin1());
    } else {
        writeTag(StreamTag::String);
        writeShortString(text);
    }
}

void ComponentWriter::writeIdent(const QString &ident)
{
    static const struct
    {
        QLatin1String word;
        StreamTag tag;
    } words[] = {
        {QLatin1String("False"), StreamTag::BoolFalse},
        {QLatin1String("True"), StreamTag::BoolTrue},
        {QLatin1String("nil"), StreamTag::Nil},
        {QLatin1String("Null"), StreamTag::Null},
    };
    for (const auto &word : words) {
        // Matched without regard to case, so "TRUE" is also written as the BoolTrue tag.
        if (ident.compare(word.word, Qt::CaseInsensitive) == 0) {
            writeTag(word.tag);
            return;
        }
    }
    writeTag(StreamTag::Ident);
    writeShortString(ident);
}

void ComponentWriter::writeSet(const QStringList &members)
{
    writeTag(StreamTag::Set);
    for (const QString &member : members)
        writeShortString(member);
    // The empty short string, a single zero length byte, ends the set, as readSet expects.
    writeShortString(QString());
}

void ComponentWriter::writeLength(qsizetype length)
{
    char bytes[4];
    qToLittleEndian<quint32>(quint32(length), bytes);
    m_data.append(bytes, 4);
}
