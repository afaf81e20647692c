#pragma once

#include "LayoutDifference.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include <functional>

class LayoutPair;
class QImage;
class QTextDocument;

// Compares what the two layouts of a pair give: the document's size, the
// rectangles of blocks, lines and frames, the rendered pixels, hit tests
// and cursor moves. Differences listed in AllowedDifferences are dropped;
// the first differing image is saved as PNG files beside the test program.
class LayoutComparison
{
public:
    using Kind = LayoutDifference::Kind;

    // `caseName` names the case in reports, in allowances and in the names
    // of saved images.
    LayoutComparison(LayoutPair &pair, QString caseName);

    // Lays both documents out to their end, then compares everything.
    void compareAll();
    // Compares the screen around `position` as the editor repaints it after
    // an edit: without laying the rest of the document out first.
    void compareScreenAt(int position);
    // Runs `edit`, which changes the documents at `position`, and checks
    // that the candidate asked for a repaint of every pixel that the edit
    // changed on the screen around it.
    void checkRepaint(int position, const std::function<void()> &edit);

    // Names the state of the documents in the differences found from now
    // on: "after edits 3".
    void setStage(const QString &stage) { m_stage = stage; }

    bool agrees() const { return m_counts.isEmpty(); }
    const QList<LayoutDifference> &differences() const { return m_differences; }
    bool found(Kind kind) const;
    // The differences for a failure message: how many of each kind, the
    // first ones in full and where the images went.
    QString report() const;
    // The first saved image of the candidate; empty when all images agreed.
    const QString &savedImage() const { return m_savedImage; }

private:
    using PaintContext = QAbstractTextDocumentLayout::PaintContext;
    using Side = std::function<PaintContext(QTextDocument &)>;

    void compareSize();
    void compareBlocks();
    void compareFrames();
    void compareImages();
    void compareHits();
    void compareCursorMoves();
    void compareAccessibleText();

    void compareTile(const QRectF &tile, const QString &where);
    void compareRendering(const QRectF &tile, const QString &where, const Side &context);
    void saveImages(const QImage &reference, const QImage &candidate, const QImage &diff);
    // Block numbers to look at: all of them, or an even sample of a long
    // document.
    QList<int> sampledBlocks() const;
    // Where the document is drawn: its size, at least as wide as the text.
    QRectF canvas() const;
    // One screen of `doc` with the block at `position` a third down.
    QRectF screenAround(QTextDocument &doc, int position) const;
    QString blocksWithin(const QRectF &area) const;
    void add(Kind kind, const QString &where, const QString &reference, const QString &candidate);

    LayoutPair &m_pair;
    QString m_caseName;
    QString m_stage;
    // The first differences of each kind, in the order found.
    QList<LayoutDifference> m_differences;
    QMap<Kind, int> m_counts;
    QString m_savedImage;
};
