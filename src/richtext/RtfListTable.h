#pragma once

#include "richtext/RtfParaState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>

namespace richtext {

// The lists of \listtable and the numbers \listoverridetable gives them.
class RtfListTable
{
public:
    struct Level
    {
        QTextListFormat::Style style = QTextListFormat::ListStyleUndefined; // undefined: no label
        int numberStyle = -1; // a NumberStyle that `style` does not say
        int start = 1;
        // The level's text, its number and those of the levels above it
        // standing as the characters 0 to 8.
        QString text;
        // The indents the level gives paragraphs that give none, in twips.
        int leftIndent = 0;
        int firstIndent = 0;
        bool hasLeftIndent = false;
        bool hasFirstIndent = false;
    };

    // Reading the tables: each \list, then each of its \listlevel, adds an
    // entry that the words after it describe.
    void beginList() { m_lists.append(List()); }
    bool readingList() const { return !m_lists.isEmpty(); }
    void setListId(int id);
    void beginLevel();
    void setNumberFormat(int nfc);
    void setStartAt(int start);
    void beginLevelText() { m_levelText.clear(); }
    void appendLevelText(QStringView text) { m_levelText += text; }
    void endLevelText();
    // The level's group closed with these paragraph properties.
    void endLevel(const RtfParaState &para);
    void addOverride(int number, int listId) { m_overrides.insert(number, listId); }

    // The level of the list that \ls `number` names; null when there is no
    // such list.
    const Level *level(int number, int level) const;

private:
    struct List
    {
        int id = 0;
        int levelCount = 0;
        Level levels[9];
    };
    Level *readingLevel();

    QList<List> m_lists;
    QHash<int, int> m_overrides; // \ls number to \listid
    QString m_levelText;
};

} // namespace richtext
