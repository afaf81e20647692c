#pragma once

#include <QTextFormat>

namespace richtext {

// Properties the reader keeps in the root frame's format: the page the file
// is laid out on, in points, each only when the file gives it.
enum DocumentProperty : int {
    PaperWidth = QTextFormat::UserProperty + 0x200,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
};

} // namespace richtext
