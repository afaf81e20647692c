#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>

#include <functional>

class QPainter;

// Glyphs of one size, 16 x 16 logical pixels, each with a transparency mask:
// only a glyph's masked shape is painted, so the surface shows through
// everywhere else. A glyph is drawn from its source the first time it is
// shown at a device pixel ratio, at that ratio, so that it stays sharp on a
// scaled screen and costs nothing before it is shown.
class TImageList : public QObject
{
    Q_OBJECT

public:
    // Draws a glyph into an image of the given size in device pixels.
    using Source = std::function<QImage(QSize pixels)>;

    explicit TImageList(QObject *owner = nullptr);
    ~TImageList() override;

    int width() const { return 16; }
    int height() const { return 16; }
    int count() const { return int(m_glyphs.size()); }

    // Adds a glyph drawn by `source`; pixels more than half transparent fall
    // outside its mask.
    void add(Source source);
    // Adds a bitmap glyph; on a scaled screen it is enlarged.
    void add(const QImage &image);

    // The glyph at device pixel ratio `ratio` in the normal look, or in the
    // disabled look: its shape in the shadow colour over a highlight copy one
    // pixel right and down. A null pixmap for an index outside the list.
    QPixmap pixmap(int index, bool enabled = true, qreal ratio = 1.0) const;
    // Draws at the ratio of the painter's device.
    void draw(QPainter &painter, int x, int y, int index, bool enabled = true) const;

private:
    struct Drawn
    {
        qreal ratio;
        QPixmap normal;
        QPixmap disabled;
    };
    struct Glyph
    {
        Source source;
        QList<Drawn> drawn;
    };

    const Drawn &drawnAt(int index, qreal ratio) const;

    mutable QList<Glyph> m_glyphs;
};
