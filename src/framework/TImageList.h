#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

// Glyphs of one size, each with a transparency mask: only a glyph's masked
// shape is painted, so the surface shows through everywhere else.
class TImageList : public QObject
{
    Q_OBJECT

public:
    explicit TImageList(QObject *owner = nullptr);

    int width() const { return 16; }
    int height() const { return 16; }
    int count() const { return int(m_normal.size()); }

    // Adds a glyph; pixels more than half transparent fall outside its mask.
    void add(const QImage &image);

    // The glyph in the normal look, or in the disabled look: its shape in the
    // shadow colour over a highlight copy one pixel right and down. A null
    // pixmap for an index outside the list.
    QPixmap pixmap(int index, bool enabled = true) const;
    void draw(QPainter &painter, int x, int y, int index, bool enabled = true) const;

private:
    QList<QPixmap> m_normal;
    QList<QPixmap> m_disabled;
};
