#pragma once

#include <QObject>

class QTextDocument;

// Which layout a document the editing area shows gets. The program's own
// DocumentLayout takes a document while it holds only paragraphs, lists,
// pictures, tables without frames inside and frames in the flow; a floated
// frame or a table inside a table keeps Qt's layout, which the program's
// does not yet match there. A
// document that gains such a frame (from a paste) goes over to Qt's layout
// as the edit ends, and keeps it until it is shown again.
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
    // An edit changed the characters [from, from + added).
    void contentsChanged(int from, int removed, int added);
    // The edit is over, its layout told of it: a layout put in while the
    // document reports a change is told of it twice, and Qt's then moves
    // what follows the edit twice as far.
    void editDone();
    void install(bool own);

    QTextDocument *m_doc;
    // The edit brought in a frame that Qt's layout is to take over.
    bool m_leaving = false;
};
