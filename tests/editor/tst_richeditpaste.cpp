/*
 * Tests how a TRichEdit takes in pasted and dropped content. A table of clipboard sources is
 * pasted after the word "kept", and each row checks the resulting text and the number of pictures
 * left in the document. Every picture that remains must resolve to a real image, and the temporary
 * "secret.png" must never show up as a document resource. Other cases compare a picture-free HTML
 * paste with a plain QTextEdit, drop empty MIME data, and paste markup naming a FIFO and /dev/zero
 * through inChild.
 */
#include "editor/TRichEdit.h"

#include "InChild.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using MimeSource = std::function<QMimeData *(const QString &dir)>;

// The caller owns the returned QMimeData until it is handed to the clipboard, which then takes
// ownership of it.
QMimeData *html(const QString &markup)
{
    auto *data = new QMimeData;
    data->setHtml(markup);
    return data;
}

// Encodes a solid red image of the given size as PNG bytes in memory. It feeds both the file
// written by init and the data URL rows; png(5000, 5000) makes the oversized row.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Puts the PNG bytes inside the markup as a base64 data URL, so the picture travels with the data
// instead of being named.
QString dataUrl(const QByteArray &bytes)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The names of the pictures in the document, in order.
QStringList pictures(const QTextDocument &doc)
{
    // Visits every block and every fragment in it, and collects only fragments whose character
    // format is an image format.
    QStringList names;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

// Lays the document out and paints it, which is when pictures are fetched.
void showAll(TRichEdit &edit)
{
    // Resizing gives the viewport a real width, documentSize forces the layout, and grab paints
    // it, in that order. This makes any picture lookup happen before the test inspects the
    // document.
    edit.resize(300, 200);
    edit.document()->documentLayout()->documentSize();
    edit.viewport()->grab();
}

} // namespace

// Registers the std::function type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(MimeSource)

class TestRichEditPaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paste_data();
    void paste();
    void formattingAsQtPastesIt();
    void dropOfNothing();
    void namedResourcesNeverRead();

private:
    // One temporary directory per test object, shared by every test; init rewrites secret.png in
    // it.
    QTemporaryDir m_dir;
};

// Writes a real, readable 8×8 PNG so the local-picture rows point at something that could be
// loaded. A paste that read it would leave a non-null resource, which paste() checks for.
void TestRichEditPaste::init()
{
    QVERIFY(m_dir.isValid());
    QFile secret(m_dir.filePath(QStringLiteral("secret.png")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(png(8, 8));
}

void TestRichEditPaste::paste_data()
{
    QTest::addColumn<MimeSource>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictures");

    // The first four rows offer nothing usable, or only plain text, so no picture is added and
    // "kept" survives.
    QTest::newRow("no formats") << MimeSource([](const QString &) { return new QMimeData; }) << "kept" << 0;
    QTest::newRow("only a format the editor cannot use") << MimeSource([](const QString &) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("application/x-unknown"), "bytes");
        return data;
    }) << "kept" << 0;
    QTest::newRow("empty text") << MimeSource([](const QString &) {
        auto *data = new QMimeData;
        data->setText(QString());
        return data;
    }) << "kept" << 0;
    QTest::newRow("plain text") << MimeSource([](const QString &) {
        auto *data = new QMimeData;
        data->setText(QStringLiteral(" more"));
        return data;
    }) << "kept more" << 0;
    // Rows naming a local file or a network address keep the surrounding "x" but drop the picture,
    // so no U+FFFC object character appears and the count is 0.
    QTest::newRow("local picture by file URL") << MimeSource([](const QString &dir) {
        return html(QStringLiteral("<img src=\"file://%1/secret.png\" width=1 height=1>x").arg(dir));
    }) << "keptx" << 0;
    QTest::newRow("local picture by path") << MimeSource([](const QString &dir) {
        return html(QStringLiteral("x<img src=\"%1/secret.png\">").arg(dir));
    }) << "keptx" << 0;
    QTest::newRow("network picture") << MimeSource([](const QString &) {
        return html(QStringLiteral("<img src=\"http://192.0.2.1/a.png\">x"));
    }) << "keptx" << 0;
    // The expected "kept\nc\n" shows that the table still splits blocks around its cell while the
    // picture inside the cell is dropped.
    QTest::newRow("picture in a table cell") << MimeSource([](const QString &dir) {
        return html(QStringLiteral("<table><tr><td><img src=\"%1/secret.png\">c</td></tr></table>").arg(dir));
    }) << "kept\nc\n" << 0;
    // Only a small picture carried in the data survives here, adding one U+FFFC character and a
    // count of 1. The 5000×5000 row and the row whose data is not a picture expect 0.
    QTest::newRow("picture carried as a data URL") << MimeSource([](const QString &) {
        return html(QStringLiteral("<img src=\"%1\">x").arg(dataUrl(png(4, 4))));
    }) << "kept\uFFFCx" << 1;
    QTest::newRow("data URL picture too large") << MimeSource([](const QString &) {
        return html(QStringLiteral("<img src=\"%1\">x").arg(dataUrl(png(5000, 5000))));
    }) << "keptx" << 0;
    QTest::newRow("data URL that is no picture") << MimeSource([](const QString &) {
        return html(QStringLiteral("<img src=\"data:image/png;base64,AAAA\">x"));
    }) << "keptx" << 0;
    // "held" is registered by paste() as a 3×3 blue resource before pasting, so this name resolves
    // without anything being read.
    QTest::newRow("picture the document holds")
        << MimeSource([](const QString &) { return html(QStringLiteral("<img src=\"held\">x")); })
        << "kept\uFFFCx" << 1;
}

