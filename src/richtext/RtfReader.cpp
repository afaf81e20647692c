/*
 * Turns an RTF byte stream into a QTextDocument. read pulls tokens from the tokenizer, and a stack
 * of groups carries each group's destination, character state and paragraph state; each token is
 * routed by the destination on top. Tables the file declares (fonts, colors, styles, lists,
 * overrides) are filled as their groups are read, and closing a group finishes whatever it built.
 * Text bytes are held until the next non-text token and then decoded in the code page of the
 * current font. Format words only mark state dirty; syncFormats sends formats to the DocumentSink
 * just before content is inserted, and the title and page size go onto the document after the last
 * token.
 */
#include "richtext/RtfReader.h"

#include "richtext/CharacterScript.h"
#include "richtext/DocumentProperty.h"
#include "richtext/HyperlinkField.h"
#include "richtext/ListProperty.h"
#include "richtext/RtfFormatMapping.h"
#include "richtext/RtfNumberFormat.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextListFormat>

#include <algorithm>

namespace richtext {

namespace {

// Deeper tables than this are read as paragraphs of the deepest one: each
// level of nesting doubles the time the layout takes for the table (2 ms for
// a one-cell table five deep, 90 ms ten deep).
constexpr int maxTableDepth = 5;
// Paper up to 22 inches, in twips, as Word allows.
constexpr int maxPaperTwips = 31680;

using W = RtfControlWord;

// True when the data ends the way a complete PNG or JPEG file ends; binary uses it to detect a
// byte count that is one too large.
bool endsLikeImage(QByteArrayView data)
{
    static const char pngEnd[] = {'I', 'E', 'N', 'D', '\xAE', '\x42', '\x60', '\x82'};
    return data.endsWith(QByteArrayView(pngEnd, sizeof pngEnd))
           || data.endsWith(QByteArrayView("\xFF\xD9", 2));
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

// m_end lies just past the last closing brace, so reading stops there once the root group has
// closed; with no brace at all, m_end is 0. The picture budget grows with the input: a 1 MB file
// allows 64 MB plus 32 MB, that is 96 MB of decoded images.
RtfReader::RtfReader(QByteArrayView data, QTextDocument &doc)
    : m_tokenizer(data)
    , m_end(data.lastIndexOf('}') + 1)
    , m_doc(doc)
    , m_sink(doc)
    // Decoded pictures may take this much memory in all.
    , m_imageBudget(qint64(64) * 1024 * 1024 + qint64(data.size()) * 32)
{
    // Slots 1 to maxTableDepth hold each nesting depth's row definition; slot 0 is never used,
    // because rowDefinition clamps depths to at least 1.
    m_rowDefinitions.resize(maxTableDepth + 1);
}

void RtfReader::read(ReadProgress *progress)
{
    using T = RtfTokenizer::Type;
    // The countdown starts at 0, so the very first token reports progress, and after that every
    // 4096th token checks for cancellation.
    int untilCheck = 0;
    for (;;) {
        if (progress && --untilCheck <= 0) {
            untilCheck = 4096;
            if (progress->isCancelled())
                return;
            progress->setDone(m_tokenizer.position());
        }
        // Reading ends only when the root group is closed and the last brace has been passed, so
        // an unmatched closing brace earlier in the file does not end the document; pending bytes
        // are decoded before leaving.
        if (m_rootClosed && m_tokenizer.position() >= m_end) {
            flushBytes();
            break;
        }
        const RtfTokenizer::Token token = m_tokenizer.next();
        // Text does not flush pending bytes, so literal text and escaped bytes next to it form one
        // byte run that is decoded together in one code page.
        if (token.type == T::Text) {
            textBytes(token.word);
            continue;
        }
        if (token.type == T::HexByte) {
            // A pending fallback count from a Unicode word consumes escaped bytes one per byte.
            if (m_skip > 0) {
                --m_skip;
            } else if (top().destination == Destination::Picture) {
                // Escaped bytes carry no picture data.
            } else if (top().destination == Destination::LevelText && token.byte < 0x20) {
                // The text's length, and the places of the level numbers.
                flushBytes();
                // Control-range bytes in level text are kept as raw characters, untouched by any
                // code page; the bytes before them were flushed first so that the order holds.
                const QChar c(token.byte);
                m_lists.appendLevelText(QStringView(&c, 1));
            } else if (token.byte != 0) {
                m_bytes.append(char(token.byte));
            }
            continue;
        }
        // Any other token may change the font or the destination, so the bytes gathered so far are
        // decoded first, under the state they were written in.
        flushBytes();
        if (token.type == T::End)
            break;
        switch (token.type) {
        case T::GroupStart:
            // Skip counts and the ignorable mark never carry across a group boundary.
            m_skip = 0;
            m_ignorable = false;
            m_rootClosed = false;
            m_groups.open();
            break;
        case T::GroupEnd:
            m_skip = 0;
            m_ignorable = false;
            closeGroup();
            // Closing back to the root arms the end check at the top of the loop.
            m_rootClosed = m_groups.atRoot();
            break;
        case T::ControlWord: controlWord(token); break;
        case T::ControlSymbol:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            controlSymbol(token.symbol);
            break;
        default: break;
        }
    }
    // A high surrogate still waiting at the end becomes U+FFFD.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        character(0xFFFD);
    }
    m_sink.finish();
    // The title and page measures are complete only after the whole file, so they are applied
    // last.
    applyInfo();
}

// Pops a group and hands what it built to its parent or to the table it fills. A destination
// nested inside one of the same kind finishes only when its outermost group closes.
void RtfReader::closeGroup()
{
    const std::optional<Group> closed = m_groups.close();
    // A close with no group to pop, as from an unmatched brace, changes nothing.
    if (!closed)
        return;
    // The parent's restored state may differ from what was last sent, so both formats are marked
    // for comparison at the next sync.
    m_charDirty = true;
    m_paraDirty = true;
    const Destination parent = top().destination;
    switch (closed->destination) {
    case Destination::Picture:
        if (parent != Destination::Picture)
            finishPicture();
        break;
    case Destination::FieldInstruction:
        if (parent != Destination::FieldInstruction)
            finishFieldInstruction();
        break;
    case Destination::Pn:
        // The numbering group's settings outlive it: they are copied into the enclosing group,
        // where the paragraph they describe is formatted.
        if (parent != Destination::Pn) {
            RtfParaState &para = m_groups.change().para;
            para.pnStyle = closed->para.pnStyle;
            para.pnLevel = closed->para.pnLevel;
            para.pnStart = closed->para.pnStart;
            para.pnBefore = closed->para.pnBefore;
            para.pnAfter = closed->para.pnAfter;
        }
        break;
    case Destination::PnTextBefore:
        // Prefix and suffix text reach the numbering group only from directly inside it; that
        // group passes them on when it closes.
        if (parent == Destination::Pn)
            m_groups.change().para.pnBefore = closed->para.pnBefore;
        break;
    case Destination::PnTextAfter:
        if (parent == Destination::Pn)
            m_groups.change().para.pnAfter = closed->para.pnAfter;
        break;
    case Destination::FontTable:
    case Destination::FontAlt:
        // The font table commits once, when its outermost group closes, even with alternative-name
        // groups nested inside it.
        if (parent != Destination::FontTable && parent != Destination::FontAlt)
            m_fonts.commit();
        break;
    case Destination::LevelText:
        if (parent == Destination::ListLevel)
            m_lists.endLevelText();
        break;
    case Destination::ListLevel:
        if (parent == Destination::List)
            m_lists.endLevel(closed->para);
        break;
    default: break;
    }
}

// ListText counts as body only after its first tab. The text before that tab is the written label
// and is dropped; the text after it belongs to the paragraph.
bool RtfReader::inBody() const
{
    const Destination d = top().destination;
    return d == Destination::Body || (d == Destination::ListText && m_listTextTab);
}

void RtfReader::controlWord(const RtfTokenizer::Token &token)
{
    // The ignorable mark applies only to the control word right after it.
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    const RtfWord word = lookupControlWord(token.word);
    // Binary is handled before the skip check because its bytes must always be taken from the
    // stream; binary consumes the skip count itself.
    if (word.word == W::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    // Inside a skipped destination every word is ignored, including words that would open a new
    // destination.
    if (top().destination == Destination::Skip)
        return;
    // An unknown word marked ignorable skips its whole group; an unmarked one is ignored on its
    // own.
    if (word.word == W::Unknown) {
        if (ignorable)
            m_groups.enter(Destination::Skip);
        return;
    }
    const int p = token.parameter;
    switch (word.kind) {
    case RtfWordKind::Document: documentWord(word, p); return;
    case RtfWordKind::Destination: destinationWord(word.word); return;
    case RtfWordKind::TableEntry: tableEntryWord(word, p); return;
    case RtfWordKind::Character:
        m_groups.change().chr.apply(word, token.hasParameter, p);
        m_charDirty = true;
        return;
    case RtfWordKind::Paragraph:
        m_groups.change().para.apply(word, token.hasParameter, p);
        m_paraDirty = true;
        return;
    case RtfWordKind::Table: tableWord(word.word, p); return;
    case RtfWordKind::Break: breakWord(word); return;
    // Symbol words carry their UTF-16 character in value.
    case RtfWordKind::Symbol: character(char16_t(word.value)); return;
    case RtfWordKind::Picture:
        // Picture words outside a picture group are ignored.
        if (top().destination == Destination::Picture)
            m_picture.setProperty(word.word, p);
        return;
    }
}

void RtfReader::documentWord(const RtfWord &word, int parameter)
{
    switch (word.word) {
    // A charset word gives its code page in value; AnsiCodePage overrides that only when its
    // parameter is positive.
    case W::CodePage: m_documentCodePage = word.value; return;
    case W::AnsiCodePage:
        if (parameter > 0)
            m_documentCodePage = parameter;
        return;
    case W::DefaultFont:
        m_defaultFont = parameter;
        m_charDirty = true;
        return;
    // The skip count is stored in the group, and negative counts become 0.
    case W::UnicodeSkip: m_groups.change().unicodeSkip = std::max(0, parameter); return;
    case W::PaperMeasure:
    case W::SectionPaperMeasure: {
        // The first section's page stands in for the document's.
        int &measure = (word.word == W::PaperMeasure ? m_page : m_sectionPage)[word.value];
        // Document-level paper words always win and are taken every time they appear. A section's
        // measure is taken only before the first section ends and only while that measure is still
        // below 0, meaning unset. word.value picks which of the six measures applyInfo later
        // reads.
        if (word.word == W::PaperMeasure || (!m_sectionEnded && measure < 0))
            measure = std::clamp(parameter, 0, maxPaperTwips);
        return;
    }
    case W::Unicode: unicode(parameter); return;
    default: return;
    }
}

// Opens the destination that a word names. A word that belongs only inside a certain parent checks
// for that parent and opens Skip anywhere else, so a stray word cannot write into the wrong table.
void RtfReader::destinationWord(RtfControlWord word)
{
    const Destination dest = top().destination;
    switch (word) {
    case W::FontTable: m_groups.enter(Destination::FontTable); break;
    case W::FontAlt:
        m_groups.enter(dest == Destination::FontTable ? Destination::FontAlt : Destination::Skip);
        break;
    case W::ColorTable:
        // A new color table replaces the previous one.
        m_colors.clear();
        m_groups.enter(Destination::ColorTable);
        break;
    case W::StyleSheet: {
        // Style entries start from blank states so that the words inside them describe only the
        // style, not the formatting around the stylesheet.
        Group &g = m_groups.enter(Destination::StyleSheet);
        g.chr = RtfCharState();
        g.para = RtfParaState();
        m_styles.beginEntry();
        break;
    }
    case W::ListTable: m_groups.enter(Destination::ListTable); break;
    case W::List:
        if (dest == Destination::ListTable) {
            m_lists.beginList();
            m_groups.enter(Destination::List);
        } else {
            m_groups.enter(Destination::Skip);
        }
        break;
    case W::ListLevel:
        if (dest == Destination::List && m_lists.readingList()) {
            m_lists.beginLevel();
            m_groups.enter(Destination::ListLevel);
        } else {
            m_groups.enter(Destination::Skip);
        }
        break;
    case W::LevelText:
        m_lists.beginLevelText();
        m_groups.enter(dest == Destination::ListLevel ? Destination::LevelText : Destination::Skip);
        break;
    case W::ListOverrideTable: m_groups.enter(Destination::ListOverrideTable); break;
    case W::ListOverride:
        m_groups.enter(dest == Destination::ListOverrideTable ? Destination::ListOverride
                                                              : Destination::Skip);
        break;
    case W::Info: m_groups.enter(Destination::Info); break;
    case W::Title:
        m_title.clear();
        m_groups.enter(dest == Destination::Info ? Destination::Title : Destination::Skip);
        break;
    case W::FieldInstruction:
        m_fieldInstruction.clear();
        m_groups.enter(Destination::FieldInstruction);
        break;
    case W::Picture:
        // Pictures are read only where they can be shown; anywhere else the whole group, data
        // included, is skipped.
        if (dest == Destination::Body || dest == Destination::ShapeInstance) {
            m_picture = RtfPicture();
            m_groups.enter(Destination::Picture);
        } else {
            m_groups.enter(Destination::Skip);
        }
        break;
    case W::ListText:
        // Each ListText group starts out before its tab again.
        m_listTextTab = false;
        m_groups.enter(Destination::ListText);
        break;
    case W::Pn: m_groups.enter(Destination::Pn); break;
    case W::PnTextBefore:
    case W::PnTextAfter:
        if (dest == Destination::Pn) {
            const bool before = word == W::PnTextBefore;
            Group &g = m_groups.enter(before ? Destination::PnTextBefore : Destination::PnTextAfter);
            (before ? g.para.pnBefore : g.para.pnAfter).clear();
        } else {
            m_groups.enter(Destination::Skip);
        }
        break;
    case W::ShapeInstance: m_groups.enter(Destination::ShapeInstance); break;
    case W::NestTableProps:
    // These words open no destination, so their contents are read as part of the group around
    // them.
    case W::PassThrough: break;
    // Any other destination word, known or not, hides its whole group.
    default: m_groups.enter(Destination::Skip); break;
    }
}

// Handles words whose meaning depends on the table being read: inside its table a word defines an
// entry, and elsewhere it applies one.
void RtfReader::tableEntryWord(const RtfWord &entry, int parameter)
{
    const RtfControlWord word = entry.word;
    const Destination dest = top().destination;
    const bool fontTable = dest == Destination::FontTable;
    switch (word) {
    case W::Font:
    case W::AssociatedFont:
        // In the font table, Font starts an entry and AssociatedFont is ignored; elsewhere both
        // set the run's font.
        if (fontTable && word == W::Font) {
            if (m_fonts.begin(parameter))
                m_charDirty = true;
        } else if (!fontTable) {
            m_groups.change().chr.setFont(parameter);
            m_charDirty = true;
        }
        return;
    case W::FontCharset:
        if (fontTable)
            m_fonts.setCharset(parameter);
        return;
    case W::FontCodePage:
        if (fontTable)
            m_fonts.setCodePage(parameter);
        return;
    case W::FontFamily:
        if (fontTable)
            m_fonts.setGenericFamily(entry.value);
        return;
    case W::Red: m_colors.setRed(parameter); return;
    case W::Green: m_colors.setGreen(parameter); return;
    case W::Blue: m_colors.setBlue(parameter); return;
    case W::Style:
    case W::CharStyle:
        // Inside the stylesheet, Style and CharStyle number the entry being read, and CharStyle
        // marks it as a character style; in text, Style applies a paragraph style.
        if (dest == Destination::StyleSheet)
            m_styles.setNumber(parameter, word == W::CharStyle);
        else if (word == W::Style)
            applyStyle(parameter);
        else if (const RtfStyleSheet::Style *s = m_styles.characterStyle(parameter)) {
            Group &g = m_groups.change();
            RtfCharState chr = s->chr;
            chr.takeExplicit(g.chr);
            chr.explicitly = g.chr.explicitly;
            chr.link = g.chr.link;
            chr.script = g.chr.script;
            g.chr = chr;
            m_charDirty = true;
        }
        return;
    case W::StyleBasedOn:
        if (dest == Destination::StyleSheet)
            m_styles.setBasedOn(parameter);
        return;
    // In a list definition this names the list. In an override it is parked in the group's
    // para.list, so the following ListNumber can map the override's number to that list.
    case W::ListId:
        if (dest == Destination::List)
            m_lists.setListId(parameter);
        else if (dest == Destination::ListOverride)
            m_groups.change().para.list = parameter; // the override's list until \ls names it
        return;
    case W::LevelNumberFormat:
        if (dest == Destination::ListLevel)
            m_lists.setNumberFormat(parameter);
        return;
    case W::LevelStartAt:
        if (dest == Destination::ListLevel)
            m_lists.setStartAt(parameter);
        return;
    case W::ListNumber:
        // In an override, ListNumber maps the override number to the parked list id; elsewhere it
        // puts the paragraph into that numbered list.
        if (dest == Destination::ListOverride) {
            m_lists.addOverride(parameter, top().para.list);
        } else {
            RtfParaState &para = m_groups.change().para;
            para.list = parameter;
            para.explicitly |= RtfParaState::ListField;
        }
        m_paraDirty = true;
        return;
    case W::ListLevelNumber: {
        RtfParaState &para = m_groups.change().para;
        // Levels are held between 0 and 8, which gives nine levels.
        para.listLevel = std::clamp(parameter, 0, 8);
        para.explicitly |= RtfParaState::ListField;
        m_paraDirty = true;
        return;
    }
    default: return;
    }
}

// Rebuilds the group's state from the style and lays the group's own explicit settings over it.
// For example, an alignment set before the style word survives, even though the style has an
// alignment of its own.
void RtfReader::applyStyle(int number)
{
    const RtfStyleSheet::Style *s = m_styles.paragraphStyle(number);
    if (!s)
        return;
    Group &g = m_groups.change();
    // What the paragraph and its text set themselves stays, wherever it
    // stands among their properties.
    RtfParaState para = s->para;
    para.takeExplicit(g.para);
    // The result still records only what the group set itself, so a later style again replaces the
    // style values while keeping the explicit ones.
    para.explicitly = g.para.explicitly;
    // Table depth comes only from the table words, never from a style.
    para.tableDepth = g.para.tableDepth;
    // Some writers restate the style in every run: a style with no list of
    // its own leaves the paragraph in its list.
    if (!(s->para.explicitly & RtfParaState::ListField)) {
        para.list = g.para.list;
        para.listLevel = g.para.listLevel;
        para.pnStyle = g.para.pnStyle;
        para.pnLevel = g.para.pnLevel;
        para.pnStart = g.para.pnStart;
        para.pnBefore = g.para.pnBefore;
        para.pnAfter = g.para.pnAfter;
    }
    RtfCharState chr = s->chr;
    chr.takeExplicit(g.chr);
    chr.explicitly = g.chr.explicitly;
    // A run's hyperlink and script are not style properties, so they carry over.
    chr.link = g.chr.link;
    chr.script = g.chr.script;
    g.para = std::move(para);
    g.chr = chr;
    m_charDirty = m_paraDirty = true;
}

// Row words write to the definition for the current table depth; the nested row end reads that
// definition, and the plain row end reads depth 1's.
void RtfReader::tableWord(RtfControlWord word, int parameter)
{
    switch (word) {
    case W::RowDefaults: rowDefinition(top().para.tableDepth) = RowDefinition(); return;
    // Merge flags collect until the next CellRightEdge, which stores them for its cell and clears
    // them.
    case W::CellMerged: rowDefinition(top().para.tableDepth).nextMerge |= DocumentSink::MergedLeft; return;
    case W::CellMergedVertically:
        rowDefinition(top().para.tableDepth).nextMerge |= DocumentSink::MergedUp;
        return;
    case W::CellRightEdge: {
        RowDefinition &row = rowDefinition(top().para.tableDepth);
        // At most 1000 edges are kept per row; later edges still clear the pending merge.
        if (row.edges.size() < 1000) {
            row.edges.append(std::clamp(parameter, 0, 1000000));
            row.merges.append(row.nextMerge);
        }
        row.nextMerge = 0;
        return;
    }
    case W::InTable:
        // InTable only raises depth 0 to 1, so it never lowers a nested depth set by TableDepth.
        if (top().para.tableDepth == 0) {
            m_groups.change().para.tableDepth = 1;
            m_paraDirty = true;
        }
        return;
    case W::TableDepth:
        // Depth is held between 0 and maxTableDepth; for example, 7 becomes 5.
        m_groups.change().para.tableDepth = std::clamp(parameter, 0, maxTableDepth);
        m_paraDirty = true;
        return;
    default: return;
    }
}

void RtfReader::breakWord(const RtfWord &word)
{
    switch (word.word) {
    case W::Cell:
    case W::NestedCell:
    case W::Row:
    case W::NestedRow: tableEnd(word.word); return;
    case W::Par:
        // A paragraph break whose value is 1 also ends the section, after which section paper
        // words are no longer taken; once set, the flag stays set.
        m_sectionEnded = m_sectionEnded || word.value == 1;
        paragraphEnd();
        return;
    case W::Page:
        if (inBody()) {
            syncFormats();
            m_sink.pageBreak();
        }
        return;
    case W::Tab:
        // The first tab inside ListText only marks where the label ends; any later tab is text.
        if (top().destination == Destination::ListText && !m_listTextTab) {
            m_listTextTab = true;
            return;
        }
        character(u'\t');
        return;
    default: return;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    switch (symbol) {
    // The mark is consumed by the next control word and cleared at any brace.
    case '*': m_ignorable = true; return;
    case '~': character(0x00A0); return;
    case '-': character(0x00AD); return;
    case '_': character(0x2011); return;
    case '\\':
    case '{':
    case '}': character(char16_t(symbol)); return;
    // A backslash before a line break acts as a paragraph end.
    case '\n': paragraphEnd(); return;
    case '\t': character(u'\t'); return;
    default: return;
    }
}

// Takes the bytes after Binary. They are appended to a decodable picture when they fit the image
// budget, and consumed and dropped everywhere else.
void RtfReader::binary(int count)
{
    if (count <= 0)
        return;
    if (m_skip > 0 || top().destination != Destination::Picture || !m_picture.decodable()) {
        // Data standing in for a Unicode character uses up a single skip count, however many bytes
        // it holds.
        if (m_skip > 0)
            --m_skip;
        m_tokenizer.takeBytes(count);
        return;
    }
    // Some writers announce binary data and then write it as hex.
    const QByteArrayView next = m_tokenizer.peekBytes(std::min(count, 32));
    // When the first bytes (at most 32) are all hex digits, nothing is taken: the tokenizer then
    // reads them as text, and appendHex decodes them.
    if (std::all_of(next.begin(), next.end(), isHexDigit))
        return;
    QByteArrayView data = m_tokenizer.takeBytes(count);
    // A count one too large swallows the group's closing brace.
    if (data.endsWith('}') && endsLikeImage(data.chopped(1))) {
        // A count one too large would swallow the group's closing brace; when the data before that
        // brace ends like a whole image, the brace is given back so the group still closes.
        data.chop(1);
        m_tokenizer.giveBack(1);
    }
    // Data that would push the picture past the budget is dropped.
    if (m_picture.dataSize() + data.size() <= m_imageBudget)
        m_picture.appendBinary(data);
}

// Routes a run of literal text bytes. Skip counts take from its front, non-text destinations drop
// it, picture data is hex-decoded, and other text is decoded one of two ways.
void RtfReader::textBytes(QByteArrayView bytes)
{
    if (m_skip > 0) {
        // For example, after a Unicode word with a skip count of 2, the text "abc" loses "ab" and
        // only "c" goes on.
        const qsizetype n = std::min<qsizetype>(m_skip, bytes.size());
        m_skip -= int(n);
        bytes = bytes.sliced(n);
        if (bytes.isEmpty())
            return;
    }
    switch (top().destination) {
    case Destination::Skip:
    case Destination::Pn:
    case Destination::ShapeInstance:
    case Destination::ListTable:
    case Destination::List:
    case Destination::ListLevel:
    case Destination::ListOverrideTable:
    case Destination::ListOverride:
    case Destination::Info: return;
    case Destination::Picture:
        // Two hex digits make one byte, so half the text length estimates how much data is added.
        if (m_picture.decodable() && m_picture.dataSize() + bytes.size() / 2 <= m_imageBudget)
            m_picture.appendHex(bytes);
        return;
    default: break;
    }
    // Printable ASCII with no bytes pending needs no code page, so it is passed on at once as
    // Latin-1; m_decoded is reused to spare allocations.
    bool plain = m_bytes.isEmpty();
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E) {
            plain = false;
            break;
        }
    }
    if (plain) {
        m_decoded.resize(0);
        m_decoded.append(QLatin1StringView(bytes.data(), bytes.size()));
        text(m_decoded);
        return;
    }
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Control bytes, such as line breaks in the file, are dropped; tab is kept.
        if (u >= 0x20 || u == '\t')
            m_bytes.append(c);
    }
}

// Decodes the pending bytes in the code page in force now and passes the text on.
void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    m_decoded.resize(0);
    codePage(currentCodePage()).appendDecoded(m_bytes, m_decoded);
    m_bytes.resize(0);
    text(m_decoded);
}

