/*
 * Collects the \colortbl entries. setRed, setGreen and setBlue hold the pending components, each
 * semicolon in appendText turns them into an entry and clears them, and color looks entries up by
 * index.
 */
#include "richtext/RtfColorTable.h"

#include <algorithm>

namespace richtext {

void RtfColorTable::clear()
{
    m_colors.clear();
    m_red = m_green = m_blue = -1;
}

void RtfColorTable::setRed(int value)
{
    m_red = std::clamp(value, 0, 255);
}

void RtfColorTable::setGreen(int value)
{
    m_green = std::clamp(value, 0, 255);
}

void RtfColorTable::setBlue(int value)
{
    m_blue = std::clamp(value, 0, 255);
}

void RtfColorTable::appendText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // With no component set the entry is an invalid, automatic colour; an unset component
        // beside set ones counts as 0, so \red255; gives pure red.
        m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                            ? QColor()
                            : QColor(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue)));
        m_red = m_green = m_blue = -1;
    }
}

QColor RtfColorTable::color(int index) const
{
    // Index 0 always gives an invalid colour, whatever its entry holds.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

} // namespace richtext
