#pragma once

#include "richtext/CodePage.h"
#include "richtext/DocumentSink.h"
#include "richtext/ReadProgress.h"
#include "richtext/RtfColorTable.h"
#include "richtext/RtfControlWord.h"
#include "richtext/RtfFontTable.h"
#include "richtext/RtfGroupStack.h"
#include "richtext/RtfListTable.h"
#include "richtext/RtfPicture.h"
#include "richtext/RtfStyleSheet.h"
#include "richtext/RtfTokenizer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QTextDocument;

namespace richtext {

// Reads RTF into a document: the tokens go through the group stack to the
// handler of each control word's kind, and the text with its formats to the
// sink.
class RtfReader
{
public:
    RtfReader(QByteArrayView data, QTextDocument &doc);
    // Stops early, leaving the document unfinished, when `progress` is
    // cancelled.
    void read(ReadProgress *progress = nullptr);

private:
    using Destination = RtfGroupStack::Destination;
    using Group = RtfGroupStack::Group;
    using Script = RtfCharState::Script;

    const Group &top() const { return m_groups.top(); }
    void closeGroup();
    void controlWord(const RtfTokenizer::Token &token);
    void documentWord(const RtfWord &word, int parameter);
    void destinationWord(RtfControlWord word);
    void tableEntryWord(const RtfWord &entry, int parameter);
    void applyStyle(int number);
    void tableWord(RtfControlWord word, int parameter);
    void breakWord(const RtfWord &word);
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView bytes);
    void flushBytes();
    void text(QStringView s);
    void bodyText(QStringView s);
    void character(char16_t c);
    void unicode(int value);
    void binary(int count);
    void finishPicture();
    void finishFieldInstruction();
    void syncFormats();
    void sendCharFormat();
    void paragraphEnd();
    void tableEnd(RtfControlWord word);
    bool inBody() const;
    const CodePage &codePage(int number);
    int currentCodePage() const;
    void paragraphFormat(const RtfParaState &para);
    void applyInfo();

    RtfTokenizer m_tokenizer;
    // Bytes after the last closing brace are not document once the root
    // group has closed.
    qsizetype m_end = 0;
    bool m_rootClosed = false;
    QTextDocument &m_doc;
    DocumentSink m_sink;
    RtfGroupStack m_groups;
    bool m_ignorable = false;
    int m_skip = 0;
    char16_t m_highSurrogate = 0;
    QByteArray m_bytes;
    QString m_decoded;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    std::map<int, std::unique_ptr<CodePage>> m_codePages;
    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfStyleSheet m_styles;
    RtfListTable m_lists;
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
    // The paper's width and height and the left, right, top and bottom
    // margins, in twips, -1 where the file gives none: the document's, and
    // the first section's.
    int m_page[6] = {-1, -1, -1, -1, -1, -1};
    int m_sectionPage[6] = {-1, -1, -1, -1, -1, -1};
    bool m_sectionEnded = false;

    bool m_charDirty = true;
    bool m_paraDirty = true;
    RtfCharState m_sentChar;
    // The script of the last letter in the paragraph, whose format the
    // characters after it take.
    Script m_script = Script::Western;
    RtfParaState m_sentPara;
    bool m_sentAny = false;
};

} // namespace richtext
