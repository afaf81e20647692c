#pragma once

#include <QColor>
#include <QList>
#include <QStringView>

namespace richtext {

// The colours of \colortbl. Entry 0 is usually the automatic colour: an
// entry without components.
class RtfColorTable
{
public:
    void clear();
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    // Text of the table: each semicolon ends an entry.
    void appendText(QStringView text);
    // An invalid colour for 0, for an automatic entry and past the end.
    QColor color(int index) const;

private:
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
};

} // namespace richtext
