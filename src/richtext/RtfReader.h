#pragma once

#include "richtext/CodePage.h"
#include "richtext/DocumentSink.h"
#include "richtext/ReadProgress.h"
#include "richtext/RtfControlWord.h"
#include "richtext/RtfPicture.h"
#include "richtext/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextOption>

#include <map>
#include <memory>
#include <vector>

class QTextDocument;

namespace richtext {

// Reads RTF into a document. Groups are kept on an explicit stack, never by
// recursion; a group that changes nothing shares its parent's entry, so deep
// nesting costs a counter, not a copy.
class RtfReader
{
public:
    RtfReader(QByteArrayView data, QTextDocument &doc);
    // Stops early, leaving the document unfinished, when `progress` is
    // cancelled.
    void read(ReadProgress *progress = nullptr);

private:
    enum class Destination {
        Body,
        Skip,
        FontTable,
        FontAlt,
        ColorTable,
        StyleSheet,
        ListTable,
        List,
        ListLevel,
        LevelText,
        ListOverrideTable,
        ListOverride,
        Info,
        Title,
        FieldInstruction,
        Picture,
        ListText,
        Pn,
        PnTextBefore,
        PnTextAfter,
        ShapeInstance,
    };

    struct CharState
    {
        int font = -1;
        int size = 24; // half-points
        int foreground = 0;
        int background = 0;
        int link = -1;
        int vertical = 0; // 1 raised, -1 lowered
        int underline = 0; // QTextCharFormat::UnderlineStyle
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool caps = false;
        bool smallCaps = false;
        bool hidden = false;
        // Runs marked \dbch take the associated size and weights, which
        // some writers give only for East Asian text.
        bool doubleByte = false;
        int associatedSize = 0;
        int associatedBold = -1;
        int associatedItalic = -1;
        bool operator==(const CharState &) const = default;
    };

    struct ParaState
    {
        QList<QTextOption::Tab> tabs;
        int alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
        int leftIndent = 0;
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        int lineSpacing = 0;
        bool lineSpacingMultiple = false;
        int tabType = 0;
        int tableDepth = 0;
        int list = 0;
        int listLevel = 0;
        int pnStyle = 0; // a QTextListFormat::Style, 0 for none
        int pnLevel = 0;
        QString pnBefore;
        QString pnAfter;
        int heading = 0;
        bool pageBreakBefore = false;
        bool operator==(const ParaState &) const = default;
    };

    struct Group
    {
        Destination destination = Destination::Body;
        CharState chr;
        ParaState para;
        int unicodeSkip = 1;
        int shared = 0; // nested groups that changed nothing
    };

    struct Font
    {
        QString name;
        QString alternative;
        QString generic; // the family to fall back on when neither is installed
        int codePage = 0;
        int charsetCodePage = 0;
    };

    struct Style
    {
        CharState chr;
        ParaState para;
    };

    struct ListDefinition
    {
        int id = 0;
        int levelCount = 0;
        int styles[9] = {};
        // Each level's text, its number and those of the levels above it
        // standing as the characters 0 to 8.
        QString texts[9];
    };

    const Group &top() const { return m_groups.back(); }
    // The current group's own state, made when it first changes anything;
    // beyond the depth limit a throw-away copy, so its formatting goes
    // nowhere.
    Group &change();
    // Enters destination d; beyond the depth limit the group is skipped
    // instead, and the settings made through the result go nowhere.
    Group &enter(Destination d);
    Group &ownState();
    bool tooDeep() const;
    void openGroup();
    void closeGroup();
    void controlWord(const RtfTokenizer::Token &token);
    void controlSymbol(char symbol);
    void destinationWord(RtfControlWord word);
    void textBytes(QByteArrayView bytes);
    void flushBytes();
    void text(QStringView s);
    void character(char16_t c);
    void unicode(int value);
    void binary(int count);
    void commitFont();
    void commitStyle();
    void finishPicture();
    void finishFieldInstruction();
    void syncFormats();
    void paragraphEnd();
    void tableEnd(RtfControlWord word);
    bool inBody() const;
    const CodePage &codePage(int number);
    int currentCodePage() const;
    QTextCharFormat charFormat(const CharState &chr) const;
    void paragraphFormat(const ParaState &para);
    void applyInfo();

    RtfTokenizer m_tokenizer;
    // Bytes after the last closing brace are not document once the root
    // group has closed.
    qsizetype m_end = 0;
    bool m_rootClosed = false;
    QTextDocument &m_doc;
    DocumentSink m_sink;
    std::vector<Group> m_groups;
    Group m_scratch;
    bool m_ignorable = false;
    int m_skip = 0;
    char16_t m_highSurrogate = 0;
    QByteArray m_bytes;
    QString m_decoded;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    std::map<int, std::unique_ptr<CodePage>> m_codePages;
    QHash<int, Font> m_fonts;
    int m_fontId = -1;
    Font m_font;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    QHash<int, Style> m_paragraphStyles;
    QHash<int, Style> m_charStyles;
    int m_styleNumber = 0;
    bool m_charStyle = false;
    QString m_styleName;
    QList<ListDefinition> m_lists;
    QHash<int, int> m_overrides; // \ls number to \listid
    QString m_levelText;
    QHash<qint64, int> m_listKeys;
    int m_pnGeneration = 0;
    bool m_pnOpen = false;
    QStringList m_links;
    QString m_fieldInstruction;
    bool m_listTextTab = false;
    RtfPicture m_picture;
    qint64 m_imageBudget = 0;
    // A row's cells as \trowd and \cellx define them; a nested table's rows
    // are defined inside its cells, so each depth keeps its own.
    struct RowDefinition
    {
        QList<int> edges;
        QList<int> merges; // DocumentSink::CellMerge flags for each edge
        int nextMerge = 0;
    };
    RowDefinition &rowDefinition(int depth);
    std::vector<RowDefinition> m_rowDefinitions;
    QString m_title;

    bool m_charDirty = true;
    bool m_paraDirty = true;
    CharState m_sentChar;
    ParaState m_sentPara;
    bool m_sentAny = false;
};

} // namespace richtext