// In the font table, this is the code page of the font entry being read. Elsewhere it is the page
// of the run's font, where East Asian and complex-script runs use their own fonts when one is set.
// It falls back to the default font, and then to the document page when the font has none (0).
int RtfReader::currentCodePage() const
{
    const Destination d = top().destination;
    if (d == Destination::FontTable || d == Destination::FontAlt)
        return m_fonts.readingCodePage(m_documentCodePage);
    const RtfCharState &chr = top().chr;
    int font = chr.font;
    if (chr.script == Script::EastAsian && chr.eastAsianFont >= 0)
        font = chr.eastAsianFont;
    else if (chr.script == Script::Complex && chr.complexFont >= 0)
        font = chr.complexFont;
    const int page = m_fonts.codePage(font >= 0 ? font : m_defaultFont);
    return page ? page : m_documentCodePage;
}

const CodePage &RtfReader::codePage(int number)
{
    // Each code page is built once per number and kept; unique_ptr keeps it at a fixed address
    // however the map grows.
    std::unique_ptr<CodePage> &page = m_codePages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    return *page;
}

void RtfReader::character(char16_t c)
{
    text(QStringView(&c, 1));
}

// Sets up the skip for the fallback text that follows a Unicode word, then emits the character,
// joining surrogates that arrive as two separate words.
void RtfReader::unicode(int value)
{
    m_skip = top().unicodeSkip;
    // Values above 32767 are written as negative 16-bit numbers, so a parameter of -4 means 65532.
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0x10FFFF)
        return;
    // Values beyond 0xFFFF are split into a surrogate pair right here; for example, 0x1F600 gives
    // two UTF-16 units.
    if (value > 0xFFFF) {
        const char32_t v = char32_t(value);
        const QChar pair[2] = {QChar::highSurrogate(v), QChar::lowSurrogate(v)};
        text(QStringView(pair, 2));
        return;
    }
    const auto c = char16_t(value);
    // A high surrogate waits for its low partner; if one is already waiting, the old one is
    // emitted as U+FFFD and replaced.
    if (QChar::isHighSurrogate(c)) {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            character(0xFFFD);
        }
        m_highSurrogate = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
        // A low surrogate with no high one before it becomes U+FFFD.
        if (!m_highSurrogate) {
            character(0xFFFD);
            return;
        }
        const QChar pair[2] = {QChar(m_highSurrogate), QChar(c)};
        m_highSurrogate = 0;
        text(QStringView(pair, 2));
        return;
    }
    character(c);
}

