/*
 * Writes a QTextDocument out as RTF bytes. write() first walks every block to register lists,
 * fonts and colours, because the header's tables must come before the body and run properties
 * refer to them by index. It then writes the header and walks the root frame, recursing into
 * tables and nested frames. Character and paragraph control words are built once per format index
 * and cached, so the character strings that collect() builds are reused in the body. All output
 * goes through put() or writeText(), which track m_lineStart to break lines that readers ignore.
 */
#include "richtext/RtfWriter.h"

#include "richtext/BlockProperty.h"
#include "richtext/CharacterScript.h"
#include "richtext/CodePage.h"
#include "richtext/DocumentProperty.h"
#include "richtext/ListLabel.h"
#include "richtext/ListProperty.h"
#include "richtext/RtfNumberFormat.h"
#include "richtext/RtfUnits.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <array>
#include <cmath>

namespace richtext {

namespace {

// A soft limit: put() breaks only before a piece and only once the line is at least half this
// long, so one long piece can run past it.
constexpr qsizetype lineLength = 200;
// Column width when the table gives none: 6.5 inches shared by the columns.
constexpr int textWidthTwips = 9360;

// Unicode to Windows-1252 bytes; 0 where the code page has no byte.
const std::array<unsigned char, 65536> &windows1252()
{
    // Built once. Each byte from 0x80 up is decoded and its character is pointed back at that
    // byte, so any UTF-16 unit looks up its byte or 0. Bytes below 0x80 stay out because writeText
    // writes printable ASCII itself.
    static const auto table = [] {
        std::array<unsigned char, 65536> t{};
        const CodePage cp(1252);
        for (int b = 0x80; b < 0x100; ++b) {
            QString s;
            const char byte = char(b);
            cp.appendDecoded(QByteArrayView(&byte, 1), s);
            t[s.at(0).unicode()] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

// A negative value brings its own minus, as in \li-360.
QByteArray number(QByteArrayView word, qint64 value)
{
    QByteArray out = word.toByteArray();
    out += QByteArray::number(value);
    return out;
}

// Rounds at 15 twips a unit: 24 units gives 360.
int twips(double units)
{
    return int(std::lround(units * twipsPerUnit));
}

QByteArray bulletText(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle: return "o";
    case QTextListFormat::ListSquare: return "\\u9642 ?";
    default: return "\\u8226 ?";
    }
}

// Half points for a size given in pixels, as the window's font is, at the
// screen's resolution: whole points where they show the same pixels, since
// such a font was chosen by points.
long halfPointsOfPixels(int pixels)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const long points = std::lround(pixels * 72.0 / dpi);
    // At 96 dpi, 16 pixels is 12 points, which shows 16 pixels again, so 24 is written. 14 pixels
    // rounds to 11 points, which shows 15, so the exact 21 is written instead.
    if (qRound(double(points) * dpi / 72.0) == pixels)
        return points * 2;
    return std::lround(pixels * 144.0 / dpi);
}

// The size that a run shows: its own, else the document's, in points or in
// pixels; 12 points when none is known.
long halfPoints(const QTextCharFormat &f, const QFont &documentFont)
{
    // A point size doubles directly, so 10.5 points gives 21.
    if (f.fontPointSize() > 0)
        return std::lround(f.fontPointSize() * 2);
    if (f.intProperty(QTextFormat::FontPixelSize) > 0)
        return halfPointsOfPixels(f.intProperty(QTextFormat::FontPixelSize));
    if (documentFont.pointSizeF() > 0)
        return std::lround(documentFont.pointSizeF() * 2);
    if (documentFont.pixelSize() > 0)
        return halfPointsOfPixels(documentFont.pixelSize());
    return 24;
}

// Qt's layout indents a list 40 units a level.
constexpr double listIndentUnits = 40;
// Where a list's text starts with Qt's layout, the label stands in front of
// it: the usual hanging indent in a file.
constexpr double labelRoomUnits = 24;

// Such lists have their blocks' indents written as stored, not converted from Qt's list layout.
bool atFileIndents(const QTextList *list)
{
    return list && list->format().boolProperty(ListAtFileIndents);
}

} // namespace

// The default family stands in for runs that name no font, and collect() registers it first so it
// gets index 0, matching \deff0.
RtfWriter::RtfWriter(const QTextDocument &doc)
    : m_doc(doc)
    , m_defaultFamily(doc.defaultFont().family())
{
}

QByteArray RtfWriter::write()
{
    // Must come before writeHeader, whose font, colour and list tables list what collect() found.
    collect();
    writeHeader();
    writeFrameContent(m_doc.rootFrame()->begin(), 0, false);
    put("}");
    m_out += "\r\n";
    return m_out;
}

int RtfWriter::fontIndex(const QString &family)
{
    // Indices follow first use, starting at 0.
    const QString name = family.isEmpty() ? m_defaultFamily : family;
    auto it = m_fonts.constFind(name);
    if (it == m_fonts.cend()) {
        it = m_fonts.insert(name, int(m_fontNames.size()));
        m_fontNames.append(name);
    }
    return *it;
}

int RtfWriter::colourIndex(QRgb colour)
{
    // Alpha is dropped, so colours that differ only in alpha share one entry. The first colour
    // gets index 1.
    colour = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    auto it = m_colours.constFind(colour);
    if (it == m_colours.cend()) {
        // Index 0 is the automatic colour.
        it = m_colours.insert(colour, int(m_colourValues.size()) + 1);
        m_colourValues.append(colour);
    }
    return *it;
}

void RtfWriter::collect()
{
    fontIndex(m_defaultFamily);
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (list && !m_lists.contains(list)) {
            // Lists are numbered from 1 in the order of their first block, and that block's
            // indents become the list's own-level indents in the list table.
            m_lists.insert(list, int(m_listOrder.size()) + 1);
            m_listOrder.append(list);
            m_listIndents.append(listIndents(block));
        }
        // Runs come first so that their fonts and colours get table entries.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            charProperties(it.fragment().charFormatIndex());
    }
}

void RtfWriter::writeHeader()
{
    put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
    put("{\\fonttbl");
    // Font entries are written in index order, so \fN in run properties names m_fontNames[N].
    for (qsizetype i = 0; i < m_fontNames.size(); ++i) {
        put(number("{\\f", i) + "\\fnil\\fcharset0 ");
        writeText(m_fontNames.at(i));
        put(";}");
    }
    // The bare semicolon is the empty entry 0.
    put("}{\\colortbl;");
    for (const QRgb c : std::as_const(m_colourValues)) {
        put(number("\\red", qRed(c)) + number("\\green", qGreen(c)) + number("\\blue", qBlue(c)) + ";");
    }
    put("}");
    if (!m_listOrder.isEmpty()) {
        put("{\\*\\listtable");
        for (qsizetype i = 0; i < m_listOrder.size(); ++i) {
            const QTextListFormat format = m_listOrder.at(i)->format();
            const QTextListFormat::Style style = format.style();
            const int nfc = RtfNumberFormat::nfc(format);
            const int start = format.hasProperty(ListStart) ? format.intProperty(ListStart) : 1;
            const int ownLevel = listLevel(format);
            const QString prefix = format.numberPrefix();
            const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                                     : QStringLiteral(".");
            put(number("{\\list\\listtemplateid", i + 1));
            // Each list gets nine levels, all with the list's number format and start value.
            for (int level = 0; level < 9; ++level) {
                put(number("{\\listlevel\\levelnfc", nfc) + number("\\levelnfcn", nfc)
                    + number("\\leveljc0\\levelfollow0\\levelstartat", start));
                // For the number format that gets bullets, the level text is the bullet alone;
                // otherwise it is prefix, number and suffix.
                if (nfc == 23)
                    put("{\\leveltext\\'01" + bulletText(style) + ";}{\\levelnumbers;}");
                else
                    writeLevelText(prefix, level, suffix);
                // The list's own level where its first paragraph is, the
                // others a hanging indent a level.
                const QPoint indents =
                    level == ownLevel ? m_listIndents.at(i) : QPoint(-360, 720 * (level + 1));
                put(number("\\fi", indents.x()) + number("\\li", indents.y()) + "}");
            }
            // The override table maps \ls N to \listid N, so the 1-based numbers in m_lists serve
            // for both.
            put(number("\\listid", i + 1) + "}");
        }
        put("}{\\*\\listoverridetable");
        for (qsizetype i = 0; i < m_listOrder.size(); ++i)
            put(number("{\\listoverride\\listid", i + 1) + number("\\listoverridecount0\\ls", i + 1) + "}");
        put("}");
    }
    const QString title = m_doc.metaInformation(QTextDocument::DocumentTitle);
    if (!title.isEmpty()) {
        put("{\\info{\\title ");
        writeText(title);
        put("}}");
    }
    // The page the file that was read gave.
    const QTextFrameFormat root = m_doc.rootFrame()->frameFormat();
    static const std::pair<DocumentProperty, const char *> page[] = {
        {PaperWidth, "\\paperw"}, {PaperHeight, "\\paperh"}, {MarginLeft, "\\margl"},
        {MarginRight, "\\margr"}, {MarginTop, "\\margt"},    {MarginBottom, "\\margb"}};
    // Only the page values the root frame holds are written, each multiplied by 20 and rounded.
    for (const auto &[property, word] : page) {
        if (root.hasProperty(property))
            put(number(word, std::lround(root.doubleProperty(property) * 20)));
    }
}

void RtfWriter::writeLevelText(const QString &prefix, int level, const QString &suffix)
{
    // The text starts with its length; the level's number stands as a byte
    // holding the level, at the offset that follows in the level numbers.
    static const char hex[] = "0123456789abcdef";
    // Writes a count as \'hh, capped at 255.
    const auto byte = [](qsizetype value) {
        const auto b = static_cast<unsigned char>(qMin<qsizetype>(value, 255));
        const char escaped[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
        return QByteArray(escaped, 4);
    };
    // Example with an empty prefix, suffix "." and level 2: \leveltext\'02, then \'02 for the
    // level and the dot, then \levelnumbers\'01, the placeholder's position after the length byte.
    put("{\\leveltext" + byte(prefix.size() + 1 + suffix.size()));
    writeText(prefix);
    put(byte(level));
    writeText(suffix);
    put(";}{\\levelnumbers" + byte(prefix.size() + 1) + ";}");
}

void RtfWriter::writeFrameContent(QTextFrame::iterator it, int depth, bool cell)
{
    // Non-table child frames are flattened into the same depth; tables go one depth deeper.
    while (!it.atEnd()) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                writeTable(table, depth + 1);
            else
                writeFrameContent(child->begin(), depth, false);
            ++it;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        // Advancing before writing lets atEnd tell whether this is the cell's last block, which
        // must end with \cell rather than \par.
        ++it;
        writeBlock(block, depth, cell && it.atEnd());
    }
}

// Right edges accumulate. Three columns with no widths get 3120 twips each, giving edges at 3120,
// 6240 and 9360; a 25% column takes 2340.
void RtfWriter::writeRowDefinition(QTextTable *table, int row)
{
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    const int columns = table->columns();
    put("\\trowd\\trgaph108\\trleft0");
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < widths.size() ? widths.at(c) : QTextLength();
        int width = textWidthTwips / columns;
        if (length.type() == QTextLength::FixedLength)
            width = twips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            width = int(textWidthTwips * length.rawValue() / 100.0);
        // At least one twip per column keeps each edge to the right of the one before it.
        right += qMax(1, width);
        const QTextTableCell cell = table->cellAt(row, c);
        // A cell spanned into from above gets \clvmrg and the top of a vertical span gets \clvmgf;
        // \clmrg and \clmgf do the same across columns.
        QByteArray merge;
        if (cell.row() < row)
            merge += "\\clvmrg";
        else if (cell.rowSpan() > 1)
            merge += "\\clvmgf";
        if (cell.column() < c)
            merge += "\\clmrg";
        else if (cell.columnSpan() > 1)
            merge += "\\clmgf";
        put(merge + number("\\cellx", right));
    }
}

