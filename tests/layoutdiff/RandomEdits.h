#pragma once

#include <QRandomGenerator>

#include <functional>

class QTextDocument;

// Edits to make the same way in both documents of a pair: typing, new
// paragraphs, deletions, pastes of fragments, format changes, undo and redo,
// at places chosen from a seed.
class RandomEdits
{
public:
    explicit RandomEdits(quint32 seed);

    struct Edit
    {
        // Where the document changes.
        int position = 0;
        // Makes the edit; depends on nothing but the document it is given.
        std::function<void(QTextDocument &)> change;
    };

    // The next edit, chosen for the content of `current`.
    Edit next(const QTextDocument &current);

private:
    int pick(int below) { return int(m_random.bounded(below)); }

    QRandomGenerator m_random;
};
