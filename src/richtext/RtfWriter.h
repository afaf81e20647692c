#pragma once

#include <QByteArray>
#include <QHash>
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
    const QByteArray &blockProperties(int formatIndex);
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
    QHash<int, QByteArray> m_blockProperties;
};

} // namespace richtext