void RtfReader::text(QStringView s)
{
    if (s.isEmpty())
        return;
    // Any text arriving while a high surrogate waits breaks the pair. unicode clears
    // m_highSurrogate before sending a pair, so this fires only for unpaired highs.
    if (m_highSurrogate) {
        // A high surrogate that no low one followed.
        m_highSurrogate = 0;
        character(0xFFFD);
    }
    switch (top().destination) {
    case Destination::Body:
        // Hidden text is dropped from the body.
        if (!top().chr.hidden)
            bodyText(s);
        return;
    case Destination::ListText:
        if (m_listTextTab && !top().chr.hidden)
            bodyText(s);
        return;
    case Destination::FontTable:
        if (m_fonts.appendName(s))
            m_charDirty = true;
        return;
    case Destination::FontAlt: m_fonts.appendAlternative(s); return;
    case Destination::ColorTable: m_colors.appendText(s); return;
    case Destination::StyleSheet: m_styles.appendName(s, top().chr, top().para); return;
    case Destination::LevelText: m_lists.appendLevelText(s); return;
    case Destination::PnTextBefore: m_groups.change().para.pnBefore += s; return;
    case Destination::PnTextAfter: m_groups.change().para.pnAfter += s; return;
    case Destination::FieldInstruction: m_fieldInstruction += s; return;
    case Destination::Title: m_title += s; return;
    default: return;
    }
}

