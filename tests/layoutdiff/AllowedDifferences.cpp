#include "AllowedDifferences.h"

#include <QList>
#include <QRegularExpression>

namespace {

struct Allowance
{
    LayoutDifference::Kind kind;
    // Regular expressions, matched anywhere in the case's name and in the
    // difference's place.
    const char *caseName;
    const char *where;
    const char *reason;
};

// Add a row only with the reason why the candidate's result is right, or
// why the difference cannot be seen or felt, in words a reader can check.
const QList<Allowance> allowances = [] {
    // Qt's layout against itself. The first round of edits pastes a frame
    // floating right into the file: the editing area's layout does not
    // take such frames, and hands the document to Qt's layout as the paste
    // ends, which lays it out afresh. Laid out afresh, Qt's layout puts the
    // first line of the paragraph "A picture: ... after it." (block 24)
    // 1879 px below the top of that paragraph's own rectangle, beyond the
    // end of the document it reports, leaving the paragraph's place blank
    // although the float ends above it; laid out edit by edit, as the
    // reference is, it puts the line at the paragraph's top. From then on
    // both sides are Qt's layout, and all that differs follows from that
    // line: the pixels, hits, caret moves and character rectangles there.
    const char *const pastedFloat =
        "Qt's layout laid out afresh after the paste of a floating frame puts a paragraph's first line "
        "1879 px below its own rectangle, where Qt's layout laid out edit by edit puts it at its top";
    // The line itself, and the pixels of that one paragraph; the hits and
    // caret moves it shifts cannot be told apart by where they are asked.
    const char *const file = "^libreoffice-export\\.rtf$";
    // The caret at the start of a right-to-left line whose line above ends
    // in a larger left-to-right letter (position 2577, in a table cell):
    // Qt's text layout takes the caret's height from that letter when the
    // paragraph keeps its shaped glyphs, and from the line's own text when
    // it does not. The editing area's layout keeps the glyphs of what it
    // drew, so that a key does not shape the screen again; Qt's layout lets
    // them go after each paint. Told to keep them, Qt's layout draws the
    // same taller caret. The caret stands at the same place.
    const char *const keptGlyphs =
        "the caret's height at a change of writing direction depends on whether the paragraph keeps its "
        "shaped glyphs, which the editing area's layout does and Qt's does not";
    using Kind = LayoutDifference::Kind;
    return QList<Allowance>{
        {Kind::Image, "^generated 5, width 240$",
         "^tile 12 with caret and selection, pixels \\(128\\.00, 4902\\.00 3\\.00x32\\.00\\) in no block$",
         keptGlyphs},
        {Kind::Lines, file, "^after edits \\d: block \\d+ \\(position \\d+\\) line 0$", pastedFloat},
        {Kind::Image, file,
         "^after edits \\d: tile \\d+( with caret and selection)?, pixels \\(\\d+\\.00, \\d+\\.00 8\\d\\.00x\\d\\d\\.00\\) "
         "in blocks \\d+$",
         pastedFloat},
        {Kind::AccessibleText, file, "^after edits \\d: character rect at position \\d+$", pastedFloat},
        {Kind::HitTest, file, "^after edits \\d: ", pastedFloat},
        {Kind::CursorMove, file, "^after edits \\d: ", pastedFloat},
    };
}();

} // namespace

QString AllowedDifferences::reason(const QString &caseName, const LayoutDifference &difference)
{
    for (const Allowance &allowance : allowances) {
        if (allowance.kind == difference.kind
            && QRegularExpression(QString::fromUtf8(allowance.caseName)).match(caseName).hasMatch()
            && QRegularExpression(QString::fromUtf8(allowance.where)).match(difference.where).hasMatch())
            return QString::fromUtf8(allowance.reason);
    }
    return {};
}
