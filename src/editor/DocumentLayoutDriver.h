#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class DocumentLayout;
class QAbstractTextDocumentLayout;
class QRectF;
class QTextDocument;
class QTextEdit;

// Lays out the document an editing area shows in the background, in slices
// of a few milliseconds between events.
//
// On the program's own layout it steps whenever the layout has more to do:
// after a file is opened, after the page width changes, after a large
// paste. What the area shows is laid out when it is drawn; the rest carries
// estimated heights until a slice reaches it. When a slice changes the
// height of what lies above the view, the view moves with it, so that the
// text on screen stays where it is.
//
// On Qt's layout (a document with tables or frames) it lays out an opened
// file from the top to the end in place of that layout's own background
// steps, which double in size up to some 200,000 characters each and so
// freeze the window for seconds.
//
// On the program's layout it also scrolls the caret into view in place of
// the area, which sets its scroll bars again on most keys while the
// horizontal bar shows, and so repaints them. And it keeps the area from
// laying out its scroll bars again on a new document size or range that
// shows or hides no bar: that raises each bar above the other, which
// repaints both whenever both show, on every line added or taken away.
class DocumentLayoutDriver : public QObject
{
    Q_OBJECT

public:
    explicit DocumentLayoutDriver(QTextEdit *edit);

    // Drives the layout of `doc`, newly shown in the area.
    void watch(QTextDocument *doc);

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void ensureVisible(const QRectF &rect);
    void adjustScrollBars();
    void showOrHideScrollBars();

private:
    // Whether the scroll bars show as their ranges ask, with those ranges
    // for the document's size when `size` is true.
    bool barsStay(bool size) const;
    void layoutChanged();
    void wake();
    void step();
    void stepOwn();
    void stepQt();
    void stopQt();

    QTextEdit *m_edit;
    QPointer<QTextDocument> m_doc;
    QPointer<DocumentLayout> m_layout;
    // Qt's layout while it is driven, and how far it is laid out.
    QPointer<QAbstractTextDocumentLayout> m_qtLayout;
    int m_position = 0;
    QTimer m_timer;
};
