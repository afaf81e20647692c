#include "richtext/ListLabel.h"

#include <utility>

namespace richtext {

QString listNumber(QTextListFormat::Style style, int number)
{
    QString text;
    switch (style) {
    case QTextListFormat::ListDecimal: return QString::number(number);
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
        for (int n = number; n > 0; n = (n - 1) / 26)
            text.prepend(QChar(u'a' + (n - 1) % 26));
        break;
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        // The editor shows no roman numeral from 5000 on.
        if (number >= 5000)
            return QStringLiteral("?");
        static const std::pair<int, const char *> numerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        int n = number;
        for (const auto &[value, numeral] : numerals) {
            for (; n >= value; n -= value)
                text += QLatin1StringView(numeral);
        }
        break;
    }
    default: return {};
    }
    if (style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListUpperRoman)
        text = text.toUpper();
    return text;
}

QString listLabel(const QTextListFormat &format, int number)
{
    switch (format.style()) {
    case QTextListFormat::ListDisc: return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle: return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare: return QStringLiteral("\u25AA");
    default: break;
    }
    const QString prefix =
        format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return prefix + listNumber(format.style(), number) + suffix;
}

} // namespace richtext