void RtfWriter::writeTable(QTextTable *table, int depth)
{
    // Outer rows are defined before their cells. Nested rows are defined after their cells, inside
    // \*\nesttableprops ending with \nestrow. Every grid position writes one cell ending, so each
    // row has as many cells as \cellx edges.
    for (int r = 0; r < table->rows(); ++r) {
        if (depth == 1)
            writeRowDefinition(table, r);
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r && cell.column() == c) {
                writeFrameContent(cell.begin(), depth, true);
            } else {
                // The model merges this cell into another; keep the grid.
                put(depth == 1 ? "\\pard\\intbl\\cell "
                               : number("\\pard\\intbl\\itap", depth) + "\\nestcell ");
            }
        }
        if (depth == 1) {
            put("\\row ");
        } else {
            put("{\\*\\nesttableprops");
            writeRowDefinition(table, r);
            put("\\nestrow}");
        }
        newLineIfLong();
    }
}

void RtfWriter::writeBlock(const QTextBlock &block, int depth, bool endsCell)
{
    // \pard resets paragraph properties, so each block states its own in full. Cells add \intbl
    // and, when nested, their depth.
    put("\\pard");
    if (depth > 0) {
        put("\\intbl");
        if (depth > 1)
            put(number("\\itap", depth));
    }
    QTextList *list = block.textList();
    if (list) {
        // Levels are clamped to the 0 to 8 that the list table defines.
        const int level = qBound(0, listLevel(list->format()), 8);
        put(number("\\ls", m_lists.value(list)) + number("\\ilvl", level));
    }
    // Lists in Qt's layout pass their indent so blockProperties can write them where they show; -1
    // means there is nothing to convert.
    put(blockProperties(block.blockFormatIndex(),
                        list && !atFileIndents(list) ? list->format().indent() : -1));
    if (list) {
        put("{\\listtext ");
        const QTextListFormat format = list->format();
        // Items are counted per list across the whole document, in writing order.
        const int number = ++m_itemNumbers[list];
        if (RtfNumberFormat::nfc(format) == 23)
            put(bulletText(format.style()));
        else
            writeText(listLabel(format, number));
        put("\\tab}");
    }
    QString link;
    // Consecutive runs with the same link share one field. The field closes when the href changes
    // or the block ends, so a field never crosses paragraphs.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        if (href != link) {
            if (!link.isEmpty())
                put("}}");
            link = href;
            if (!link.isEmpty()) {
                QString quoted = link;
                quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
                put("{\\field{\\*\\fldinst{HYPERLINK \"");
                writeText(quoted);
                put("\"}}{\\fldrslt");
            }
        }
        // Each run in a group of its own, as other readers expect; outside
        // the groups the character format stays plain.
        put("{");
        if (!format.isImageFormat()) {
            const QString text = fragment.text();
            if (hasScriptLetters(text))
                put(scriptProperties(fragment.charFormatIndex(), text));
        }
        put(charProperties(fragment.charFormatIndex()));
        if (format.isImageFormat()) {
            // Each character of an image fragment is one picture, so a fragment of length 2 writes
            // the image twice.
            for (qsizetype i = 0; i < fragment.length(); ++i)
                writeImage(format);
        } else {
            writeText(fragment.text());
        }
        put("}");
    }
    if (!link.isEmpty())
        put("}}");
    if (endsCell)
        put(depth > 1 ? "\\nestcell " : "\\cell ");
    else
        put("\\par ");
    newLineIfLong();
}

