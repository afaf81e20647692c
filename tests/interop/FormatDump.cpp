// interop_formats FILE: prints the paragraphs of FILE as the editor reads
// it, with their formats in points, as JSON, for compare_reading.py. The
// indents are where the paragraph's text sits: a list's own indent included.

#include "richtext/BlockProperty.h"
#include "richtext/DocumentFile.h"
#include "richtext/ListProperty.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

#include <cstdio>

namespace {

// Document units are pixels at 96 dpi; Qt's list indent is 40 of them a
// level.
constexpr double pointsPerUnit = 0.75;
constexpr double listIndentUnits = 40;

double points(double units)
{
    // Points rounded to hundredths: 40 units give 30.00 points, 13 units give 9.75.
    return qRound(units * pointsPerUnit * 100) / 100.0;
}

QJsonValue lineSpacing(const QTextBlockFormat &f)
{
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // 100 percent is the default spacing and is written as null, so only changed spacing
        // shows. Percentages are not converted to points.
        return f.lineHeight() == 100 ? QJsonValue() : QJsonArray{u"percent"_qs, f.lineHeight()};
    // At-least and exact heights are lengths in units and are converted to points.
    case QTextBlockFormat::MinimumHeight: return QJsonArray{u"atleast"_qs, points(f.lineHeight())};
    case QTextBlockFormat::FixedHeight: return QJsonArray{u"exact"_qs, points(f.lineHeight())};
    // Any other kind of line height is written as null.
    default: return QJsonValue();
    }
}

QString alignment(const QTextBlockFormat &f)
{
    // Only the horizontal bits are kept. Right is tested before centre and justify, and anything
    // else, leading included, counts as left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return u"right"_qs;
    if (a & Qt::AlignHCenter)
        return u"center"_qs;
    if (a & Qt::AlignJustify)
        return u"justify"_qs;
    return u"left"_qs;
}

QJsonObject run(const QTextCharFormat &f, const QString &text)
{
    QJsonObject r;
    r[u"text"_qs] = text;
    // Weights from DemiBold (600) up count as bold.
    r[u"bold"_qs] = f.fontWeight() >= QFont::DemiBold;
    r[u"italic"_qs] = f.fontItalic();
    // Either an underline style or the plain underline flag counts as underlined.
    r[u"underline"_qs] = f.underlineStyle() != QTextCharFormat::NoUnderline || f.fontUnderline();
    r[u"strike"_qs] = f.fontStrikeOut();
    // A size appears only when one is set in points. Inherited or pixel sizes leave the key out.
    if (f.fontPointSize() > 0)
        r[u"size"_qs] = f.fontPointSize();
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        r[u"font"_qs] = families.first();
    // Colours appear only when a brush is set, as #rrggbb.
    if (f.foreground().style() != Qt::NoBrush)
        r[u"color"_qs] = f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        r[u"background"_qs] = f.background().color().name();
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        r[u"position"_qs] = u"super"_qs;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        r[u"position"_qs] = u"sub"_qs;
    return r;
}

QJsonObject paragraph(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    // Block indent levels count 40 units each. A 20 unit margin with one level gives 60 units, 45
    // points.
    double left = f.leftMargin() + f.indent() * listIndentUnits;
    if (const QTextList *list = block.textList()) {
        const QTextListFormat lf = list->format();
        // When this property is set, the block margin already holds the file's indent, so the
        // list's levels are not added a second time.
        if (!lf.boolProperty(richtext::ListAtFileIndents))
            left += lf.indent() * listIndentUnits;
    }
    // The file's own first-line indent wins over the one Qt lays out with, when the reader stored
    // it.
    const double first =
        f.hasProperty(richtext::FileTextIndent) ? f.doubleProperty(richtext::FileTextIndent) : f.textIndent();
    QJsonObject p;
    p[u"text"_qs] = block.text();
    p[u"list"_qs] = block.textList() != nullptr;
    p[u"align"_qs] = alignment(f);
    p[u"left"_qs] = points(left);
    p[u"right"_qs] = points(f.rightMargin());
    p[u"first"_qs] = points(first);
    p[u"before"_qs] = points(f.topMargin());
    p[u"after"_qs] = points(f.bottomMargin());
    p[u"line"_qs] = lineSpacing(f);
    QJsonArray runs;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        runs.append(run(it.fragment().charFormat(), it.fragment().text()));
    p[u"runs"_qs] = runs;
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless a platform was chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // argc is checked after QGuiApplication is constructed, because Qt removes the arguments it
    // handles from argc and argv. Exit codes: 2 for usage, 1 for a failed read or write.
    if (argc != 2) {
        std::fputs("usage: interop_formats FILE\n", stderr);
        return 2;
    }
    QTextDocument doc;
    // A set result is the error text. An empty one means the file loaded.
    if (const auto error =
            richtext::loadDocumentFile(QString::fromLocal8Bit(argv[1]), doc, QTextCharFormat())) {
        std::fprintf(stderr, "interop_formats: %s\n", error->toLocal8Bit().constData());
        return 1;
    }
    QJsonArray paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        paragraphs.append(paragraph(block));
    const QByteArray out = QJsonDocument(paragraphs).toJson(QJsonDocument::Compact);
    // A short write to stdout exits with 1.
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) ? 0 : 1;
}
