#pragma once

#include "layoutstore/StreamTag.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the values of a component stream into memory, each in the smallest
// kind that holds it.
class ComponentWriter
{
public:
    void writeSignature();
    void writeEndMarker();
    // Cut to 255 bytes.
    void writeShortString(const QString &text);
    void writeInteger(qint32 value);
    void writeBoolean(bool value);
    void writeText(const QString &text);
    void writeIdent(const QString &ident);
    void writeSet(const QStringList &members);
    void writeCollectionStart() { writeTag(StreamTag::Collection); }
    void writeItemStart() { writeTag(StreamTag::List); }

    const QByteArray &data() const { return m_data; }

private:
    void writeTag(StreamTag tag) { m_data.append(char(tag)); }
    void writeLength(qsizetype length);

    QByteArray m_data;
};
