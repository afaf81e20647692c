#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Sizes and draws the pictures of a document: those the document holds as
// resources, named by the picture's format. A picture the document does
// not hold is never read from a file of that name; it is drawn as a small
// placeholder.
class ImageHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ImageHandler(QObject *parent);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;
};
