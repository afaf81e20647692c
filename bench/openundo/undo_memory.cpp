// What keeping the document an Open replaced costs, so that Undo can bring
// it back. FILE is opened and laid out in the editing area, then a small
// file is opened over it; the resident memory (MB, after giving freed memory
// back to the system) is taken shown, kept and let go:
//   shown   FILE laid out in the editing area, over the empty start
//   kept    FILE kept for Undo after the next Open, over what remains once
//           it is let go
//   ratio   kept / shown
//   chars   FILE's characters
#include "editor/RichEditLines.h"
#include "editor/TRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <malloc.h>

namespace {

double residentMb()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void layOutAll(QTextDocument *doc)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        doc->documentLayout()->blockBoundingRect(block);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: undo_memory FILE\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    QFile file(small);
    if (!file.open(QIODevice::WriteOnly) || file.write("small\n") != 6)
        return 1;
    file.close();

    TRichEdit edit;
    edit.resize(800, 600);
    edit.show();
    QApplication::processEvents();
    const double empty = residentMb();

    edit.lines()->loadFromFile(QString::fromLocal8Bit(argv[1]));
    layOutAll(edit.document());
    const double shown = residentMb();
    const int chars = edit.document()->characterCount();

    edit.lines()->loadFromFile(small);
    QApplication::processEvents();
    const double kept = residentMb();
    edit.forgetReplaced();
    const double without = residentMb();

    std::printf("shown %.0f  kept %.0f  ratio %.2f  chars %d\n", shown - empty, kept - without,
                (kept - without) / (shown - empty), chars);
    return 0;
}
