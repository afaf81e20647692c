#pragma once

#include <QObject>

class QTextDocument;

// Which layout a document the editing area shows gets. The program's own
// DocumentLayout takes a document while it holds only paragraphs, lists and
// pictures; one with tables or frames keeps Qt's layout, which the program's
// does not yet match there. A document that gains a table or a frame (from
// a paste) goes over to Qt's layout within the same edit.
class LayoutChoice : public QObject
{
    Q_OBJECT

public:
    // Chooses for `doc` now and whenever its content changes; lives as a
    // child of the document.
    static void apply(QTextDocument *doc);
    // Stops choosing for `doc`, which is no longer shown.
    static void release(QTextDocument *doc);

private:
    explicit LayoutChoice(QTextDocument *doc);
    void choose();

    QTextDocument *m_doc;
};