void RtfWriter::writeImage(const QTextCharFormat &format)
{
    // Looks up the image by name in the document's resources, either as an image or as encoded
    // bytes, and re-encodes it as PNG. When neither gives an image, or encoding fails, nothing is
    // written and the run's group stays empty.
    const QTextImageFormat image = format.toImageFormat();
    const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
    QImage picture = qvariant_cast<QImage>(resource);
    if (picture.isNull() && resource.typeId() == QMetaType::QByteArray)
        picture = QImage::fromData(resource.toByteArray());
    if (picture.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return;
    // The shown size comes from the format when it is set, otherwise from the picture's pixels,
    // and goes out as twip goals beside the pixel size.
    const double width = image.width() > 0 ? image.width() : picture.width();
    const double height = image.height() > 0 ? image.height() : picture.height();
    put(number("{\\pict\\pngblip\\picw", picture.width()) + number("\\pich", picture.height())
        + number("\\picwgoal", twips(width)) + number("\\pichgoal", twips(height)));
    const QByteArray hex = png.toHex();
    // The hex goes straight to m_out in lines of 128 digits, 64 bytes each, bypassing put().
    // m_lineStart follows, so later pieces measure from the last hex line.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_out += "\r\n";
        m_lineStart = m_out.size();
        m_out += QByteArrayView(hex).sliced(i, qMin<qsizetype>(128, hex.size() - i));
    }
    put("}");
}

