/*
 * Builds the document's text with each list paragraph's label put in front of it and the images'
 * placeholder characters taken out. Labels are gathered once per list, from the block formats that
 * point at lists, and sorted by position. The string is then grown once and filled in from the
 * end, moving each stretch of text right to open a gap for its label.
 */
#include "richtext/DocumentText.h"

#include "richtext/ListLabel.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace richtext {

QString documentText(const QTextDocument &doc)
{
    // The plain text holds one character for each of the document's: the
    // labels go in at the list paragraphs' positions, working from the end
    // so that the text is moved at most once and never copied.
    QString text = doc.toPlainText();
    struct Label
    {
        qsizetype position;
        QString text;
    };
    std::vector<Label> labels;
    QSet<const QTextList *> lists;
    bool pictures = false;
    // Many block formats can point at one list, so the set keeps a list from being labelled twice;
    // the same pass notes whether any image format exists.
    for (const QTextFormat &format : doc.allFormats()) {
        pictures = pictures || format.isImageFormat();
        if (!format.isBlockFormat() || format.objectIndex() < 0)
            continue;
        const auto *list = qobject_cast<const QTextList *>(doc.object(format.objectIndex()));
        if (!list || lists.contains(list))
            continue;
        lists.insert(list);
        const QTextListFormat listFormat = list->format();
        const QString indent(listLevel(listFormat), u'\t');
        for (int i = 0; i < list->count(); ++i) {
            const qsizetype position = list->item(i).position();
            if (position >= 0 && position <= text.size())
                labels.push_back({position, indent + listLabel(listFormat, i + 1) + u'\t'});
        }
    }
    std::sort(labels.begin(), labels.end(),
              [](const Label &a, const Label &b) { return a.position < b.position; });
    qsizetype added = 0;
    for (const Label &label : labels)
        added += label.text.size();
    qsizetype from = text.size();
    text.resize(from + added);
    QChar *data = text.data();
    qsizetype to = text.size();
    // Example: the text is "ab\ncd" (5 characters), with a 3-character label at position 3. It is
    // resized to 8, so from = 5 and to = 8. Then "cd" moves to 6..7, from becomes 3, and the label
    // is written at 3..5.
    for (auto it = labels.crbegin(); it != labels.crend(); ++it) {
        const qsizetype length = from - it->position;
        to -= length;
        std::memmove(data + to, data + it->position, size_t(length) * sizeof(QChar));
        from = it->position;
        to -= it->text.size();
        std::copy(it->text.cbegin(), it->text.cend(), data + to);
    }
    // Images sit in the plain text as object replacement characters, so the text is searched for
    // them only when an image format exists.
    if (pictures)
        text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace richtext
