/*
 * Collects one picture's kind, goal size, scale and data bytes as the reader meets them. It then
 * decodes PNG or JPEG data into a QImage under a memory budget and works out the size to show it
 * at.
 */
#include "richtext/RtfPicture.h"

#include "richtext/RtfUnits.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace richtext {

namespace {

// Largest picture size in twips (22 inches).
constexpr int maxTwips = 31680;

} // namespace

// Goal sizes are held between 0 and ten times maxTwips; scales are percentages held between 1 and
// 1000.
void RtfPicture::setProperty(RtfControlWord word, int value)
{
    const int size = std::clamp(value, 0, maxTwips * 10);
    switch (word) {
    case RtfControlWord::PngBlip: m_kind = Kind::Png; break;
    case RtfControlWord::JpegBlip: m_kind = Kind::Jpeg; break;
    case RtfControlWord::OtherPicture: m_kind = Kind::Other; break;
    case RtfControlWord::PictureGoalWidth: m_goalWidth = size; break;
    case RtfControlWord::PictureGoalHeight: m_goalHeight = size; break;
    case RtfControlWord::PictureScaleX: m_scaleX = std::clamp(value, 1, 1000); break;
    case RtfControlWord::PictureScaleY: m_scaleY = std::clamp(value, 1, 1000); break;
    default: break;
    }
}

// Hex digits pair into bytes across calls: m_nibble keeps a lone high digit until the next chunk.
// For example, "4" followed by "1a" adds byte 0x41 and leaves 'a' waiting. Any other character,
// such as a line break, is skipped.
void RtfPicture::appendHex(QByteArrayView text)
{
    int nibble = m_nibble;
    for (const char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            m_data.append(char(nibble * 16 + v));
            nibble = -1;
        }
    }
    m_nibble = nibble;
}

QImage RtfPicture::decode(qint64 &budget) const
{
    // The budget is converted to whole megabytes for the reader's allocation limit; with less than
    // 1 MB left, nothing is decoded.
    const qint64 limitMb = budget / (qint64(1024) * 1024);
    if (!decodable() || m_data.isEmpty() || limitMb < 1)
        return {};
    // QBuffer works on a non-const QByteArray, so the data is copied first.
    QByteArray data = m_data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Only Png and Jpeg reach this point, because decodable rejects every other kind.
    QImageReader reader(&buffer, m_kind == Kind::Png ? "png" : "jpeg");
    // The reader checks the size the picture claims before it allocates.
    reader.setAllocationLimit(int(std::min<qint64>(limitMb, 1024)));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    // Only a successfully decoded image is charged, at its in-memory size.
    budget -= image.sizeInBytes();
    return image;
}

// A goal size in twips wins over the image's pixels; the scale percentage then applies, and each
// side is held between 1 unit and maxUnits. For example, a 200-pixel-wide image with no goal width
// at scale 50 is 100 units wide.
QSizeF RtfPicture::displaySize(const QImage &image) const
{
    // Missing goal sizes fall back to the picture's own pixels.
    const double width = (m_goalWidth > 0 ? m_goalWidth / twipsPerUnit : image.width()) * m_scaleX / 100.0;
    const double height =
        (m_goalHeight > 0 ? m_goalHeight / twipsPerUnit : image.height()) * m_scaleY / 100.0;
    constexpr double maxUnits = maxTwips / twipsPerUnit;
    return {std::clamp(width, 1.0, maxUnits), std::clamp(height, 1.0, maxUnits)};
}

} // namespace richtext