// Whatever the clipboard holds, the paste inserts only what it carries
// itself: named files and addresses are never read.
void TestRichEditPaste::paste()
{
    QFETCH(MimeSource, source);
    TRichEdit edit;
    QImage held(3, 3, QImage::Format_RGB32);
    held.fill(Qt::blue);
    edit.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("held")), held);
    edit.setPlainText(QStringLiteral("kept"));
    // The expected texts assume the paste lands after "kept".
    edit.moveCursor(QTextCursor::End);

    QApplication::clipboard()->setMimeData(source(m_dir.path()));
    edit.pasteFromClipboard();
    showAll(edit);

    QTEST(edit.toPlainText(), "text");
    const QStringList names = pictures(*edit.document());
    QTEST(int(names.size()), "pictures");
    // Each picture left in the document must resolve to a non-null image, so no name stays in the
    // document without data behind it.
    for (const QString &name : names) {
        const QVariant picture = edit.document()->resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY(!picture.value<QImage>().isNull());
    }
    const QUrl secret = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.png")));
    // Even after painting, asking the document for the secret file's URL must yield a null image.
    QVERIFY(edit.document()->resource(QTextDocument::ImageResource, secret).value<QImage>().isNull());
}

// Without pictures, the content goes in as Qt's own text editor puts it:
// character and paragraph formats, lists and tables, into the middle of a
// formatted paragraph.
void TestRichEditPaste::formattingAsQtPastesIt()
{
    const QString markup =
        QStringLiteral("<b>bold</b> <i style=\"color:#ff0000\">red</i><p align=\"right\">right</p>"
                       "<ul><li>one</li><li>two</li></ul><table border=1><tr><td>cell</td></tr></table>tail");
    TRichEdit edit;
    QTextEdit reference;
    // The cast gives the initializer list a single element type, and the same steps then run on
    // both editors.
    for (QTextEdit *target : {static_cast<QTextEdit *>(&edit), &reference}) {
        target->setHtml(QStringLiteral("<p align=\"center\"><u>before after</u></p>"));
        QTextCursor cursor = target->textCursor();
        // Position 7 lies between "before " and "after", inside the underlined, centred paragraph.
        cursor.setPosition(7);
        target->setTextCursor(cursor);
        // A fresh QMimeData is made for each editor because the clipboard owns and deletes the
        // previous one.
        QApplication::clipboard()->setMimeData(html(markup));
        // QTextEdit::paste goes through the virtual insertFromMimeData, so each editor inserts by
        // its own rules.
        target->paste();
    }
    // Both the whole HTML and the caret position must match the reference editor.
    QCOMPARE(edit.toHtml(), reference.toHtml());
    QCOMPARE(edit.textCursor().position(), reference.textCursor().position());
}

void TestRichEditPaste::dropOfNothing()
{
    TRichEdit edit;
    edit.setPlainText(QStringLiteral("kept"));
    // The size makes the drop point (5, 5) fall inside the viewport.
    edit.resize(200, 100);
    QMimeData empty;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    // The drop is sent straight to the viewport, which receives drops in a QAbstractScrollArea,
    // with no drag-enter event first.
    QCoreApplication::sendEvent(edit.viewport(), &drop);
    QCOMPARE(edit.toPlainText(), QStringLiteral("kept"));
}

// Named pictures that would block (a pipe with no writer) or never end
// (/dev/zero) are dropped without being opened.
void TestRichEditPaste::namedResourcesNeverRead()
{
    const QString fifo = m_dir.filePath(QStringLiteral("fifo"));
    // Nothing ever opens the FIFO for writing, so opening it for reading would wait.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString outcome = inChild(
        [&] {
            TRichEdit edit;
            QApplication::clipboard()->setMimeData(
                html(QStringLiteral(
                         "<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"></head><body>"
                         "x<img src=\"file://%1\" width=2 height=2><img src=\"/dev/zero\"></body></html>")
                         .arg(fifo)));
            edit.pasteFromClipboard();
            showAll(edit);
            return edit.toPlainText();
        },
        10);
    // Only the text "x" may remain: the stylesheet link and both pictures contribute nothing.
    QCOMPARE(outcome, QStringLiteral("x"));
}

// QTEST_MAIN creates the QApplication that the clipboard and widgets need.
QTEST_MAIN(TestRichEditPaste)
#include "tst_richeditpaste.moc"
