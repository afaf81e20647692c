#pragma once

#include "richtext/RtfCharState.h"
#include "richtext/RtfParaState.h"

#include <QHash>
#include <QString>

namespace richtext {

// The paragraph and character styles of \stylesheet.
class RtfStyleSheet
{
public:
    struct Style
    {
        RtfCharState chr;
        RtfParaState para;
    };

    // Reading the sheet: \s or \cs numbers the entry, its name ends with a
    // semicolon, which stores the formatting the entry set.
    void beginEntry();
    void setNumber(int number, bool characterStyle);
    void appendName(QStringView text, const RtfCharState &chr, const RtfParaState &para);

    const Style *paragraphStyle(int number) const;
    const Style *characterStyle(int number) const;

private:
    void commit(const RtfCharState &chr, const RtfParaState &para);

    QHash<int, Style> m_paragraphStyles;
    QHash<int, Style> m_characterStyles;
    int m_number = 0;
    bool m_characterStyle = false;
    QString m_name;
};

} // namespace richtext
