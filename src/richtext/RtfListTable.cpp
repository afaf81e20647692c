/*
 * Builds the lists of the list table level by level while the reader is inside it, then looks up a
 * level by the number that a paragraph's list override names. Only the last list added is ever
 * written to. Each list holds nine levels; levels past the ninth are still counted but read as
 * null, so their words are dropped. Overrides map a number to a list id, and every lookup goes
 * through that map.
 */
#include "richtext/RtfListTable.h"

#include "richtext/RtfNumberFormat.h"

#include <algorithm>

namespace richtext {

namespace {

// Only the character after the length is read. It is checked only when endLevelText finds the
// style still at the disc that beginLevel set, and any character not listed here leaves the style
// as a disc.
QTextListFormat::Style bulletStyle(QStringView levelText)
{
    // The first character is the length of the rest.
    const QChar c = levelText.size() > 1 ? levelText.at(1) : QChar();
    switch (c.unicode()) {
    case u'o':
    case 0x25E6: // white bullet
    case 0xF06F: return QTextListFormat::ListCircle;
    case 0xA7:
    case 0xF0A7:
    case 0x25AA:
    case 0x25A0:
    case 0xF0FA: return QTextListFormat::ListSquare;
    default: return QTextListFormat::ListDisc;
    }
}

} // namespace

void RtfListTable::setListId(int id)
{
    if (!m_lists.isEmpty())
        m_lists.last().id = id;
}

void RtfListTable::beginLevel()
{
    List &list = m_lists.last();
    if (list.levelCount < 9)
        list.levels[list.levelCount].style = QTextListFormat::ListDisc;
    ++list.levelCount;
}

RtfListTable::Level *RtfListTable::readingLevel()
{
    if (m_lists.isEmpty())
        return nullptr;
    List &list = m_lists.last();
    const int level = list.levelCount - 1;
    return level >= 0 && level < 9 ? &list.levels[level] : nullptr;
}

void RtfListTable::setNumberFormat(int nfc)
{
    if (Level *level = readingLevel()) {
        const RtfNumberFormat format = RtfNumberFormat::fromNfc(nfc);
        level->style = format.style;
        level->numberStyle = format.numberStyle;
    }
}

// For example, 40000 becomes 32767 and -5 becomes 0.
void RtfListTable::setStartAt(int start)
{
    // Word's own limit.
    if (Level *level = readingLevel())
        level->start = std::clamp(start, 0, 32767);
}

void RtfListTable::endLevel(const RtfParaState &para)
{
    Level *level = readingLevel();
    if (!level)
        return;
    level->hasLeftIndent = para.explicitly & RtfParaState::LeftIndentField;
    level->hasFirstIndent = para.explicitly & RtfParaState::FirstIndentField;
    level->leftIndent = para.leftIndent;
    level->firstIndent = para.firstIndent;
}

// For a level text of four characters whose first has code 3, the text kept is the three
// characters that follow; an empty text stays empty.
void RtfListTable::endLevelText()
{
    Level *level = readingLevel();
    if (!level)
        return;
    if (level->style == QTextListFormat::ListDisc)
        level->style = bulletStyle(m_levelText);
    // The first character is the length of the rest.
    level->text = m_levelText.mid(1, m_levelText.isEmpty() ? 0 : m_levelText.at(0).unicode());
}

// A number without an override looks for id -1. When several lists share an id, the first one
// added wins.
const RtfListTable::Level *RtfListTable::level(int number, int level) const
{
    const int id = m_overrides.value(number, -1);
    for (const List &list : m_lists) {
        if (list.id == id)
            return &list.levels[level];
    }
    return nullptr;
}

} // namespace richtext
