#pragma once

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QTextFrame>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextList;
class QTextTable;

namespace richtext {

// Writes a document as RTF in Windows-1252 with \u escapes for everything
// else, keeping lines short.
class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument &doc);
    QByteArray write();

private:
    void collect();
    void writeHeader();
    void writeLevelText(const QString &prefix, int level, const QString &suffix);
    void writeFrameContent(QTextFrame::iterator it, int depth, bool cell);
    void writeTable(QTextTable *table, int depth);
    void writeRowDefinition(QTextTable *table, int row);
    void writeBlock(const QTextBlock &block, int depth, bool endsCell);
    void writeImage(const QTextCharFormat &format);
    void writeText(QStringView text);
    void put(QByteArrayView piece);
    void newLineIfLong();
    const QByteArray &charProperties(int formatIndex);
    // `qtListIndent`: the indent of the block's list when Qt's layout
    // places it, -1 for a block outside such a list.
    const QByteArray &blockProperties(int formatIndex, int qtListIndent);
    // Properties of the scripts other than Western for a run that has their
    // letters: the size and weights of complex scripts, the East Asian font.
    QByteArray scriptProperties(int formatIndex, QStringView text);
    // The first-line and left indents, in twips, of a list's first item.
    QPoint listIndents(const QTextBlock &block);
    int fontIndex(const QString &family);
    int colourIndex(QRgb colour);

    const QTextDocument &m_doc;
    QByteArray m_out;
    qsizetype m_lineStart = 0;
    QString m_defaultFamily;
    QHash<QString, int> m_fonts;
    QList<QString> m_fontNames;
    QHash<QRgb, int> m_colours;
    QList<QRgb> m_colourValues;
    QHash<QTextList *, int> m_lists;
    QList<QTextList *> m_listOrder;
    QHash<QTextList *, int> m_itemNumbers;
    QHash<int, QByteArray> m_charProperties;
    QHash<qint64, QByteArray> m_blockProperties;
    QList<QPoint> m_listIndents; // of each list in m_listOrder
};

} // namespace richtext
