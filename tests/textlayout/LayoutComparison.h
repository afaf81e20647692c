#pragma once

#include <QImage>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>

class DocumentLayout;

// Two copies of one document, one laid out by Qt's own layout and one by
// DocumentLayout, at one width, and the checks that they agree: the pages
// drawn pixel for pixel, each paragraph's rectangle, the position hit at
// points all over the page, and where the caret goes from each position.
// Each check returns its first differences as text, empty when none.
class LayoutComparison
{
public:
    using Change = std::function<void(QTextDocument &)>;

    LayoutComparison(const Change &build, qreal width);
    ~LayoutComparison();

    QTextDocument &qt() { return *m_qt; }
    QTextDocument &ours() { return *m_ours; }
    DocumentLayout &layout() { return *m_layout; }

    // Makes the same change to both copies.
    void change(const Change &change);

    // `name` names the images kept for a look when they differ.
    QString comparePages(const QString &name, int cursor = -1, int anchor = -1);
    QString compareBlocks();
    QString compareHits(int step);
    QString compareCursorMoves();

    static QImage page(QTextDocument &doc, const QSize &size, int cursor, int anchor);

private:
    std::unique_ptr<QTextDocument> m_qt;
    std::unique_ptr<QTextDocument> m_ours;
    DocumentLayout *m_layout;
};