// Inserts body text after syncing formats. When scripts take different formats (oneFormat is
// false), the text is cut wherever the script changes, and each piece gets its script's format.
void RtfReader::bodyText(QStringView s)
{
    syncFormats();
    const bool split = !top().chr.oneFormat();
    // Fast path: one format for every script, Western script current, and no letters of another
    // script in the text.
    if (!split && m_script == Script::Western && !hasScriptLetters(s)) {
        m_sink.insertText(s);
        return;
    }
    // Each character takes its script's format; spaces, digits and marks
    // take the script of the letter before them.
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const std::optional<Script> script = scriptOf(s.at(i));
        // Characters with no script of their own never switch the script, so they join the run
        // before them.
        if (!script || *script == m_script)
            continue;
        // m_script follows the text even when nothing is split, so the next text starts in the
        // last script seen.
        if (split && i > from) {
            m_sink.insertText(s.sliced(from, i - from));
            from = i;
        }
        m_script = *script;
        if (split)
            sendCharFormat();
    }
    m_sink.insertText(s.sliced(from));
}

// The link goes into the group that is on top after the instruction closes, so the text read after
// it in that group carries the link.
void RtfReader::finishFieldInstruction()
{
    const QString target = hyperlinkTarget(m_fieldInstruction.trimmed());
    m_fieldInstruction.clear();
    // An instruction that yields no hyperlink target adds nothing.
    if (target.isEmpty())
        return;
    m_links.append(target);
    // Links are referred to by their index in m_links.
    m_groups.change().chr.link = int(m_links.size() - 1);
    m_charDirty = true;
}

