/*
 * Maps the name of an RTF control word to the table row the reader acts on: which word it is, the
 * kind of handler that takes it, and a fixed value for words whose meaning lies in the name
 * itself. Words that mean the same thing share one RtfControlWord and differ only in that value,
 * so handlers switch on the word and read the value instead of testing names. Names not in the
 * table come back as the default RtfWord, whose word is Unknown, and the reader leaves those to
 * its group rules.
 */
#include "richtext/RtfControlWord.h"

#include "richtext/RtfCharState.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextOption>

#include <string_view>
#include <unordered_map>

namespace richtext {

// The table is a function-local static, built on the first call and shared by every later one; C++
// builds it only once, even when several threads call at the same time. Keys are string_views over
// the literals, which live for the whole program, so the map never holds copies of the names. How
// the value column is read depends on the word: for PaperMeasure and SectionPaperMeasure it is an
// index, with width 0, height 1 and the left, right, top and bottom margins 2 to 5. For Underline
// it is a QTextCharFormat::UnderlineStyle, so double, thick and word underlines all read as a
// single underline. For Vertical it is 1 for up, -1 for down and 0 for neither.
RtfWord lookupControlWord(QByteArrayView name)
{
    using W = RtfControlWord;
    using K = RtfWordKind;
    using U = QTextCharFormat::UnderlineStyle;
    using L = QTextListFormat::Style;
    using S = RtfCharState::Script;
    // Grouped by kind, several to a line.
    // clang-format off
    static const std::unordered_map<std::string_view, RtfWord> table = {
        {"ansi", {W::CodePage, K::Document, 1252}}, {"mac", {W::CodePage, K::Document, 10000}},
        {"pc", {W::CodePage, K::Document, 437}}, {"pca", {W::CodePage, K::Document, 850}},
        {"ansicpg", {W::AnsiCodePage, K::Document}}, {"deff", {W::DefaultFont, K::Document}},
        {"uc", {W::UnicodeSkip, K::Document}}, {"u", {W::Unicode, K::Document}},
        {"bin", {W::Binary, K::Document}},
        {"paperw", {W::PaperMeasure, K::Document, 0}}, {"paperh", {W::PaperMeasure, K::Document, 1}},
        {"margl", {W::PaperMeasure, K::Document, 2}}, {"margr", {W::PaperMeasure, K::Document, 3}},
        {"margt", {W::PaperMeasure, K::Document, 4}}, {"margb", {W::PaperMeasure, K::Document, 5}},
        {"pgwsxn", {W::SectionPaperMeasure, K::Document, 0}},
        {"pghsxn", {W::SectionPaperMeasure, K::Document, 1}},
        {"marglsxn", {W::SectionPaperMeasure, K::Document, 2}},
        {"margrsxn", {W::SectionPaperMeasure, K::Document, 3}},
        {"margtsxn", {W::SectionPaperMeasure, K::Document, 4}},
        {"margbsxn", {W::SectionPaperMeasure, K::Document, 5}},

        {"fonttbl", {W::FontTable, K::Destination}}, {"falt", {W::FontAlt, K::Destination}},
        {"colortbl", {W::ColorTable, K::Destination}}, {"stylesheet", {W::StyleSheet, K::Destination}},
        {"listtable", {W::ListTable, K::Destination}}, {"list", {W::List, K::Destination}},
        {"listlevel", {W::ListLevel, K::Destination}}, {"leveltext", {W::LevelText, K::Destination}},
        {"listoverridetable", {W::ListOverrideTable, K::Destination}},
        {"listoverride", {W::ListOverride, K::Destination}}, {"info", {W::Info, K::Destination}},
        {"title", {W::Title, K::Destination}}, {"fldinst", {W::FieldInstruction, K::Destination}},
        {"pict", {W::Picture, K::Destination}}, {"listtext", {W::ListText, K::Destination}},
        {"pntext", {W::PnText, K::Destination}}, {"pn", {W::Pn, K::Destination}},
        {"pntxtb", {W::PnTextBefore, K::Destination}}, {"pntxta", {W::PnTextAfter, K::Destination}},
        {"shpinst", {W::ShapeInstance, K::Destination}},
        {"nesttableprops", {W::NestTableProps, K::Destination}},
        // Groups whose content never belongs in the body.
        {"header", {W::SkippedDestination, K::Destination}}, {"headerl", {W::SkippedDestination, K::Destination}},
        {"headerr", {W::SkippedDestination, K::Destination}}, {"headerf", {W::SkippedDestination, K::Destination}},
        {"footer", {W::SkippedDestination, K::Destination}}, {"footerl", {W::SkippedDestination, K::Destination}},
        {"footerr", {W::SkippedDestination, K::Destination}}, {"footerf", {W::SkippedDestination, K::Destination}},
        {"footnote", {W::SkippedDestination, K::Destination}},
        {"annotation", {W::SkippedDestination, K::Destination}},
        {"ftnsep", {W::SkippedDestination, K::Destination}}, {"ftnsepc", {W::SkippedDestination, K::Destination}},
        {"ftncn", {W::SkippedDestination, K::Destination}}, {"aftnsep", {W::SkippedDestination, K::Destination}},
        {"aftnsepc", {W::SkippedDestination, K::Destination}}, {"aftncn", {W::SkippedDestination, K::Destination}},
        {"xe", {W::SkippedDestination, K::Destination}}, {"tc", {W::SkippedDestination, K::Destination}},
        {"txe", {W::SkippedDestination, K::Destination}}, {"rxe", {W::SkippedDestination, K::Destination}},
        {"nonshppict", {W::SkippedDestination, K::Destination}},
        {"shprslt", {W::SkippedDestination, K::Destination}}, {"objdata", {W::SkippedDestination, K::Destination}},
        {"objclass", {W::SkippedDestination, K::Destination}}, {"objname", {W::SkippedDestination, K::Destination}},
        {"revtbl", {W::SkippedDestination, K::Destination}}, {"do", {W::SkippedDestination, K::Destination}},
        {"template", {W::SkippedDestination, K::Destination}},
        {"listname", {W::SkippedDestination, K::Destination}},
        {"levelnumbers", {W::SkippedDestination, K::Destination}},
        {"pnseclvl", {W::SkippedDestination, K::Destination}}, {"fldtype", {W::SkippedDestination, K::Destination}},
        {"bkmkstart", {W::SkippedDestination, K::Destination}},
        {"bkmkend", {W::SkippedDestination, K::Destination}}, {"atnid", {W::SkippedDestination, K::Destination}},
        {"atnauthor", {W::SkippedDestination, K::Destination}},
        {"atndate", {W::SkippedDestination, K::Destination}}, {"atnref", {W::SkippedDestination, K::Destination}},
        // Groups that only wrap body content.
        {"field", {W::PassThrough, K::Destination}}, {"fldrslt", {W::PassThrough, K::Destination}},
        {"shppict", {W::PassThrough, K::Destination}}, {"shp", {W::PassThrough, K::Destination}},
        {"object", {W::PassThrough, K::Destination}}, {"result", {W::PassThrough, K::Destination}},

        {"f", {W::Font, K::TableEntry}}, {"af", {W::AssociatedFont, K::TableEntry}},
        {"fcharset", {W::FontCharset, K::TableEntry}},
        {"cpg", {W::FontCodePage, K::TableEntry}},
        {"froman", {W::FontFamily, K::TableEntry, QFont::Serif}},
        {"fswiss", {W::FontFamily, K::TableEntry, QFont::SansSerif}},
        {"fmodern", {W::FontFamily, K::TableEntry, QFont::TypeWriter}},
        {"fscript", {W::FontFamily, K::TableEntry, QFont::Cursive}},
        {"fdecor", {W::FontFamily, K::TableEntry, QFont::Fantasy}},
        {"red", {W::Red, K::TableEntry}}, {"green", {W::Green, K::TableEntry}},
        {"blue", {W::Blue, K::TableEntry}}, {"s", {W::Style, K::TableEntry}},
        {"cs", {W::CharStyle, K::TableEntry}}, {"sbasedon", {W::StyleBasedOn, K::TableEntry}},
        {"listid", {W::ListId, K::TableEntry}}, {"levelstartat", {W::LevelStartAt, K::TableEntry}},
        {"levelnfc", {W::LevelNumberFormat, K::TableEntry}},
        {"levelnfcn", {W::LevelNumberFormat, K::TableEntry}}, {"ls", {W::ListNumber, K::TableEntry}},
        {"ilvl", {W::ListLevelNumber, K::TableEntry}},

        {"plain", {W::Plain, K::Character}}, {"b", {W::Bold, K::Character}},
        {"i", {W::Italic, K::Character}},
        {"ul", {W::Underline, K::Character, U::SingleUnderline}},
        {"uldb", {W::Underline, K::Character, U::SingleUnderline}},
        {"ulth", {W::Underline, K::Character, U::SingleUnderline}},
        {"ulw", {W::Underline, K::Character, U::SingleUnderline}},
        {"uld", {W::Underline, K::Character, U::DotLine}},
        {"ulthd", {W::Underline, K::Character, U::DotLine}},
        {"uldash", {W::Underline, K::Character, U::DashUnderline}},
        {"ulthdash", {W::Underline, K::Character, U::DashUnderline}},
        {"ulldash", {W::Underline, K::Character, U::DashUnderline}},
        {"ulthldash", {W::Underline, K::Character, U::DashUnderline}},
        {"uldashd", {W::Underline, K::Character, U::DashDotLine}},
        {"ulthdashd", {W::Underline, K::Character, U::DashDotLine}},
        {"uldashdd", {W::Underline, K::Character, U::DashDotDotLine}},
        {"ulthdashdd", {W::Underline, K::Character, U::DashDotDotLine}},
        {"ulwave", {W::Underline, K::Character, U::WaveUnderline}},
        {"ulhwave", {W::Underline, K::Character, U::WaveUnderline}},
        {"ululdbwave", {W::Underline, K::Character, U::WaveUnderline}},
        {"ulnone", {W::Underline, K::Character, U::NoUnderline}},
        {"strike", {W::Strike, K::Character}}, {"striked", {W::Strike, K::Character}},
        {"super", {W::Vertical, K::Character, 1}}, {"up", {W::Vertical, K::Character, 1}},
        {"sub", {W::Vertical, K::Character, -1}}, {"dn", {W::Vertical, K::Character, -1}},
        {"nosupersub", {W::Vertical, K::Character, 0}}, {"fs", {W::FontSize, K::Character}},
        {"cf", {W::Foreground, K::Character}}, {"cb", {W::Background, K::Character}},
        {"chcbpat", {W::Background, K::Character}}, {"highlight", {W::Background, K::Character}},
        {"caps", {W::Caps, K::Character}}, {"scaps", {W::SmallCaps, K::Character}},
        {"loch", {W::ScriptContext, K::Character, int(S::Western)}},
        {"hich", {W::ScriptContext, K::Character, int(S::Western)}},
        {"ltrch", {W::ScriptContext, K::Character, int(S::Western)}},
        {"dbch", {W::ScriptContext, K::Character, int(S::EastAsian)}},
        {"rtlch", {W::ScriptContext, K::Character, int(S::Complex)}},
        {"afs", {W::AssociatedSize, K::Character}},
        {"ab", {W::AssociatedBold, K::Character}}, {"ai", {W::AssociatedItalic, K::Character}},
        {"v", {W::Hidden, K::Character}},

        {"pard", {W::ParagraphDefault, K::Paragraph}}, {"ql", {W::Alignment, K::Paragraph, 0}},
        {"qr", {W::Alignment, K::Paragraph, Qt::AlignRight}},
        {"qc", {W::Alignment, K::Paragraph, Qt::AlignHCenter}},
        {"qj", {W::Alignment, K::Paragraph, Qt::AlignJustify}},
        {"qd", {W::Alignment, K::Paragraph, Qt::AlignJustify}},
        {"li", {W::LeftIndent, K::Paragraph}}, {"lin", {W::LeftIndent, K::Paragraph}},
        {"ri", {W::RightIndent, K::Paragraph}}, {"rin", {W::RightIndent, K::Paragraph}},
        {"fi", {W::FirstIndent, K::Paragraph}}, {"sb", {W::SpaceBefore, K::Paragraph}},
        {"sa", {W::SpaceAfter, K::Paragraph}}, {"sl", {W::LineSpacing, K::Paragraph}},
        {"slmult", {W::LineSpacingMultiple, K::Paragraph}},
        {"tqr", {W::TabKind, K::Paragraph, QTextOption::RightTab}},
        {"tqc", {W::TabKind, K::Paragraph, QTextOption::CenterTab}},
        {"tqdec", {W::TabKind, K::Paragraph, QTextOption::DelimiterTab}},
        {"tx", {W::TabPosition, K::Paragraph}}, {"outlinelevel", {W::OutlineLevel, K::Paragraph}},
        {"pagebb", {W::PageBreakBefore, K::Paragraph}},
        {"pnlvlblt", {W::PnBullet, K::Paragraph}}, {"pnlvlbody", {W::PnBody, K::Paragraph}},
        {"pnlvl", {W::PnLevel, K::Paragraph}}, {"pnstart", {W::PnStart, K::Paragraph}},
        {"pndec", {W::PnNumberStyle, K::Paragraph, L::ListDecimal}},
        {"pnucrm", {W::PnNumberStyle, K::Paragraph, L::ListUpperRoman}},
        {"pnlcrm", {W::PnNumberStyle, K::Paragraph, L::ListLowerRoman}},
        {"pnucltr", {W::PnNumberStyle, K::Paragraph, L::ListUpperAlpha}},
        {"pnlcltr", {W::PnNumberStyle, K::Paragraph, L::ListLowerAlpha}},

        {"trowd", {W::RowDefaults, K::Table}}, {"cellx", {W::CellRightEdge, K::Table}},
        {"clmrg", {W::CellMerged, K::Table}}, {"clvmrg", {W::CellMergedVertically, K::Table}},
        {"intbl", {W::InTable, K::Table}}, {"itap", {W::TableDepth, K::Table}},

        {"par", {W::Par, K::Break}}, {"sect", {W::Par, K::Break, 1}}, {"tab", {W::Tab, K::Break}},
        {"page", {W::Page, K::Break}}, {"cell", {W::Cell, K::Break}},
        {"nestcell", {W::NestedCell, K::Break}}, {"row", {W::Row, K::Break}},
        {"nestrow", {W::NestedRow, K::Break}},

        {"line", {W::Symbol, K::Symbol, 0x2028}}, {"emdash", {W::Symbol, K::Symbol, 0x2014}},
        {"endash", {W::Symbol, K::Symbol, 0x2013}}, {"emspace", {W::Symbol, K::Symbol, 0x2003}},
        {"enspace", {W::Symbol, K::Symbol, 0x2002}}, {"qmspace", {W::Symbol, K::Symbol, 0x2005}},
        {"bullet", {W::Symbol, K::Symbol, 0x2022}}, {"lquote", {W::Symbol, K::Symbol, 0x2018}},
        {"rquote", {W::Symbol, K::Symbol, 0x2019}}, {"ldblquote", {W::Symbol, K::Symbol, 0x201C}},
        {"rdblquote", {W::Symbol, K::Symbol, 0x201D}}, {"zwj", {W::Symbol, K::Symbol, 0x200D}},
        {"zwnj", {W::Symbol, K::Symbol, 0x200C}}, {"ltrmark", {W::Symbol, K::Symbol, 0x200E}},
        {"rtlmark", {W::Symbol, K::Symbol, 0x200F}},

        {"pngblip", {W::PngBlip, K::Picture}}, {"jpegblip", {W::JpegBlip, K::Picture}},
        {"emfblip", {W::OtherPicture, K::Picture}}, {"wmetafile", {W::OtherPicture, K::Picture}},
        {"macpict", {W::OtherPicture, K::Picture}}, {"pmmetafile", {W::OtherPicture, K::Picture}},
        {"dibitmap", {W::OtherPicture, K::Picture}}, {"wbitmap", {W::OtherPicture, K::Picture}},
        {"picwgoal", {W::PictureGoalWidth, K::Picture}}, {"pichgoal", {W::PictureGoalHeight, K::Picture}},
        {"picscalex", {W::PictureScaleX, K::Picture}}, {"picscaley", {W::PictureScaleY, K::Picture}},
    };
    // clang-format on
    const auto it = table.find(std::string_view(name.data(), size_t(name.size())));
    // The lookup is exact and case-sensitive, and it compares a view over the caller's bytes
    // without copying them. For example, "qc" finds Alignment of kind Paragraph with value
    // Qt::AlignHCenter, while "ql" finds value 0, which sets no alignment flag. "sect" finds Par
    // with value 1, so a section end is handled as a paragraph end marked by its value. A name
    // such as "QC", or any name not listed, gives Unknown with kind Document and value 0, the same
    // as a default-built RtfWord.
    return it == table.end() ? RtfWord() : it->second;
}

} // namespace richtext
