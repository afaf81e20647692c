#pragma once

#include "richtext/ListProperty.h"

#include <QTextListFormat>

namespace richtext {

// How a list level counts, as the file's \levelnfc gives it: Qt's style when
// Qt has one, else ours with Qt's decimal to stand in.
struct RtfNumberFormat
{
    QTextListFormat::Style style = QTextListFormat::ListDisc; // ListStyleUndefined: no label
    int numberStyle = -1; // a NumberStyle that the style does not say, or -1

    static RtfNumberFormat fromNfc(int nfc);
    // The \levelnfc that writes a list's counting; 23 for bullets.
    static int nfc(const QTextListFormat &format);
};

} // namespace richtext
