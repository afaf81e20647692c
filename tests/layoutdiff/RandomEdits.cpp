/*
 * Chooses random edits from a seeded generator and hands each back as a function that replays it
 * on any document. Every random choice is drawn in next, before the function is built, and the
 * function captures only those values. Applying it to the reference and then to the candidate
 * therefore makes the same change, as long as both documents hold the same content.
 */
#include "RandomEdits.h"

#include "DocumentGenerator.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

RandomEdits::RandomEdits(quint32 seed)
    : m_random(seed)
{
}

RandomEdits::Edit RandomEdits::next(const QTextDocument &current)
{
    // end is the last cursor position: characterCount counts the final paragraph separator, so an
    // empty document gives end 0 and at 0.
    const int end = current.characterCount() - 1;
    const int at = pick(end + 1);
    // length never runs past end. One edit in four may span up to 400 characters, the rest up to
    // 12, and an edit at the very end gets length 0.
    const int length = qMin(end - at, 1 + pick(pick(4) == 0 ? 400 : 12));
    // The bands out of 100: 30 typing, 15 new block, 10 removal, 5 backspace, 10 self-paste, 6
    // generated paste, 8 block format, 6 character format, 6 undo and 4 redo.
    const int kind = pick(100);
    const quint32 seed = m_random.generate();
    Edit edit;
    edit.position = at;
    edit.change = [=](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        cursor.setPosition(at);
        if (kind < 30) {
            static const QString texts[] = {u"x"_qs, u"typed words "_qs, u"\t"_qs,
                                            u"\u05e9\u05dc\u05d5\u05dd "_qs, QString(300, u'w')};
            // seed picks one of the five texts, the last of them a single 300-letter word.
            cursor.insertText(texts[seed % 5]);
        } else if (kind < 45) {
            cursor.insertBlock();
        } else if (kind < 55) {
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (kind < 60) {
            cursor.deletePreviousChar();
        } else if (kind < 70) {
            // A piece of the document itself pasted elsewhere.
            QTextCursor copied(&doc);
            // The copied span starts where seed says, apart from at, so it may overlap the place
            // it is pasted into; its length is cut at end.
            copied.setPosition(int(seed % quint32(end + 1)));
            copied.setPosition(qMin(end, copied.position() + length), QTextCursor::KeepAnchor);
            cursor.insertFragment(copied.selection());
        } else if (kind < 76) {
            // Content from elsewhere: tables, lists and frames of its own.
            QTextDocument source;
            // A generator of 2 items, seeded from this edit, builds the pasted content in a
            // document that lives only for this edit.
            DocumentGenerator(seed, 2).fill(source);
            cursor.insertFragment(QTextDocumentFragment(&source));
        } else if (kind < 84) {
            QTextBlockFormat format;
            static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                       Qt::AlignJustify};
            format.setAlignment(alignments[seed % 4]);
            format.setLeftMargin(seed % 30);
            format.setTopMargin(seed % 7);
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
            cursor.mergeBlockFormat(format);
        } else if (kind < 90) {
            QTextCharFormat format;
            format.setFontWeight(seed % 2 ? QFont::Bold : QFont::Normal);
            format.setFontPointSize(6 + seed % 20);
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        } else if (kind < 96) {
            // Undo and redo move the given cursor; with nothing to undo or redo, as right after
            // loading, they change nothing.
            doc.undo(&cursor);
        } else {
            doc.redo(&cursor);
        }
    };
    return edit;
}
