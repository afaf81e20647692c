#include "textlayout/FrameBox.h"

#include <QTextTable>

FrameBox::FrameBox(QTextFrame *frame)
    : m_frame(frame)
    , m_table(qobject_cast<QTextTable *>(frame) != nullptr)
{
}

FrameBox::~FrameBox() = default;
