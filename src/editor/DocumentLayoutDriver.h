#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QTextDocument;

// Lays out a newly shown document from the top to the end in short slices
// between events, in place of the layout's own background steps. Those
// steps double in size up to some 200,000 characters each, which freezes
// the window for seconds in a document of many short lines, and never ends
// in one taller than about eight million pixels. Lives as a child of the
// document and goes when the layout is complete.
class DocumentLayoutDriver : public QObject
{
    Q_OBJECT

public:
    // Starts on `doc`, which must have its layout.
    static void start(QTextDocument *doc);
    // Stops the driving of `doc`, when it is not shown any longer.
    static void stop(QTextDocument *doc);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DocumentLayoutDriver(QTextDocument *doc);
    void step();

    QTextDocument *m_doc;
    QTimer m_timer;
    int m_position = 0;
};
