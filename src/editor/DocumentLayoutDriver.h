#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class DocumentLayout;
class QTextDocument;
class QTextEdit;

// Lays out the document an editing area shows in the background, in slices
// of a few milliseconds between events, whenever its layout has more to do:
// after it is opened, after the page width changes, after a large paste.
// What the area shows is laid out when it is drawn; the rest carries
// estimated heights until a slice reaches it. When a slice changes the
// height of what lies above the view, the view moves with it, so that the
// text on screen stays where it is.
class DocumentLayoutDriver : public QObject
{
    Q_OBJECT

public:
    explicit DocumentLayoutDriver(QTextEdit *edit);

    // Drives the layout of `doc`, which must be a DocumentLayout.
    void watch(QTextDocument *doc);

private:
    void wake();
    void step();

    QTextEdit *m_edit;
    QPointer<DocumentLayout> m_layout;
    QTimer m_timer;
};
