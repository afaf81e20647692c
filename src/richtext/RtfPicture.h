#pragma once

#include "richtext/RtfControlWord.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace richtext {

// One \pict group: its kind, sizes and data. Only PNG and JPEG are decoded;
// other kinds are skipped.
class RtfPicture
{
public:
    void setProperty(RtfControlWord word, int value);
    bool decodable() const { return m_kind == Kind::Png || m_kind == Kind::Jpeg; }
    qsizetype dataSize() const { return m_data.size(); }
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes) { m_data.append(bytes); }

    // Decodes the picture in at most budget bytes of memory and takes what it
    // used from the budget. Returns a null image when that is not possible.
    QImage decode(qint64 &budget) const;
    // The size to show the picture at, in document units.
    QSizeF displaySize(const QImage &image) const;

private:
    enum class Kind { Unknown, Png, Jpeg, Other };

    QByteArray m_data;
    Kind m_kind = Kind::Unknown;
    int m_nibble = -1;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
};

} // namespace richtext