void RtfWriter::writeText(QStringView text)
{
    const std::array<unsigned char, 65536> &cp1252 = windows1252();
    static const char hex[] = "0123456789abcdef";
    m_out.reserve(m_out.size() + text.size() + 16);
    for (const QChar ch : text) {
        // Breaking between characters is harmless because readers skip line breaks in text.
        if (m_out.size() - m_lineStart >= lineLength)
            newLineIfLong();
        const char16_t c = ch.unicode();
        // Printable ASCII goes as it is, with the three RTF special characters escaped.
        if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}')
                m_out += '\\';
            m_out += char(c);
            continue;
        }
        switch (c) {
        case u'\t': m_out += "\\tab "; continue;
        case 0x2028: m_out += "\\line "; continue;
        case 0x00A0: m_out += "\\~"; continue;
        case 0x00AD: m_out += "\\-"; continue;
        case 0x2011: m_out += "\\_"; continue;
        // Dropped; images are written by writeImage from their formats.
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        // Other control characters are dropped.
        if (c < 0x20)
            continue;
        // Characters that the code page has go as \'hh.
        if (const unsigned char b = cp1252[c]) {
            const char escape[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
            m_out += QByteArrayView(escape, 4);
            continue;
        }
        m_out += "\\u";
        m_out += QByteArray::number(int(qint16(c)));
        m_out += '?';
    }
}

