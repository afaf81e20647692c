/*
 * Collects the style sheet's entries as they are read and answers lookups with each style merged
 * down its \sbasedon chain. Reading calls beginEntry, setNumber and setBasedOn, and a semicolon in
 * the text passed to appendName commits the entry with the formats current at that point. A lookup
 * resolves a style once and caches the merged result. Every commit empties both caches, since a
 * new entry can change any chain.
 */
#include "richtext/RtfStyleSheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace richtext {

namespace {

// Longer chains are damage; a chain that comes back on itself ends there.
constexpr int maxChain = 32;
// Writers state a style's indents and spacing in full, the defaults left
// out: those a style does not state are not its base style's.
constexpr std::uint32_t inheritedParagraphFields = RtfParaState::AlignmentField | RtfParaState::TabsField
                                                   | RtfParaState::HeadingField | RtfParaState::ListField;

} // namespace

void RtfStyleSheet::beginEntry()
{
    // An entry with no \s or \cs keeps number 0.
    m_number = 0;
    m_basedOn = -1;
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
    // Text after a semicolon belongs to a fresh entry, numbered 0 until setNumber runs again.
    for (const QChar c : text) {
        if (c == u';')
            commit(chr, para);
        else
            m_name += c;
    }
}

void RtfStyleSheet::commit(const RtfCharState &chr, const RtfParaState &para)
{
    // A style based on itself is treated as based on nothing.
    Style style{chr, para, m_basedOn == m_number ? -1 : m_basedOn};
    if (m_characterStyle) {
        m_characterStyles.insert(m_number, style);
    } else {
        // A paragraph style named heading 1 through heading 6, in any letter case and with
        // surrounding spaces trimmed, gets that heading level as an explicit field.
        static const QRegularExpression heading(QStringLiteral("^heading ([1-6])$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = heading.match(m_name.trimmed());
        if (m.hasMatch()) {
            style.para.heading = m.captured(1).toInt();
            style.para.explicitly |= RtfParaState::HeadingField;
        }
        // A repeated number replaces the earlier entry.
        m_paragraphStyles.insert(m_number, style);
    }
    m_resolvedParagraphStyles.clear();
    m_resolvedCharacterStyles.clear();
    beginEntry();
}

const RtfStyleSheet::Style *RtfStyleSheet::paragraphStyle(int number)
{
    return resolve(number, m_paragraphStyles, m_resolvedParagraphStyles);
}

const RtfStyleSheet::Style *RtfStyleSheet::characterStyle(int number)
{
    return resolve(number, m_characterStyles, m_resolvedCharacterStyles);
}

const RtfStyleSheet::Style *RtfStyleSheet::resolve(int number, const QHash<int, Style> &styles,
                                                   QHash<int, Style> &resolved)
{
    if (const auto done = resolved.constFind(number); done != resolved.cend())
        return &*done;
    std::vector<const Style *> chain;
    // Walks from the style down its bases and stops at a negative or missing number, a repeated
    // entry, or 32 entries. For example, 2 based on 1 based on 0 gives the chain 2, 1, 0.
    for (int n = number; n >= 0 && int(chain.size()) < maxChain;) {
        const auto it = styles.constFind(n);
        if (it == styles.cend())
            break;
        if (std::find(chain.cbegin(), chain.cend(), &*it) != chain.cend())
            break;
        chain.push_back(&*it);
        n = it->basedOn;
    }
    if (chain.empty())
        return nullptr;
    Style style;
    // Applied from the deepest base up, so nearer entries override. Bases pass on all their
    // character fields but only the inherited paragraph fields.
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        style.chr.takeExplicit((*it)->chr);
        RtfParaState para = (*it)->para;
        if (*it != chain.front())
            para.explicitly &= inheritedParagraphFields;
        style.para.takeExplicit(para);
    }
    return &*resolved.insert(number, style);
}

} // namespace richtext