void RtfReader::finishPicture()
{
    // The picture is moved out and the member reset first, so the member is empty whatever happens
    // next.
    const RtfPicture picture = std::move(m_picture);
    m_picture = RtfPicture();
    const Destination dest = top().destination;
    // A picture group closing into any other destination is discarded.
    if (dest != Destination::Body && dest != Destination::ShapeInstance)
        return;
    // Decoding charges the image's size to the shared budget, so later pictures get less.
    const QImage image = picture.decode(m_imageBudget);
    if (image.isNull())
        return;
    syncFormats();
    m_sink.insertImage(image, picture.displaySize(image));
}

// Sends a format only when it is marked dirty and differs from what was sent last, ignoring who
// set each field; the first call sends both formats.
void RtfReader::syncFormats()
{
    if (m_paraDirty) {
        m_paraDirty = false;
        if (!m_sentAny || !top().para.formatsLike(m_sentPara)) {
            m_sentPara = top().para;
            paragraphFormat(m_sentPara);
        }
    }
    if (m_charDirty) {
        m_charDirty = false;
        if (!m_sentAny || !top().chr.formatsLike(m_sentChar)) {
            m_sentChar = top().chr;
            sendCharFormat();
        }
    }
    m_sentAny = true;
}

void RtfReader::sendCharFormat()
{
    // Works from the last sent state rather than the group's, so a script change in the middle of
    // text reformats that same state.
    const RtfCharState &chr = m_sentChar;
    int font = chr.font;
    if (m_script == Script::EastAsian && chr.eastAsianFont >= 0)
        font = chr.eastAsianFont;
    else if (m_script == Script::Complex && chr.complexFont >= 0)
        font = chr.complexFont;
    const int link = chr.link;
    // A link index outside m_links yields no link.
    m_sink.setCharFormat(charFormat(chr, m_script, m_fonts.families(font >= 0 ? font : m_defaultFont),
                                    m_colors,
                                    link >= 0 && link < m_links.size() ? m_links.at(link) : QString()));
}