void RtfWriter::put(QByteArrayView piece)
{
    // A piece is never split. When it would take the line past the limit, the break comes before
    // it, but only if the line already holds half the limit.
    if (m_out.size() - m_lineStart + piece.size() > lineLength)
        newLineIfLong();
    m_out += piece;
}

void RtfWriter::newLineIfLong()
{
    // Short lines are left alone, so the calls after each row and paragraph do not break them up.
    if (m_out.size() - m_lineStart < lineLength / 2)
        return;
    m_out += "\r\n";
    m_lineStart = m_out.size();
}

const QByteArray &RtfWriter::charProperties(int formatIndex)
{
    // Built once per format index and cached. Font and size are always stated; the rest appear
    // only when set, since each run sits in its own group over plain defaults.
    auto it = m_charProperties.find(formatIndex);
    if (it != m_charProperties.end())
        return *it;
    const QTextCharFormat f = m_doc.allFormats().at(formatIndex).toCharFormat();
    QByteArray p;
    const QStringList families = f.fontFamilies().toStringList();
    p += number("\\f", fontIndex(families.value(0)));
    p += number("\\fs", halfPoints(f, m_doc.defaultFont()));
    // Weights from DemiBold up count as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (f.fontItalic())
        p += "\\i";
    QTextCharFormat::UnderlineStyle underline = f.underlineStyle();
    // A plain underline flag with no style becomes a single underline.
    if (underline == QTextCharFormat::NoUnderline && f.fontUnderline())
        underline = QTextCharFormat::SingleUnderline;
    switch (underline) {
    case QTextCharFormat::NoUnderline: break;
    case QTextCharFormat::DashUnderline: p += "\\uldash"; break;
    case QTextCharFormat::DotLine: p += "\\uld"; break;
    case QTextCharFormat::DashDotLine: p += "\\uldashd"; break;
    case QTextCharFormat::DashDotDotLine: p += "\\uldashdd"; break;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline: p += "\\ulwave"; break;
    default: p += "\\ul"; break;
    }
    if (f.fontStrikeOut())
        p += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    if (f.fontCapitalization() == QFont::AllUppercase)
        p += "\\caps";
    else if (f.fontCapitalization() == QFont::SmallCaps)
        p += "\\scaps";
    if (f.foreground().style() != Qt::NoBrush)
        p += number("\\cf", colourIndex(f.foreground().color().rgb()));
    if (f.background().style() != Qt::NoBrush) {
        // Shading keeps any colour (highlighting knows only sixteen); \cb is
        // for readers that know no shading.
        const int colour = colourIndex(f.background().color().rgb());
        p += number("\\chcbpat", colour) + number("\\cb", colour);
    }
    // The trailing space ends the last control word, so run text that follows is not read as part
    // of it.
    p += ' ';
    return *m_charProperties.insert(formatIndex, p);
}

