#pragma once

#include "richtext/RtfCharState.h"
#include "richtext/RtfParaState.h"

#include <QHash>
#include <QString>

namespace richtext {

// The paragraph and character styles of \stylesheet. A style holds what its
// entry sets and takes the rest of its character formats, its alignment,
// tabs, outline level and list from the style it is based on (\sbasedon),
// and so on down its chain.
class RtfStyleSheet
{
public:
    struct Style
    {
        RtfCharState chr;
        RtfParaState para;
        int basedOn = -1;
    };

    // Reading the sheet: \s or \cs numbers the entry, its name ends with a
    // semicolon, which stores the formatting the entry set.
    void beginEntry();
    void setNumber(int number, bool characterStyle);
    void setBasedOn(int number) { m_basedOn = number; }
    void appendName(QStringView text, const RtfCharState &chr, const RtfParaState &para);

    // The style with what it takes from its chain; null when there is no
    // such style. Its states' explicit fields are those the chain sets.
    const Style *paragraphStyle(int number);
    const Style *characterStyle(int number);

private:
    void commit(const RtfCharState &chr, const RtfParaState &para);
    static const Style *resolve(int number, const QHash<int, Style> &styles, QHash<int, Style> &resolved);

    QHash<int, Style> m_paragraphStyles;
    QHash<int, Style> m_characterStyles;
    QHash<int, Style> m_resolvedParagraphStyles;
    QHash<int, Style> m_resolvedCharacterStyles;
    int m_number = 0;
    int m_basedOn = -1;
    bool m_characterStyle = false;
    QString m_name;
};

} // namespace richtext
