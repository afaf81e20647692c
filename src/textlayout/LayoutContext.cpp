/*
 * Turns the document's settings into values for its paint device: a scale from screen resolution
 * to device resolution, lengths converted to fixed point, wrap mode and paragraph indents.
 */
#include "textlayout/LayoutContext.h"

#include "textlayout/Fixed.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextDocument>
#include <QTextList>

namespace {

// The resolution fonts are sized for on the screen, which a paint device of
// another resolution scales from.
int screenDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

} // namespace

LayoutContext::LayoutContext(QAbstractTextDocumentLayout *layout)
    : m_layout(layout)
{
}

QTextDocument *LayoutContext::document() const
{
    return m_layout->document();
}

qreal LayoutContext::scale() const
{
    const QPaintDevice *device = m_layout->paintDevice();
    if (!device)
        return 1;
    // For a 300 dpi device and a 96 dpi screen the scale is 3.125.
    return qreal(device->logicalDpiY()) / qreal(screenDpi());
}

qint32 LayoutContext::toDeviceFixed(qint32 value) const
{
    const QPaintDevice *device = m_layout->paintDevice();
    if (!device)
        return value;
    // The ratio of resolutions is applied in fixed-point arithmetic, so the result stays in 64ths
    // of a pixel.
    return fixed::divided(fixed::times(value, device->logicalDpiY() * fixed::one), screenDpi() * fixed::one);
}

QTextOption LayoutContext::textOption() const
{
    QTextOption option = document()->defaultTextOption();
    if (m_wrapOverride >= 0)
        option.setWrapMode(QTextOption::WrapMode(m_wrapOverride));
    return option;
}

qint32 LayoutContext::blockIndent(const QTextBlockFormat &format) const
{
    qreal indent = format.indent();
    // The list indent is added only when the paragraph's format belongs to a list object.
    if (const QTextObject *object = document()->objectForFormat(format))
        indent += object->format().toListFormat().indent();
    if (qIsNull(indent))
        return 0;
    // An indent of 2 with an indent width of 40 at scale 1 gives 80 pixels, in fixed point.
    return fixed::fromReal(indent * scale() * document()->indentWidth());
}

qreal LayoutContext::pageWidth() const
{
    return document()->pageSize().width();
}
