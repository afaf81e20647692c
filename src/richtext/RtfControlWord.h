#pragma once

#include <QByteArrayView>

namespace richtext {

// What a control word acts on; the reader hands each kind to one handler.
enum class RtfWordKind {
    Document, // code pages, the default font, Unicode characters
    Destination, // a group of its own kind: a table, a field, a picture...
    TableEntry, // an entry of the font, colour, style or list table
    Character, // character formatting
    Paragraph, // paragraph formatting, old-style list numbering included
    Table, // row and cell definitions
    Break, // the ends of paragraphs, cells, rows and pages, and tabs
    Symbol, // one character, given in the word's value
    Picture, // a picture's kind and sizes
};

// The control words the reader acts on; every other word is skipped by the
// group rules. Words that differ only in a value share one name and carry
// the value in their table row.
// Grouped by kind, several to a line.
// clang-format off
enum class RtfControlWord {
    Unknown,
    // Document
    CodePage, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode, Binary, PaperMeasure,
    SectionPaperMeasure,
    // Destination
    FontTable, FontAlt, ColorTable, StyleSheet, ListTable, List, ListLevel, LevelText,
    ListOverrideTable, ListOverride, Info, Title, FieldInstruction, Picture, ListText, PnText,
    Pn, PnTextBefore, PnTextAfter, ShapeInstance, NestTableProps, SkippedDestination, PassThrough,
    // TableEntry
    Font, AssociatedFont, FontCharset, FontCodePage, FontFamily, Red, Green, Blue, Style, CharStyle,
    StyleBasedOn, ListId, LevelNumberFormat, LevelStartAt, ListNumber, ListLevelNumber,
    // Character
    Plain, Bold, Italic, Underline, Strike, Vertical, FontSize, Foreground, Background, Caps,
    SmallCaps, ScriptContext, AssociatedSize, AssociatedBold, AssociatedItalic, Hidden,
    // Paragraph
    ParagraphDefault, Alignment, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    LineSpacing, LineSpacingMultiple, TabKind, TabPosition, OutlineLevel, PageBreakBefore,
    PnBullet, PnBody, PnLevel, PnNumberStyle, PnStart,
    // Table
    RowDefaults, CellRightEdge, CellMerged, CellMergedVertically, InTable, TableDepth,
    // Break
    Par, Tab, Page, Cell, NestedCell, Row, NestedRow,
    // Symbol
    Symbol,
    // Picture
    PngBlip, JpegBlip, OtherPicture, PictureGoalWidth, PictureGoalHeight, PictureScaleX,
    PictureScaleY,
};
// clang-format on

// One row of the control-word table.
struct RtfWord
{
    RtfControlWord word = RtfControlWord::Unknown;
    RtfWordKind kind = RtfWordKind::Document;
    // What the word sets without a parameter: a symbol's character, a code
    // page, an underline, alignment, tab or numbering style, a font family,
    // a script, which page measure; 1 for the end of a section.
    int value = 0;
};

RtfWord lookupControlWord(QByteArrayView name);

} // namespace richtext
