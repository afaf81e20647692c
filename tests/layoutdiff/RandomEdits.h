#pragma once

#include <QRandomGenerator>

class LayoutPair;

// Edits made the same way in both documents of a pair: typing, new
// paragraphs, deletions, pastes of fragments, format changes, undo and redo,
// at places chosen from a seed.
class RandomEdits
{
public:
    explicit RandomEdits(quint32 seed);

    // Makes one edit and returns a position where it changed the document.
    int apply(LayoutPair &pair);

private:
    int pick(int below) { return int(m_random.bounded(below)); }

    QRandomGenerator m_random;
};