QByteArray RtfWriter::scriptProperties(int formatIndex, QStringView text)
{
    bool complex = false;
    bool eastAsian = false;
    // Complex-script letters get the associated font, size, bold and italic inside \rtlch, and
    // \ltrch then switches back. East Asian letters get the associated font between \dbch and
    // \loch. The font is the run's own, the one charProperties already registered during
    // collect().
    for (const QChar c : text) {
        const std::optional<RtfCharState::Script> script = scriptOf(c);
        complex = complex || script == RtfCharState::Script::Complex;
        eastAsian = eastAsian || script == RtfCharState::Script::EastAsian;
    }
    const QTextCharFormat f = m_doc.allFormats().at(formatIndex).toCharFormat();
    const int font = fontIndex(f.fontFamilies().toStringList().value(0));
    QByteArray p;
    // Readers give these scripts sizes, weights and fonts of their own.
    if (complex) {
        p += number("\\rtlch\\af", font) + number("\\afs", halfPoints(f, m_doc.defaultFont()));
        if (f.fontWeight() >= QFont::DemiBold)
            p += "\\ab";
        if (f.fontItalic())
            p += "\\ai";
        p += "\\ltrch";
    }
    if (eastAsian)
        p += number("\\dbch\\af", font) + "\\loch";
    return p;
}

QPoint RtfWriter::listIndents(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    // Returns the first-line and left indents in twips. A Qt-layout list at indent 1 with no
    // margin or text indent gives -360 and 600.
    if (atFileIndents(block.textList()))
        return {twips(f.hasProperty(FileTextIndent) ? f.doubleProperty(FileTextIndent) : f.textIndent()),
                twips(f.leftMargin())};
    return {twips(f.textIndent() - labelRoomUnits),
            twips(f.leftMargin() + block.textList()->format().indent() * listIndentUnits)};
}

const QByteArray &RtfWriter::blockProperties(int formatIndex, int qtListIndent)
{
    // The indent's low byte goes into the key, so -1 (0xFF) and each small indent get separate
    // cache entries for the same format.
    const qint64 key = (qint64(formatIndex) << 8) | (qtListIndent & 0xFF);
    auto it = m_blockProperties.find(key);
    if (it != m_blockProperties.end())
        return *it;
    const QTextBlockFormat f = m_doc.allFormats().at(formatIndex).toBlockFormat();
    // A list in Qt's layout is written where it shows: its text at the left
    // indent, its label in the first-line indent.
    const double listIndent = qtListIndent > 0 ? qtListIndent * listIndentUnits : 0;
    const double labelRoom = qtListIndent >= 0 ? labelRoomUnits : 0;
    QByteArray p;
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignRight)
        p += "\\qr";
    else if (align & Qt::AlignHCenter)
        p += "\\qc";
    else if (align & Qt::AlignJustify)
        p += "\\qj";
    else
        p += "\\ql";
    if (f.leftMargin() + listIndent != 0)
        p += number("\\li", twips(f.leftMargin() + listIndent));
    if (f.rightMargin() != 0)
        p += number("\\ri", twips(f.rightMargin()));
    const double indent =
        f.hasProperty(FileTextIndent) ? f.doubleProperty(FileTextIndent) : f.textIndent() - labelRoom;
    if (indent != 0)
        p += number("\\fi", twips(indent));
    if (f.topMargin() != 0)
        p += number("\\sb", twips(f.topMargin()));
    if (f.bottomMargin() != 0)
        p += number("\\sa", twips(f.bottomMargin()));
    // Proportional heights are percentages of a single 240-twip line, so 150% writes
    // \sl360\slmult1. Fixed heights go negative as \sl-N, which RTF reads as exact.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        p += number("\\sl", std::lround(f.lineHeight() * 240 / 100)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight: p += number("\\sl", twips(f.lineHeight())) + "\\slmult0"; break;
    case QTextBlockFormat::FixedHeight: p += number("\\sl-", twips(f.lineHeight())) + "\\slmult0"; break;
    default: break;
    }
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            p += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            p += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            p += "\\tqdec";
        p += number("\\tx", twips(tab.position));
    }
    // Heading levels 1 to 6 become outline levels 0 to 5.
    if (f.headingLevel() > 0 && f.headingLevel() <= 6)
        p += number("\\outlinelevel", f.headingLevel() - 1);
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p += "\\pagebb";
    p += ' ';
    return *m_blockProperties.insert(key, p);
}

} // namespace richtext
