#include "richtext/RtfStyleSheet.h"

#include <QRegularExpression>

namespace richtext {

void RtfStyleSheet::beginEntry()
{
    m_number = 0;
    m_characterStyle = false;
    m_name.clear();
}

void RtfStyleSheet::setNumber(int number, bool characterStyle)
{
    m_number = number;
    m_characterStyle = characterStyle;
}

void RtfStyleSheet::appendName(QStringView text, const RtfCharState &chr, const RtfParaState &para)
{
    for (const QChar c : text) {
        if (c == u';')
            commit(chr, para);
        else
            m_name += c;
    }
}

void RtfStyleSheet::commit(const RtfCharState &chr, const RtfParaState &para)
{
    const Style style{chr, para};
    if (m_characterStyle) {
        m_characterStyles.insert(m_number, style);
    } else {
        Style &s = m_paragraphStyles[m_number];
        s = style;
        static const QRegularExpression heading(QStringLiteral("^heading ([1-6])$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = heading.match(m_name.trimmed());
        if (m.hasMatch())
            s.para.heading = m.captured(1).toInt();
    }
    beginEntry();
}

const RtfStyleSheet::Style *RtfStyleSheet::paragraphStyle(int number) const
{
    const auto it = m_paragraphStyles.constFind(number);
    return it == m_paragraphStyles.cend() ? nullptr : &*it;
}

const RtfStyleSheet::Style *RtfStyleSheet::characterStyle(int number) const
{
    const auto it = m_characterStyles.constFind(number);
    return it == m_characterStyles.cend() ? nullptr : &*it;
}

} // namespace richtext
