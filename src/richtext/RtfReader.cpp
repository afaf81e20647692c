#include "richtext/RtfReader.h"

#include "richtext/BlockProperty.h"
#include "richtext/HyperlinkField.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextListFormat>

#include <algorithm>
#include <cmath>

namespace richtext {

namespace {

// Deeper tables than this are read as paragraphs of the deepest one: each
// level of nesting doubles the time the layout takes for the table (2 ms for
// a one-cell table five deep, 90 ms ten deep).
constexpr int maxTableDepth = 5;
// Groups that change something keep a state of their own, a few hundred bytes
// each; deeper than this a group's formatting is dropped and a destination is
// skipped, so that a file of unclosed groups cannot take memory without bound.
// No real document comes near.
constexpr std::size_t maxGroupStates = 1000;
// Twips to document units (pixels at 96 dpi).
constexpr double twipsPerUnit = 15.0;

using W = RtfControlWord;

int listStyleForNumberFormat(int nfc)
{
    switch (nfc) {
    case 0: return QTextListFormat::ListDecimal;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 255: return 0;
    default: return QTextListFormat::ListDisc;
    }
}

int bulletStyle(QStringView levelText)
{
    // The first character is the length of the rest.
    const QChar c = levelText.size() > 1 ? levelText.at(1) : QChar();
    switch (c.unicode()) {
    case u'o':
    case 0x25E6: // white bullet
    case 0xF06F: return QTextListFormat::ListCircle;
    case 0xA7:
    case 0xF0A7:
    case 0x25AA:
    case 0x25A0:
    case 0xF0FA: return QTextListFormat::ListSquare;
    default: return QTextListFormat::ListDisc;
    }
}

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

RtfReader::RtfReader(QByteArrayView data, QTextDocument &doc)
    : m_tokenizer(data)
    , m_end(data.lastIndexOf('}') + 1)
    , m_doc(doc)
    , m_sink(doc)
    // Decoded pictures may take this much memory in all.
    , m_imageBudget(qint64(64) * 1024 * 1024 + qint64(data.size()) * 32)
{
    m_groups.emplace_back();
    m_rowDefinitions.resize(maxTableDepth + 1);
}

void RtfReader::read(ReadProgress *progress)
{
    using T = RtfTokenizer::Type;
    int untilCheck = 0;
    for (;;) {
        if (progress && --untilCheck <= 0) {
            untilCheck = 4096;
            if (progress->isCancelled())
                return;
            progress->setDone(m_tokenizer.position());
        }
        if (m_rootClosed && m_tokenizer.position() >= m_end) {
            flushBytes();
            break;
        }
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.type == T::Text) {
            textBytes(token.word);
            continue;
        }
        if (token.type == T::HexByte) {
            if (m_skip > 0) {
                --m_skip;
            } else if (top().destination == Destination::Picture) {
                // Escaped bytes carry no picture data.
            } else if (top().destination == Destination::LevelText && token.byte < 0x20) {
                // The text's length, and the places of the level numbers.
                flushBytes();
                m_levelText += QChar(token.byte);
            } else if (token.byte != 0) {
                m_bytes.append(char(token.byte));
            }
            continue;
        }
        flushBytes();
        if (token.type == T::End)
            break;
        switch (token.type) {
        case T::GroupStart:
            m_skip = 0;
            m_ignorable = false;
            m_rootClosed = false;
            openGroup();
            break;
        case T::GroupEnd:
            m_skip = 0;
            m_ignorable = false;
            closeGroup();
            m_rootClosed = m_groups.size() == 1 && m_groups.front().shared == 0;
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
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        character(0xFFFD);
    }
    m_sink.finish();
    applyInfo();
}

bool RtfReader::tooDeep() const
{
    return m_groups.back().shared > 0 && m_groups.size() >= maxGroupStates;
}

RtfReader::Group &RtfReader::ownState()
{
    Group &g = m_groups.back();
    if (g.shared == 0)
        return g;
    --g.shared;
    Group copy = g;
    copy.shared = 0;
    m_groups.push_back(std::move(copy));
    return m_groups.back();
}

RtfReader::Group &RtfReader::change()
{
    if (!tooDeep())
        return ownState();
    m_scratch = m_groups.back();
    m_scratch.shared = 0;
    return m_scratch;
}

RtfReader::Group &RtfReader::enter(Destination d)
{
    if (!tooDeep()) {
        Group &g = ownState();
        g.destination = d;
        return g;
    }
    // Inside a skipped group nothing asks for a state, so this adds one group
    // at most.
    ownState().destination = Destination::Skip;
    m_scratch = m_groups.back();
    return m_scratch;
}

void RtfReader::openGroup()
{
    ++m_groups.back().shared;
}

void RtfReader::closeGroup()
{
    Group &g = m_groups.back();
    if (g.shared > 0) {
        --g.shared;
        return;
    }
    if (m_groups.size() == 1)
        return; // a stray closing brace
    const Group closed = std::move(g);
    m_groups.pop_back();
    m_charDirty = true;
    m_paraDirty = true;
    const Destination parent = top().destination;
    switch (closed.destination) {
    case Destination::Picture:
        if (parent != Destination::Picture)
            finishPicture();
        break;
    case Destination::FieldInstruction:
        if (parent != Destination::FieldInstruction)
            finishFieldInstruction();
        break;
    case Destination::Pn:
        if (parent != Destination::Pn) {
            ParaState &para = change().para;
            para.pnStyle = closed.para.pnStyle;
            para.pnLevel = closed.para.pnLevel;
            para.pnBefore = closed.para.pnBefore;
            para.pnAfter = closed.para.pnAfter;
        }
        break;
    case Destination::PnTextBefore:
        if (parent == Destination::Pn)
            change().para.pnBefore = closed.para.pnBefore;
        break;
    case Destination::PnTextAfter:
        if (parent == Destination::Pn)
            change().para.pnAfter = closed.para.pnAfter;
        break;
    case Destination::FontTable:
    case Destination::FontAlt:
        if (parent != Destination::FontTable && parent != Destination::FontAlt)
            commitFont();
        break;
    case Destination::LevelText:
        if (parent == Destination::ListLevel && !m_lists.isEmpty()) {
            ListDefinition &list = m_lists.last();
            const int level = list.levelCount - 1;
            if (level >= 0 && level < 9) {
                if (list.styles[level] == QTextListFormat::ListDisc)
                    list.styles[level] = bulletStyle(m_levelText);
                // The first character is the length of the rest.
                list.texts[level] =
                    m_levelText.mid(1, m_levelText.isEmpty() ? 0 : m_levelText.at(0).unicode());
            }
        }
        break;
    default: break;
    }
}

bool RtfReader::inBody() const
{
    const Destination d = top().destination;
    return d == Destination::Body || (d == Destination::ListText && m_listTextTab);
}

void RtfReader::controlWord(const RtfTokenizer::Token &token)
{
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    const RtfControlWord word = lookupControlWord(token.word);
    if (word == W::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (top().destination == Destination::Skip)
        return;
    const int p = token.parameter;
    const bool on = !token.hasParameter || p != 0;
    switch (word) {
    case W::Unknown:
        if (ignorable)
            enter(Destination::Skip);
        return;
    case W::Ansi: m_documentCodePage = 1252; return;
    case W::Mac: m_documentCodePage = 10000; return;
    case W::Pc: m_documentCodePage = 437; return;
    case W::Pca: m_documentCodePage = 850; return;
    case W::AnsiCodePage:
        if (p > 0)
            m_documentCodePage = p;
        return;
    case W::DefaultFont:
        m_defaultFont = p;
        m_charDirty = true;
        return;
    case W::UnicodeSkip: change().unicodeSkip = std::max(0, p); return;
    case W::Unicode: unicode(p); return;
    default: break;
    }
    if (word <= W::PassThrough && word >= W::FontTable) {
        destinationWord(word);
        return;
    }
    const Destination dest = top().destination;
    switch (word) {
    case W::Font:
        if (dest == Destination::FontTable) {
            commitFont();
            m_fontId = p;
        } else {
            change().chr.font = p;
            m_charDirty = true;
        }
        return;
    case W::FontCharset:
        if (dest == Destination::FontTable)
            m_font.charsetCodePage = CodePage::forCharset(p);
        return;
    case W::FontCodePage:
        // A code page given by number goes before the one the charset implies.
        if (dest == Destination::FontTable)
            m_font.codePage = p > 0 ? p : 0;
        return;
    case W::FontSerif:
    case W::FontSans:
    case W::FontMonospace:
    case W::FontScript:
    case W::FontDecorative:
        if (dest == Destination::FontTable) {
            static const char *const generic[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy"};
            m_font.generic = QLatin1StringView(generic[int(word) - int(W::FontSerif)]);
        }
        return;
    case W::Red: m_red = std::clamp(p, 0, 255); return;
    case W::Green: m_green = std::clamp(p, 0, 255); return;
    case W::Blue: m_blue = std::clamp(p, 0, 255); return;
    case W::Style:
    case W::CharStyle:
        if (dest == Destination::StyleSheet) {
            m_styleNumber = p;
            m_charStyle = word == W::CharStyle;
        } else if (word == W::Style && m_paragraphStyles.contains(p)) {
            const Style &s = m_paragraphStyles[p];
            Group &g = change();
            const ParaState before = g.para;
            const int link = g.chr.link;
            g.para = s.para;
            g.para.tableDepth = before.tableDepth;
            // Some writers restate the style in every run: a style with no
            // list of its own leaves the paragraph in its list.
            if (s.para.list == 0 && s.para.pnStyle == 0) {
                g.para.list = before.list;
                g.para.listLevel = before.listLevel;
                g.para.pnStyle = before.pnStyle;
                g.para.pnLevel = before.pnLevel;
                g.para.pnBefore = before.pnBefore;
                g.para.pnAfter = before.pnAfter;
            }
            g.chr = s.chr;
            g.chr.link = link;
            m_charDirty = m_paraDirty = true;
        } else if (word == W::CharStyle && m_charStyles.contains(p)) {
            Group &g = change();
            const int link = g.chr.link;
            g.chr = m_charStyles[p].chr;
            g.chr.link = link;
            m_charDirty = true;
        }
        return;
    case W::ListId:
        if (dest == Destination::List && !m_lists.isEmpty())
            m_lists.last().id = p;
        else if (dest == Destination::ListOverride)
            change().para.list = p; // the override's list until \ls names it
        return;
    case W::LevelNumberFormat:
        if (dest == Destination::ListLevel && !m_lists.isEmpty()) {
            ListDefinition &list = m_lists.last();
            const int level = list.levelCount - 1;
            if (level >= 0 && level < 9)
                list.styles[level] = listStyleForNumberFormat(p);
        }
        return;
    case W::ListNumber:
        if (dest == Destination::ListOverride)
            m_overrides.insert(p, top().para.list);
        else
            change().para.list = p;
        m_paraDirty = true;
        return;
    case W::ListLevelNumber:
        change().para.listLevel = std::clamp(p, 0, 8);
        m_paraDirty = true;
        return;
    default: break;
    }

    if (word >= W::Plain && word <= W::Hidden) {
        CharState &c = change().chr;
        m_charDirty = true;
        switch (word) {
        case W::Plain: {
            const int link = c.link;
            c = CharState();
            c.link = link;
            break;
        }
        case W::Bold: c.bold = on; break;
        case W::Italic: c.italic = on; break;
        case W::Underline:
            c.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
            break;
        case W::UnderlineDotted: c.underline = on ? QTextCharFormat::DotLine : 0; break;
        case W::UnderlineDash: c.underline = on ? QTextCharFormat::DashUnderline : 0; break;
        case W::UnderlineDashDot: c.underline = on ? QTextCharFormat::DashDotLine : 0; break;
        case W::UnderlineDashDotDot: c.underline = on ? QTextCharFormat::DashDotDotLine : 0; break;
        case W::UnderlineWave: c.underline = on ? QTextCharFormat::WaveUnderline : 0; break;
        case W::UnderlineNone: c.underline = 0; break;
        case W::Strike: c.strike = on; break;
        case W::Super: c.vertical = on ? 1 : 0; break;
        case W::Sub: c.vertical = on ? -1 : 0; break;
        case W::NoSuperSub: c.vertical = 0; break;
        case W::Up: c.vertical = token.hasParameter && p == 0 ? 0 : 1; break;
        case W::Down: c.vertical = token.hasParameter && p == 0 ? 0 : -1; break;
        case W::FontSize: c.size = token.hasParameter && p > 0 ? std::min(p, 3276) : 24; break;
        case W::Foreground: c.foreground = p; break;
        case W::Background:
        case W::Highlight: c.background = p; break;
        case W::Caps: c.caps = on; break;
        case W::SmallCaps: c.smallCaps = on; break;
        case W::SingleByte: c.doubleByte = false; break;
        case W::DoubleByte: c.doubleByte = true; break;
        case W::AssociatedSize: c.associatedSize = p > 0 ? std::min(p, 3276) : 0; break;
        case W::AssociatedBold: c.associatedBold = on; break;
        case W::AssociatedItalic: c.associatedItalic = on; break;
        case W::Hidden: c.hidden = on; break;
        default: break;
        }
        return;
    }

    if (word >= W::ParagraphDefault && word <= W::PnLowerLetter) {
        ParaState &a = change().para;
        m_paraDirty = true;
        // Indents beyond a few metres are damage, not layout.
        const int length = std::clamp(p, -1000000, 1000000);
        switch (word) {
        case W::ParagraphDefault: a = ParaState(); break;
        case W::AlignLeft: a.alignment = 0; break;
        case W::AlignRight: a.alignment = 1; break;
        case W::AlignCenter: a.alignment = 2; break;
        case W::AlignJustify: a.alignment = 3; break;
        case W::LeftIndent: a.leftIndent = length; break;
        case W::RightIndent: a.rightIndent = length; break;
        case W::FirstIndent: a.firstIndent = length; break;
        case W::SpaceBefore: a.spaceBefore = length; break;
        case W::SpaceAfter: a.spaceAfter = length; break;
        case W::LineSpacing: a.lineSpacing = length; break;
        case W::LineSpacingMultiple: a.lineSpacingMultiple = on; break;
        case W::TabRight: a.tabType = QTextOption::RightTab; break;
        case W::TabCenter: a.tabType = QTextOption::CenterTab; break;
        case W::TabDecimal: a.tabType = QTextOption::DelimiterTab; break;
        case W::TabPosition: {
            QTextOption::Tab tab;
            tab.position = std::max(0, length) / twipsPerUnit;
            tab.type = QTextOption::TabType(a.tabType);
            if (a.tabType == QTextOption::DelimiterTab)
                tab.delimiter = u'.';
            a.tabs.append(tab);
            a.tabType = 0;
            break;
        }
        case W::OutlineLevel: a.heading = p >= 0 && p < 6 ? p + 1 : 0; break;
        case W::PageBreakBefore: a.pageBreakBefore = on; break;
        case W::PnBullet:
            a.pnStyle = QTextListFormat::ListDisc;
            a.pnLevel = 0;
            break;
        case W::PnBody:
            if (a.pnStyle == 0)
                a.pnStyle = QTextListFormat::ListDecimal;
            break;
        case W::PnLevel:
            a.pnLevel = std::clamp(p - 1, 0, 8);
            if (a.pnStyle == 0)
                a.pnStyle = QTextListFormat::ListDecimal;
            break;
        case W::PnDecimal: a.pnStyle = QTextListFormat::ListDecimal; break;
        case W::PnUpperRoman: a.pnStyle = QTextListFormat::ListUpperRoman; break;
        case W::PnLowerRoman: a.pnStyle = QTextListFormat::ListLowerRoman; break;
        case W::PnUpperLetter: a.pnStyle = QTextListFormat::ListUpperAlpha; break;
        case W::PnLowerLetter: a.pnStyle = QTextListFormat::ListLowerAlpha; break;
        default: break;
        }
        return;
    }

    switch (word) {
    case W::RowDefaults: rowDefinition(top().para.tableDepth) = RowDefinition(); return;
    case W::CellMerged: rowDefinition(top().para.tableDepth).nextMerge |= DocumentSink::MergedLeft; return;
    case W::CellMergedVertically:
        rowDefinition(top().para.tableDepth).nextMerge |= DocumentSink::MergedUp;
        return;
    case W::CellRightEdge: {
        RowDefinition &row = rowDefinition(top().para.tableDepth);
        if (row.edges.size() < 1000) {
            row.edges.append(std::clamp(p, 0, 1000000));
            row.merges.append(row.nextMerge);
        }
        row.nextMerge = 0;
        return;
    }
    case W::InTable:
        if (top().para.tableDepth == 0) {
            change().para.tableDepth = 1;
            m_paraDirty = true;
        }
        return;
    case W::TableDepth:
        change().para.tableDepth = std::clamp(p, 0, maxTableDepth);
        m_paraDirty = true;
        return;
    case W::Cell:
    case W::NestedCell:
    case W::Row:
    case W::NestedRow: tableEnd(word); return;
    case W::Par:
    case W::Section: paragraphEnd(); return;
    case W::Page:
        if (inBody()) {
            syncFormats();
            m_sink.pageBreak();
        }
        return;
    case W::Line: character(0x2028); return;
    case W::Tab:
        if (dest == Destination::ListText && !m_listTextTab) {
            m_listTextTab = true;
            return;
        }
        character(u'\t');
        return;
    case W::EmDash: character(0x2014); return;
    case W::EnDash: character(0x2013); return;
    case W::EmSpace: character(0x2003); return;
    case W::EnSpace: character(0x2002); return;
    case W::QuarterEmSpace: character(0x2005); return;
    case W::Bullet: character(0x2022); return;
    case W::LeftQuote: character(0x2018); return;
    case W::RightQuote: character(0x2019); return;
    case W::LeftDoubleQuote: character(0x201C); return;
    case W::RightDoubleQuote: character(0x201D); return;
    case W::ZeroWidthJoiner: character(0x200D); return;
    case W::ZeroWidthNonJoiner: character(0x200C); return;
    case W::LeftToRightMark: character(0x200E); return;
    case W::RightToLeftMark: character(0x200F); return;
    default: break;
    }

    if (dest == Destination::Picture)
        m_picture.setProperty(word, p);
}

void RtfReader::destinationWord(RtfControlWord word)
{
    const Destination dest = top().destination;
    switch (word) {
    case W::FontTable: enter(Destination::FontTable); break;
    case W::FontAlt: enter(dest == Destination::FontTable ? Destination::FontAlt : Destination::Skip); break;
    case W::ColorTable:
        m_colors.clear();
        m_red = m_green = m_blue = -1;
        enter(Destination::ColorTable);
        break;
    case W::StyleSheet: {
        Group &g = enter(Destination::StyleSheet);
        g.chr = CharState();
        g.para = ParaState();
        m_styleNumber = 0;
        m_charStyle = false;
        m_styleName.clear();
        break;
    }
    case W::ListTable: enter(Destination::ListTable); break;
    case W::List:
        if (dest == Destination::ListTable) {
            m_lists.append(ListDefinition());
            enter(Destination::List);
        } else {
            enter(Destination::Skip);
        }
        break;
    case W::ListLevel:
        if (dest == Destination::List && !m_lists.isEmpty()) {
            ListDefinition &list = m_lists.last();
            if (list.levelCount < 9)
                list.styles[list.levelCount] = QTextListFormat::ListDisc;
            ++list.levelCount;
            enter(Destination::ListLevel);
        } else {
            enter(Destination::Skip);
        }
        break;
    case W::LevelText:
        m_levelText.clear();
        enter(dest == Destination::ListLevel ? Destination::LevelText : Destination::Skip);
        break;
    case W::ListOverrideTable: enter(Destination::ListOverrideTable); break;
    case W::ListOverride:
        enter(dest == Destination::ListOverrideTable ? Destination::ListOverride : Destination::Skip);
        break;
    case W::Info: enter(Destination::Info); break;
    case W::Title:
        m_title.clear();
        enter(dest == Destination::Info ? Destination::Title : Destination::Skip);
        break;
    case W::FieldInstruction:
        m_fieldInstruction.clear();
        enter(Destination::FieldInstruction);
        break;
    case W::Picture:
        if (dest == Destination::Body || dest == Destination::ShapeInstance) {
            m_picture = RtfPicture();
            enter(Destination::Picture);
        } else {
            enter(Destination::Skip);
        }
        break;
    case W::ListText:
        m_listTextTab = false;
        enter(Destination::ListText);
        break;
    case W::PnText: enter(Destination::Skip); break;
    case W::Pn: enter(Destination::Pn); break;
    case W::PnTextBefore:
    case W::PnTextAfter:
        if (dest == Destination::Pn) {
            Group &g = enter(word == W::PnTextBefore ? Destination::PnTextBefore : Destination::PnTextAfter);
            (word == W::PnTextBefore ? g.para.pnBefore : g.para.pnAfter).clear();
        } else {
            enter(Destination::Skip);
        }
        break;
    case W::ShapeInstance: enter(Destination::ShapeInstance); break;
    case W::NestTableProps:
    case W::PassThrough: break;
    default: enter(Destination::Skip); break;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*': m_ignorable = true; return;
    case '~': character(0x00A0); return;
    case '-': character(0x00AD); return;
    case '_': character(0x2011); return;
    case '\\':
    case '{':
    case '}': character(char16_t(symbol)); return;
    case '\n': paragraphEnd(); return;
    case '\t': character(u'\t'); return;
    default: return;
    }
}

void RtfReader::binary(int count)
{
    if (count <= 0)
        return;
    if (m_skip > 0 || top().destination != Destination::Picture || !m_picture.decodable()) {
        if (m_skip > 0)
            --m_skip;
        m_tokenizer.takeBytes(count);
        return;
    }
    // Some writers announce binary data and then write it as hex.
    const QByteArrayView next = m_tokenizer.peekBytes(std::min(count, 32));
    if (std::all_of(next.begin(), next.end(), isHexDigit))
        return;
    QByteArrayView data = m_tokenizer.takeBytes(count);
    // A count one too large swallows the group's closing brace.
    if (data.endsWith('}') && endsLikeImage(data.chopped(1))) {
        data.chop(1);
        m_tokenizer.giveBack(1);
    }
    if (m_picture.dataSize() + data.size() <= m_imageBudget)
        m_picture.appendBinary(data);
}

void RtfReader::textBytes(QByteArrayView bytes)
{
    if (m_skip > 0) {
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
        if (m_picture.decodable() && m_picture.dataSize() + bytes.size() / 2 <= m_imageBudget)
            m_picture.appendHex(bytes);
        return;
    default: break;
    }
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
        if (u >= 0x20 || u == '\t')
            m_bytes.append(c);
    }
}

void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    m_decoded.resize(0);
    codePage(currentCodePage()).appendDecoded(m_bytes, m_decoded);
    m_bytes.resize(0);
    text(m_decoded);
}

int RtfReader::currentCodePage() const
{
    const Destination d = top().destination;
    if (d == Destination::FontTable || d == Destination::FontAlt)
        return m_font.codePage          ? m_font.codePage
               : m_font.charsetCodePage ? m_font.charsetCodePage
                                        : m_documentCodePage;
    const int id = top().chr.font >= 0 ? top().chr.font : m_defaultFont;
    const auto it = m_fonts.constFind(id);
    if (it != m_fonts.cend() && it->codePage)
        return it->codePage;
    return m_documentCodePage;
}

const CodePage &RtfReader::codePage(int number)
{
    std::unique_ptr<CodePage> &page = m_codePages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    return *page;
}

void RtfReader::character(char16_t c)
{
    text(QStringView(&c, 1));
}

void RtfReader::unicode(int value)
{
    m_skip = top().unicodeSkip;
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0x10FFFF)
        return;
    if (value > 0xFFFF) {
        const char32_t v = char32_t(value);
        const QChar pair[2] = {QChar::highSurrogate(v), QChar::lowSurrogate(v)};
        text(QStringView(pair, 2));
        return;
    }
    const auto c = char16_t(value);
    if (QChar::isHighSurrogate(c)) {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            character(0xFFFD);
        }
        m_highSurrogate = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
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
    if (m_highSurrogate) {
        // A high surrogate that no low one followed.
        m_highSurrogate = 0;
        character(0xFFFD);
    }
    switch (top().destination) {
    case Destination::Body:
        if (top().chr.hidden)
            return;
        syncFormats();
        m_sink.insertText(s);
        return;
    case Destination::ListText:
        if (m_listTextTab && !top().chr.hidden) {
            syncFormats();
            m_sink.insertText(s);
        }
        return;
    case Destination::FontTable:
        for (const QChar c : s) {
            if (c == u';')
                commitFont();
            else
                m_font.name += c;
        }
        return;
    case Destination::FontAlt: m_font.alternative += s; return;
    case Destination::ColorTable:
        for (const QChar c : s) {
            if (c != u';')
                continue;
            m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                                ? QColor()
                                : QColor(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Destination::StyleSheet:
        for (const QChar c : s) {
            if (c == u';')
                commitStyle();
            else
                m_styleName += c;
        }
        return;
    case Destination::LevelText: m_levelText += s; return;
    case Destination::PnTextBefore: change().para.pnBefore += s; return;
    case Destination::PnTextAfter: change().para.pnAfter += s; return;
    case Destination::FieldInstruction: m_fieldInstruction += s; return;
    case Destination::Title: m_title += s; return;
    default: return;
    }
}

void RtfReader::commitFont()
{
    if (m_fontId >= 0) {
        m_font.name = m_font.name.trimmed();
        m_font.alternative = m_font.alternative.trimmed();
        if (m_font.alternative.endsWith(u';'))
            m_font.alternative.chop(1);
        if (!m_font.codePage)
            m_font.codePage = m_font.charsetCodePage;
        m_fonts.insert(m_fontId, m_font);
        m_charDirty = true;
    }
    m_fontId = -1;
    m_font = Font();
}

void RtfReader::commitStyle()
{
    const Style style{top().chr, top().para};
    if (m_charStyle) {
        m_charStyles.insert(m_styleNumber, style);
    } else {
        Style &s = m_paragraphStyles[m_styleNumber];
        s = style;
        static const QRegularExpression heading(QStringLiteral("^heading ([1-6])$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = heading.match(m_styleName.trimmed());
        if (m.hasMatch())
            s.para.heading = m.captured(1).toInt();
    }
    m_styleNumber = 0;
    m_charStyle = false;
    m_styleName.clear();
}

void RtfReader::finishFieldInstruction()
{
    const QString target = hyperlinkTarget(m_fieldInstruction.trimmed());
    m_fieldInstruction.clear();
    if (target.isEmpty())
        return;
    m_links.append(target);
    change().chr.link = int(m_links.size() - 1);
    m_charDirty = true;
}

void RtfReader::finishPicture()
{
    const RtfPicture picture = std::move(m_picture);
    m_picture = RtfPicture();
    const Destination dest = top().destination;
    if (dest != Destination::Body && dest != Destination::ShapeInstance)
        return;
    const QImage image = picture.decode(m_imageBudget);
    if (image.isNull())
        return;
    syncFormats();
    m_sink.insertImage(image, picture.displaySize(image));
}

void RtfReader::syncFormats()
{
    if (m_paraDirty) {
        m_paraDirty = false;
        if (!m_sentAny || !(top().para == m_sentPara)) {
            m_sentPara = top().para;
            paragraphFormat(m_sentPara);
        }
    }
    if (m_charDirty) {
        m_charDirty = false;
        if (!m_sentAny || !(top().chr == m_sentChar)) {
            m_sentChar = top().chr;
            m_sink.setCharFormat(charFormat(m_sentChar));
        }
    }
    m_sentAny = true;
}

void RtfReader::paragraphEnd()
{
    if (!inBody())
        return;
    syncFormats();
    m_sink.endParagraph();
}

void RtfReader::tableEnd(RtfControlWord word)
{
    if (!inBody())
        return;
    syncFormats();
    const int depth = top().para.tableDepth;
    switch (word) {
    case W::Cell: m_sink.endCell(1); break;
    case W::NestedCell: m_sink.endCell(std::max(2, depth)); break;
    case W::Row: m_sink.endRow(1, rowDefinition(1).edges, rowDefinition(1).merges); break;
    default: {
        const RowDefinition &row = rowDefinition(std::max(2, depth));
        m_sink.endRow(std::max(2, depth), row.edges, row.merges);
        break;
    }
    }
}

RtfReader::RowDefinition &RtfReader::rowDefinition(int depth)
{
    return m_rowDefinitions[std::clamp(depth, 1, maxTableDepth)];
}

QTextCharFormat RtfReader::charFormat(const CharState &chr) const
{
    QTextCharFormat f;
    const auto font = m_fonts.constFind(chr.font >= 0 ? chr.font : m_defaultFont);
    if (font != m_fonts.cend() && !font->name.isEmpty()) {
        QStringList families{font->name};
        if (!font->alternative.isEmpty())
            families.append(font->alternative);
        if (!font->generic.isEmpty())
            families.append(font->generic);
        f.setFontFamilies(families);
    }
    const bool associated = chr.doubleByte;
    f.setFontPointSize((associated && chr.associatedSize ? chr.associatedSize : chr.size) / 2.0);
    if (associated && chr.associatedBold >= 0 ? chr.associatedBold : chr.bold)
        f.setFontWeight(QFont::Bold);
    if (associated && chr.associatedItalic >= 0 ? chr.associatedItalic : chr.italic)
        f.setFontItalic(true);
    if (chr.underline)
        f.setUnderlineStyle(QTextCharFormat::UnderlineStyle(chr.underline));
    if (chr.strike)
        f.setFontStrikeOut(true);
    if (chr.vertical)
        f.setVerticalAlignment(chr.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                : QTextCharFormat::AlignSubScript);
    if (chr.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (chr.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    if (chr.foreground > 0 && chr.foreground < m_colors.size() && m_colors.at(chr.foreground).isValid())
        f.setForeground(m_colors.at(chr.foreground));
    if (chr.background > 0 && chr.background < m_colors.size() && m_colors.at(chr.background).isValid())
        f.setBackground(m_colors.at(chr.background));
    if (chr.link >= 0 && chr.link < m_links.size()) {
        f.setAnchor(true);
        f.setAnchorHref(m_links.at(chr.link));
    }
    return f;
}

void RtfReader::paragraphFormat(const ParaState &para)
{
    QTextBlockFormat f;
    switch (para.alignment) {
    case 1: f.setAlignment(Qt::AlignRight); break;
    case 2: f.setAlignment(Qt::AlignHCenter); break;
    case 3: f.setAlignment(Qt::AlignJustify); break;
    default: break;
    }
    if (para.leftIndent)
        f.setLeftMargin(para.leftIndent / twipsPerUnit);
    if (para.rightIndent)
        f.setRightMargin(para.rightIndent / twipsPerUnit);
    if (para.firstIndent) {
        // A first line that would start left of the text area starts at its
        // edge; the file's indent is kept to be written back.
        const int shown = std::max(para.firstIndent, -std::max(para.leftIndent, 0));
        f.setTextIndent(shown / twipsPerUnit);
        if (shown != para.firstIndent)
            f.setProperty(FileTextIndent, para.firstIndent / twipsPerUnit);
    }
    if (para.spaceBefore)
        f.setTopMargin(para.spaceBefore / twipsPerUnit);
    if (para.spaceAfter)
        f.setBottomMargin(para.spaceAfter / twipsPerUnit);
    if (para.lineSpacing > 0 && para.lineSpacingMultiple)
        // Whole percents: 240ths of a line cannot hold every percentage exactly.
        f.setLineHeight(std::round(para.lineSpacing * 100.0 / 240.0), QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        f.setLineHeight(para.lineSpacing / twipsPerUnit, QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        f.setLineHeight(-para.lineSpacing / twipsPerUnit, QTextBlockFormat::FixedHeight);
    if (!para.tabs.isEmpty())
        f.setTabPositions(para.tabs);
    if (para.heading)
        f.setHeadingLevel(para.heading);
    if (para.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

    int style = 0;
    int level = 0;
    qint64 key = -1;
    QString prefix;
    QString suffix = QStringLiteral(".");
    if (para.list > 0) {
        level = para.listLevel;
        style = QTextListFormat::ListDisc;
        const int id = m_overrides.value(para.list, -1);
        for (const ListDefinition &list : std::as_const(m_lists)) {
            if (list.id == id) {
                style = list.styles[level];
                // Text around the level's own number; numbers of the levels
                // above stay as placeholders for the document to fill in.
                const QString &text = list.texts[level];
                const qsizetype own = text.lastIndexOf(QChar(level));
                if (own >= 0) {
                    prefix = text.left(own);
                    suffix = text.mid(own + 1);
                }
                break;
            }
        }
        key = para.list;
        m_pnOpen = false;
    } else if (para.pnStyle) {
        style = para.pnStyle;
        level = para.pnLevel;
        prefix = para.pnBefore;
        suffix = para.pnAfter;
        if (!m_pnOpen)
            ++m_pnGeneration;
        m_pnOpen = true;
        key = (qint64(1) << 40) | (qint64(m_pnGeneration) << 8) | (-style << 4) | level;
    } else {
        m_pnOpen = false;
    }
    int listKey = -1;
    QTextListFormat listFormat;
    if (style != 0) {
        auto it = m_listKeys.constFind(key);
        if (it == m_listKeys.cend())
            it = m_listKeys.insert(key, int(m_listKeys.size()));
        listKey = *it;
        listFormat.setStyle(QTextListFormat::Style(style));
        listFormat.setIndent(level + 1);
        if (style < QTextListFormat::ListSquare) {
            if (!prefix.isEmpty())
                listFormat.setNumberPrefix(prefix);
            if (suffix != u".")
                listFormat.setNumberSuffix(suffix);
        }
    }
    m_sink.setParagraphFormat(f, para.tableDepth, listKey, para.list > 0 ? level : 0, listFormat);
}

void RtfReader::applyInfo()
{
    if (!m_title.isEmpty())
        m_doc.setMetaInformation(QTextDocument::DocumentTitle, m_title);
}

} // namespace richtext