// Outside the body the break is ignored. The script goes back to Western, and the character format
// is resent only when scripts take different formats.
void RtfReader::paragraphEnd()
{
    if (!inBody())
        return;
    syncFormats();
    m_sink.endParagraph();
    if (m_script != Script::Western) {
        m_script = Script::Western;
        if (!top().chr.oneFormat())
            sendCharFormat();
    }
}

// Cell and Row act at depth 1, while the nested forms act at the paragraph's depth but never
// shallower than 2.
void RtfReader::tableEnd(RtfControlWord word)
{
    if (!inBody())
        return;
    syncFormats();
    const int depth = top().para.tableDepth;
    switch (word) {
    case W::Cell: m_sink.endCell(1); break;
    case W::NestedCell: m_sink.endCell(std::max(2, depth)); break;
    // The row's edges and merges come from the definition for its depth, which the row words
    // filled.
    case W::Row: m_sink.endRow(1, rowDefinition(1).edges, rowDefinition(1).merges); break;
    default: {
        const RowDefinition &row = rowDefinition(std::max(2, depth));
        m_sink.endRow(std::max(2, depth), row.edges, row.merges);
        break;
    }
    }
}

// Depths outside 1..maxTableDepth use the nearest slot, so depth 0 shares depth 1's definition.
RtfReader::RowDefinition &RtfReader::rowDefinition(int depth)
{
    return m_rowDefinitions[std::clamp(depth, 1, maxTableDepth)];
}

