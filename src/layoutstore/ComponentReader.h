#pragma once

#include "layoutstore/StreamTag.h"
#include "richtext/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the values of a component stream held in memory. Every read is
// checked against the bytes left, so a damaged stream gives a StreamError and
// never a read past its end or an allocation larger than the stream.
class ComponentReader
{
public:
    explicit ComponentReader(const QByteArray &data);

    void readSignature();
    // The optional prefix byte of a record, with its integer.
    void skipPrefix();

    StreamTag readTag();
    StreamTag peekTag() const;
    // True, and the marker consumed, when an end marker comes next.
    bool endOfList();
    void readEndMarker();

    QString readShortString();
    qint32 readInteger();
    qint32 readIntegerAfter(StreamTag tag);
    bool readBoolean();
    // A string of any of the four text kinds.
    QString readText();
    // An identifier; the tags written for False, True, nil and Null count as
    // their words.
    QString readIdent();
    QStringList readSet();
    // Consumes the collection tag.
    void readCollectionStart();
    // Consumes an item start (with the integer allowed before it) and returns
    // true, or consumes the collection's end marker and returns false.
    bool nextCollectionItem();

    static bool isInteger(StreamTag tag);

private:
    quint8 readByte();
    const char *take(qint64 count);
    quint32 readLength();
    QString ansi(qint64 length);
    [[noreturn]] static void wrongValue();

    QByteArray m_data;
    qint64 m_pos = 0;
    // Strings of bytes are in the system's legacy code page.
    richtext::CodePage m_codePage;
};
