/*
 * Builds a box for a frame, noting once whether it is a table, and reads the frame format's six
 * edge lengths into device pixels in 64ths.
 */
#include "textlayout/FrameBox.h"

#include "textlayout/Fixed.h"
#include "textlayout/LayoutContext.h"

#include <QTextTable>

FrameBox::FrameBox(QTextFrame *frame)
    : m_frame(frame)
    , m_table(qobject_cast<QTextTable *>(frame) != nullptr)
{
}

FrameBox::~FrameBox() = default;

void FrameBox::readEdges(const LayoutContext &context, const QTextFrameFormat &format)
{
    const auto length = [&context](qreal value) {
        // Each length is converted to device pixels, then to fixed point, then rounded, so all six
        // edges are rounded the same way.
        return fixed::round(fixed::fromReal(context.toDevice(value)));
    };
    m_topMargin = length(format.topMargin());
    m_bottomMargin = length(format.bottomMargin());
    m_leftMargin = length(format.leftMargin());
    m_rightMargin = length(format.rightMargin());
    m_border = length(format.border());
    m_padding = length(format.padding());
}
