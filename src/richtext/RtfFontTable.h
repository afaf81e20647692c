#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace richtext {

// The fonts of \fonttbl: each entry's name, alternative name, generic
// family and code page.
class RtfFontTable
{
public:
    // Reading the table: \f starts an entry, a semicolon or the next \f ends
    // it. Each returns true when it completed an entry.
    bool begin(int id);
    bool appendName(QStringView text);
    void appendAlternative(QStringView text) { m_font.alternative += text; }
    void setCharset(int charset);
    // A code page given by number goes before the one the charset implies.
    void setCodePage(int codePage) { m_font.codePage = codePage > 0 ? codePage : 0; }
    // A QFont::StyleHint.
    void setGenericFamily(int hint);
    bool commit();
    // The code page of the entry being read, for the bytes of its name.
    int readingCodePage(int documentCodePage) const;

    // 0 when the font has none of its own.
    int codePage(int id) const;
    // The families to ask for: the name, the alternative, the generic
    // family; empty when the table has no such font.
    QStringList families(int id) const;

private:
    struct Font
    {
        QString name;
        QString alternative;
        QString generic; // the family to fall back on when neither is installed
        int codePage = 0;
        int charsetCodePage = 0;
    };

    QHash<int, Font> m_fonts;
    int m_id = -1;
    Font m_font;
};

} // namespace richtext
