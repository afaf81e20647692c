#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace richtext {

// The lists of \listtable and the numbers \listoverridetable gives them.
class RtfListTable
{
public:
    struct Level
    {
        int style = 0; // a QTextListFormat::Style, 0 for no numbering
        // The level's text, its number and those of the levels above it
        // standing as the characters 0 to 8.
        QString text;
    };

    // Reading the tables: each \list, then each of its \listlevel, adds an
    // entry that the words after it describe.
    void beginList() { m_lists.append(List()); }
    bool readingList() const { return !m_lists.isEmpty(); }
    void setListId(int id);
    void beginLevel();
    void setNumberFormat(int nfc);
    void beginLevelText() { m_levelText.clear(); }
    void appendLevelText(QStringView text) { m_levelText += text; }
    void endLevelText();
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
