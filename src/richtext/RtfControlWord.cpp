#include "richtext/RtfControlWord.h"

#include <string_view>
#include <unordered_map>

namespace richtext {

RtfControlWord lookupControlWord(QByteArrayView name)
{
    using W = RtfControlWord;
    // Grouped by kind, several to a line.
    // clang-format off
    static const std::unordered_map<std::string_view, RtfControlWord> table = {
        {"ansi", W::Ansi}, {"mac", W::Mac}, {"pc", W::Pc}, {"pca", W::Pca},
        {"ansicpg", W::AnsiCodePage}, {"deff", W::DefaultFont}, {"uc", W::UnicodeSkip},
        {"u", W::Unicode},

        {"fonttbl", W::FontTable}, {"falt", W::FontAlt}, {"colortbl", W::ColorTable},
        {"stylesheet", W::StyleSheet}, {"listtable", W::ListTable}, {"list", W::List},
        {"listlevel", W::ListLevel}, {"leveltext", W::LevelText},
        {"listoverridetable", W::ListOverrideTable}, {"listoverride", W::ListOverride},
        {"info", W::Info}, {"title", W::Title}, {"fldinst", W::FieldInstruction},
        {"pict", W::Picture}, {"listtext", W::ListText}, {"pntext", W::PnText}, {"pn", W::Pn},
        {"pntxtb", W::PnTextBefore}, {"pntxta", W::PnTextAfter},
        {"shpinst", W::ShapeInstance}, {"nesttableprops", W::NestTableProps},

        // Groups whose content never belongs in the body.
        {"header", W::SkippedDestination}, {"headerl", W::SkippedDestination},
        {"headerr", W::SkippedDestination}, {"headerf", W::SkippedDestination},
        {"footer", W::SkippedDestination}, {"footerl", W::SkippedDestination},
        {"footerr", W::SkippedDestination}, {"footerf", W::SkippedDestination},
        {"footnote", W::SkippedDestination}, {"annotation", W::SkippedDestination},
        {"ftnsep", W::SkippedDestination}, {"ftnsepc", W::SkippedDestination},
        {"ftncn", W::SkippedDestination}, {"aftnsep", W::SkippedDestination},
        {"aftnsepc", W::SkippedDestination}, {"aftncn", W::SkippedDestination},
        {"xe", W::SkippedDestination}, {"tc", W::SkippedDestination},
        {"txe", W::SkippedDestination}, {"rxe", W::SkippedDestination},
        {"nonshppict", W::SkippedDestination}, {"shprslt", W::SkippedDestination},
        {"objdata", W::SkippedDestination}, {"objclass", W::SkippedDestination},
        {"objname", W::SkippedDestination}, {"revtbl", W::SkippedDestination},
        {"do", W::SkippedDestination}, {"template", W::SkippedDestination},
        {"listname", W::SkippedDestination}, {"levelnumbers", W::SkippedDestination},
        {"pnseclvl", W::SkippedDestination}, {"fldtype", W::SkippedDestination},
        {"bkmkstart", W::SkippedDestination}, {"bkmkend", W::SkippedDestination},
        {"atnid", W::SkippedDestination}, {"atnauthor", W::SkippedDestination},
        {"atndate", W::SkippedDestination}, {"atnref", W::SkippedDestination},
        // Groups that only wrap body content.
        {"field", W::PassThrough}, {"fldrslt", W::PassThrough}, {"shppict", W::PassThrough},
        {"shp", W::PassThrough}, {"object", W::PassThrough}, {"result", W::PassThrough},

        {"f", W::Font}, {"fcharset", W::FontCharset}, {"cpg", W::FontCodePage},
        {"froman", W::FontSerif},
        {"fswiss", W::FontSans}, {"fmodern", W::FontMonospace}, {"fscript", W::FontScript},
        {"fdecor", W::FontDecorative}, {"red", W::Red}, {"green", W::Green},
        {"blue", W::Blue}, {"s", W::Style}, {"cs", W::CharStyle}, {"listid", W::ListId},
        {"levelnfc", W::LevelNumberFormat}, {"levelnfcn", W::LevelNumberFormat},
        {"ls", W::ListNumber}, {"ilvl", W::ListLevelNumber},

        {"plain", W::Plain}, {"b", W::Bold}, {"i", W::Italic}, {"ul", W::Underline},
        {"uldb", W::Underline}, {"ulth", W::Underline}, {"ulw", W::Underline},
        {"uld", W::UnderlineDotted}, {"ulthd", W::UnderlineDotted},
        {"uldash", W::UnderlineDash}, {"ulthdash", W::UnderlineDash},
        {"ulldash", W::UnderlineDash}, {"ulthldash", W::UnderlineDash},
        {"uldashd", W::UnderlineDashDot}, {"ulthdashd", W::UnderlineDashDot},
        {"uldashdd", W::UnderlineDashDotDot}, {"ulthdashdd", W::UnderlineDashDotDot},
        {"ulwave", W::UnderlineWave}, {"ulhwave", W::UnderlineWave},
        {"ululdbwave", W::UnderlineWave}, {"ulnone", W::UnderlineNone},
        {"strike", W::Strike}, {"striked", W::Strike}, {"super", W::Super}, {"sub", W::Sub},
        {"nosupersub", W::NoSuperSub}, {"up", W::Up}, {"dn", W::Down}, {"fs", W::FontSize},
        {"cf", W::Foreground}, {"cb", W::Background}, {"chcbpat", W::Background},
        {"highlight", W::Highlight}, {"caps", W::Caps}, {"scaps", W::SmallCaps},
        {"loch", W::SingleByte}, {"hich", W::SingleByte}, {"ltrch", W::SingleByte},
        {"rtlch", W::SingleByte}, {"dbch", W::DoubleByte}, {"afs", W::AssociatedSize},
        {"ab", W::AssociatedBold}, {"ai", W::AssociatedItalic}, {"v", W::Hidden},

        {"pard", W::ParagraphDefault}, {"ql", W::AlignLeft}, {"qr", W::AlignRight},
        {"qc", W::AlignCenter}, {"qj", W::AlignJustify}, {"qd", W::AlignJustify},
        {"li", W::LeftIndent}, {"lin", W::LeftIndent}, {"ri", W::RightIndent},
        {"rin", W::RightIndent}, {"fi", W::FirstIndent}, {"sb", W::SpaceBefore},
        {"sa", W::SpaceAfter}, {"sl", W::LineSpacing}, {"slmult", W::LineSpacingMultiple},
        {"tqr", W::TabRight}, {"tqc", W::TabCenter}, {"tqdec", W::TabDecimal},
        {"tx", W::TabPosition}, {"outlinelevel", W::OutlineLevel},
        {"pagebb", W::PageBreakBefore},

        {"pnlvlblt", W::PnBullet}, {"pnlvlbody", W::PnBody}, {"pnlvl", W::PnLevel},
        {"pndec", W::PnDecimal}, {"pnucrm", W::PnUpperRoman}, {"pnlcrm", W::PnLowerRoman},
        {"pnucltr", W::PnUpperLetter}, {"pnlcltr", W::PnLowerLetter},

        {"trowd", W::RowDefaults}, {"cellx", W::CellRightEdge}, {"clmrg", W::CellMerged},
        {"clvmrg", W::CellMergedVertically}, {"intbl", W::InTable},
        {"itap", W::TableDepth}, {"cell", W::Cell}, {"nestcell", W::NestedCell},
        {"row", W::Row}, {"nestrow", W::NestedRow},

        {"par", W::Par}, {"line", W::Line}, {"tab", W::Tab}, {"page", W::Page},
        {"sect", W::Section}, {"emdash", W::EmDash}, {"endash", W::EnDash},
        {"emspace", W::EmSpace}, {"enspace", W::EnSpace}, {"qmspace", W::QuarterEmSpace},
        {"bullet", W::Bullet}, {"lquote", W::LeftQuote}, {"rquote", W::RightQuote},
        {"ldblquote", W::LeftDoubleQuote}, {"rdblquote", W::RightDoubleQuote},
        {"zwj", W::ZeroWidthJoiner}, {"zwnj", W::ZeroWidthNonJoiner},
        {"ltrmark", W::LeftToRightMark}, {"rtlmark", W::RightToLeftMark},

        {"pngblip", W::PngBlip}, {"jpegblip", W::JpegBlip}, {"emfblip", W::OtherPicture},
        {"wmetafile", W::OtherPicture}, {"macpict", W::OtherPicture},
        {"pmmetafile", W::OtherPicture}, {"dibitmap", W::OtherPicture},
        {"wbitmap", W::OtherPicture},
        {"picwgoal", W::PictureGoalWidth}, {"pichgoal", W::PictureGoalHeight},
        {"picscalex", W::PictureScaleX}, {"picscaley", W::PictureScaleY}, {"bin", W::Binary},
    };
    // clang-format on
    const auto it = table.find(std::string_view(name.data(), size_t(name.size())));
    return it == table.end() ? RtfControlWord::Unknown : it->second;
}

} // namespace richtext
