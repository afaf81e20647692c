#pragma once

#include <QTextFormat>

namespace richtext {

// Properties the reader keeps in a paragraph's format beyond Qt's own.
enum BlockProperty : int {
    // The first-line indent the file gave, when the one shown is moved right
    // to keep the first line inside the text area; it is what gets written.
    FileTextIndent = QTextFormat::UserProperty + 1,
};

} // namespace richtext
