#pragma once

#include <QByteArrayView>

namespace richtext {

// The control words the reader acts on; every other word is skipped by the
// group rules.
// Grouped by kind, several to a line.
// clang-format off
enum class RtfControlWord {
    Unknown,
    // header and code pages
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode,
    // destinations
    FontTable, FontAlt, ColorTable, StyleSheet, ListTable, List, ListLevel, LevelText,
    ListOverrideTable, ListOverride, Info, Title, FieldInstruction, Picture, ListText, PnText,
    Pn, PnTextBefore, PnTextAfter, ShapeInstance, NestTableProps, SkippedDestination, PassThrough,
    // table entries
    Font, FontCharset, FontCodePage, FontSerif, FontSans, FontMonospace, FontScript, FontDecorative, Red, Green, Blue, Style, CharStyle, ListId, LevelNumberFormat,
    ListNumber, ListLevelNumber,
    // character formats
    Plain, Bold, Italic, Underline, UnderlineDotted, UnderlineDash, UnderlineDashDot,
    UnderlineDashDotDot, UnderlineWave, UnderlineNone, Strike, Super, Sub, NoSuperSub, Up, Down,
    FontSize, Foreground, Background, Highlight, Caps, SmallCaps, SingleByte, DoubleByte,
    AssociatedSize, AssociatedBold, AssociatedItalic, Hidden,
    // paragraph formats
    ParagraphDefault, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineSpacingMultiple, TabRight, TabCenter,
    TabDecimal, TabPosition, OutlineLevel, PageBreakBefore,
    // old-style lists
    PnBullet, PnBody, PnLevel, PnDecimal, PnUpperRoman, PnLowerRoman, PnUpperLetter,
    PnLowerLetter,
    // tables
    RowDefaults, CellRightEdge, CellMerged, CellMergedVertically, InTable, TableDepth, Cell, NestedCell, Row, NestedRow,
    // breaks and special characters
    Par, Line, Tab, Page, Section, EmDash, EnDash, EmSpace, EnSpace, QuarterEmSpace, Bullet,
    LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, ZeroWidthJoiner,
    ZeroWidthNonJoiner, LeftToRightMark, RightToLeftMark,
    // pictures
    PngBlip, JpegBlip, OtherPicture, PictureGoalWidth,
    PictureGoalHeight, PictureScaleX, PictureScaleY, Binary,
};
// clang-format on

RtfControlWord lookupControlWord(QByteArrayView name);

} // namespace richtext
