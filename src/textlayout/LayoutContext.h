#pragma once

#include <QTextOption>

class QAbstractTextDocumentLayout;
class QTextBlockFormat;
class QTextDocument;

// What every part of the layout reads from the document and its paint
// device: the document's own settings and the scale from the screen to the
// device.
class LayoutContext
{
public:
    explicit LayoutContext(QAbstractTextDocumentLayout *layout);

    QTextDocument *document() const;
    // Device pixels per screen pixel; 1 without a device of its own.
    qreal scale() const;
    // `value` in device pixels.
    qreal toDevice(qreal value) const { return value * scale(); }
    // A length in 64ths of a pixel in device pixels, rounded as the text
    // engine rounds.
    qint32 toDeviceFixed(qint32 value) const;
    // The document's text option, but for a wrap mode that a table that
    // does not fit may replace while it lays out its cells.
    QTextOption textOption() const;
    void setWrapOverride(QTextOption::WrapMode mode) { m_wrapOverride = mode; }
    void clearWrapOverride() { m_wrapOverride = -1; }
    bool wrapOverridden() const { return m_wrapOverride >= 0; }

    // The indent of a paragraph, its list's included, in 64ths of a pixel.
    qint32 blockIndent(const QTextBlockFormat &format) const;
    // The page width the document is laid out for; below 0 for none.
    qreal pageWidth() const;

private:
    QAbstractTextDocumentLayout *m_layout;
    int m_wrapOverride = -1;
};
