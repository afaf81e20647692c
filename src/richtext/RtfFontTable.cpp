/*
 * Collects the entries of a font table as the reader meets them, then answers which code page and
 * which font families an entry number stands for. Only one entry is open at a time, held in m_id
 * and m_font. A call to begin, a semicolon in the name, or a call to commit files that entry into
 * m_fonts and resets both fields; an m_id of -1 means no entry is open.
 */
#include "richtext/RtfFontTable.h"

#include "richtext/CodePage.h"

#include <QFont>

namespace richtext {

bool RtfFontTable::begin(int id)
{
    const bool done = commit();
    m_id = id;
    return done;
}

// commit() is placed before the || so that it runs for every semicolon. Once an entry closes, m_id
// is -1, so any name text after the semicolon is discarded at the next commit unless begin
// supplies a new id first.
bool RtfFontTable::appendName(QStringView text)
{
    bool done = false;
    for (const QChar c : text) {
        if (c == u';')
            done = commit() || done;
        else
            m_font.name += c;
    }
    return done;
}

void RtfFontTable::setCharset(int charset)
{
    m_font.charsetCodePage = CodePage::forCharset(charset);
}

void RtfFontTable::setGenericFamily(int hint)
{
    switch (hint) {
    case QFont::Serif: m_font.generic = QStringLiteral("serif"); break;
    case QFont::SansSerif: m_font.generic = QStringLiteral("sans-serif"); break;
    case QFont::TypeWriter: m_font.generic = QStringLiteral("monospace"); break;
    case QFont::Cursive: m_font.generic = QStringLiteral("cursive"); break;
    case QFont::Fantasy: m_font.generic = QStringLiteral("fantasy"); break;
    default: m_font.generic.clear(); break;
    }
}

// An explicit code page takes priority over the charset's. Inserting under an id that is already
// present replaces the earlier entry. The alternative's trailing semicolon is chopped because its
// text is appended whole.
bool RtfFontTable::commit()
{
    const bool done = m_id >= 0;
    if (done) {
        m_font.name = m_font.name.trimmed();
        m_font.alternative = m_font.alternative.trimmed();
        if (m_font.alternative.endsWith(u';'))
            m_font.alternative.chop(1);
        if (!m_font.codePage)
            m_font.codePage = m_font.charsetCodePage;
        m_fonts.insert(m_id, m_font);
    }
    m_id = -1;
    m_font = Font();
    return done;
}

int RtfFontTable::readingCodePage(int documentCodePage) const
{
    return m_font.codePage          ? m_font.codePage
           : m_font.charsetCodePage ? m_font.charsetCodePage
                                    : documentCodePage;
}

int RtfFontTable::codePage(int id) const
{
    const auto it = m_fonts.constFind(id);
    return it == m_fonts.cend() ? 0 : it->codePage;
}

// An entry without a name gives an empty list, even when it has an alternative or a generic
// family.
QStringList RtfFontTable::families(int id) const
{
    const auto font = m_fonts.constFind(id);
    if (font == m_fonts.cend() || font->name.isEmpty())
        return {};
    QStringList families{font->name};
    if (!font->alternative.isEmpty())
        families.append(font->alternative);
    if (!font->generic.isEmpty())
        families.append(font->generic);
    return families;
}

} // namespace richtext