// Builds a paragraph's block format and list format from a numbered list (ListNumber), from
// old-style numbering, or from neither.
void RtfReader::paragraphFormat(const RtfParaState &para)
{
    RtfNumberFormat counting{QTextListFormat::ListStyleUndefined, -1};
    int level = 0;
    int start = 1;
    qint64 key = -1;
    QString prefix;
    QString suffix = QStringLiteral(".");
    RtfParaState placed = para;
    // A numbered list wins over old-style numbering settings.
    if (para.list > 0) {
        level = para.listLevel;
        // A list level that the table does not define still makes the paragraph a bullet item.
        counting.style = QTextListFormat::ListDisc;
        if (const RtfListTable::Level *definition = m_lists.level(para.list, level)) {
            counting = {definition->style, definition->numberStyle};
            start = definition->start;
            // Text around the level's own number; numbers of the levels
            // above stay as placeholders for the document to fill in.
            const qsizetype own = definition->text.lastIndexOf(QChar(level));
            // For example, at level 1 a text of char 0, '.', char 1, ')' gives the prefix char 0
            // '.' and the suffix ')'. With no char equal to the level, the prefix stays empty and
            // the suffix stays ".".
            if (own >= 0) {
                prefix = definition->text.left(own);
                suffix = definition->text.mid(own + 1);
            }
            // The level's indents are its paragraphs' unless they give
            // their own.
            if (definition->hasLeftIndent && !(para.explicitly & RtfParaState::LeftIndentField))
                placed.leftIndent = definition->leftIndent;
            if (definition->hasFirstIndent && !(para.explicitly & RtfParaState::FirstIndentField))
                placed.firstIndent = definition->firstIndent;
        }
        // Paragraphs with the same list number share one list, and any such paragraph ends a run
        // of old-style numbering.
        key = para.list;
        m_pnOpen = false;
    } else if (para.pnStyle) {
        counting.style = QTextListFormat::Style(para.pnStyle);
        level = para.pnLevel;
        start = para.pnStart;
        prefix = para.pnBefore;
        suffix = para.pnAfter;
        // A run of old-style numbered paragraphs that follows any other paragraph starts a new
        // generation, so separate runs count separately.
        if (!m_pnOpen)
            ++m_pnGeneration;
        m_pnOpen = true;
        // Bit 40 keeps these keys apart from list numbers; the generation, the negated style (Qt's
        // list styles are negative) and the level pick a list within a run. For example,
        // generation 2, ListDecimal (-4) and level 0 give 2^40 + 512 + 64.
        key = (qint64(1) << 40) | (qint64(m_pnGeneration) << 8) | (-para.pnStyle << 4) | level;
    } else {
        m_pnOpen = false;
    }
    int listKey = -1;
    QTextListFormat listFormat;
    const bool inList = counting.style != QTextListFormat::ListStyleUndefined;
    if (inList) {
        auto it = m_listKeys.constFind(key);
        // Keys get numbers 0, 1, 2… in the order they are first seen, and those numbers are the
        // sink's list keys.
        if (it == m_listKeys.cend())
            it = m_listKeys.insert(key, int(m_listKeys.size()));
        listKey = *it;
        listFormat.setStyle(counting.style);
        // The paragraph's indents are the list's whole indent.
        listFormat.setIndent(0);
        listFormat.setProperty(ListAtFileIndents, true);
        listFormat.setProperty(ListLevel, level);
        // Start, number style, prefix and suffix are set only when they carry something: a start
        // other than 1, a style that Qt lacks, a non-empty prefix, or a suffix other than ".".
        if (start != 1)
            listFormat.setProperty(ListStart, start);
        if (counting.numberStyle >= 0)
            listFormat.setProperty(ListNumberStyle, counting.numberStyle);
        // Qt's numbered styles lie below ListSquare, so bullet styles never get a prefix or
        // suffix.
        if (counting.style < QTextListFormat::ListSquare) {
            if (!prefix.isEmpty())
                listFormat.setNumberPrefix(prefix);
            if (suffix != u".")
                listFormat.setNumberSuffix(suffix);
        }
    }
    // The level is passed only for numbered lists; an old-style level is already part of its list
    // key.
    m_sink.setParagraphFormat(blockFormat(placed, inList), para.tableDepth, listKey,
                              para.list > 0 ? level : 0, listFormat);
}

// Puts the title, paper size and margins on the document; each measure set for the whole document
// wins over the first section's.
void RtfReader::applyInfo()
{
    if (!m_title.isEmpty())
        m_doc.setMetaInformation(QTextDocument::DocumentTitle, m_title);
    QTextFrameFormat root = m_doc.rootFrame()->frameFormat();
    bool paged = false;
    static const DocumentProperty properties[] = {PaperWidth,  PaperHeight, MarginLeft,
                                                  MarginRight, MarginTop,   MarginBottom};
    for (std::size_t i = 0; i < std::size(properties); ++i) {
        const int twips = m_page[i] >= 0 ? m_page[i] : m_sectionPage[i];
        // Paper of no size is no paper; a margin of nothing is one.
        if (twips > 0 || (twips == 0 && i >= 2)) {
            // Twips become points, so a paper width of 12240 becomes 612. A margin of 0 is still
            // set, while a paper width of 0 is not.
            root.setProperty(properties[i], twips / 20.0);
            paged = true;
        }
    }
    // The root frame format is replaced only when at least one measure was set.
    if (paged)
        m_doc.rootFrame()->setFrameFormat(root);
}

} // namespace richtext
