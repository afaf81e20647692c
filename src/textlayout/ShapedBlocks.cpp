#include "textlayout/ShapedBlocks.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>

class ShapedBlocks::Entry : public QTextBlockUserData
{
public:
    Entry(ShapedBlocks *owner, const QTextBlock &block)
        : owner(owner)
        , block(block)
    {
    }
    ~Entry() override
    {
        // The document deletes the entry with its block.
        if (owner)
            owner->unlink(this);
    }
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

    ShapedBlocks *owner;
    // Valid as long as the entry: the block owns it.
    QTextBlock block;
    qint64 characters = 0;
    Entry *previous = nullptr;
    Entry *next = nullptr;
};

ShapedBlocks::~ShapedBlocks()
{
    // The entries stay with their blocks until the document lets them go;
    // they no longer report to this list.
    for (Entry *entry = m_first; entry; entry = entry->next)
        entry->owner = nullptr;
}

void ShapedBlocks::keep(const QTextBlock &block)
{
    if (!block.isValid())
        return;
    QTextBlockUserData *data = block.userData();
    auto *entry = dynamic_cast<Entry *>(data);
    if (data && (!entry || entry->owner != this))
        return;
    if (entry) {
        unlink(entry);
    } else {
        entry = new Entry(this, block);
        const_cast<QTextBlock &>(block).setUserData(entry);
        block.layout()->setCacheEnabled(true);
    }
    entry->characters = block.length();
    link(entry);
    while (m_last != m_first && (m_count > maximumCount || m_characters > budget + m_first->characters))
        release(m_last);
}

void ShapedBlocks::link(Entry *entry)
{
    entry->previous = nullptr;
    entry->next = m_first;
    if (m_first)
        m_first->previous = entry;
    else
        m_last = entry;
    m_first = entry;
    ++m_count;
    m_characters += entry->characters;
}

void ShapedBlocks::unlink(Entry *entry)
{
    (entry->previous ? entry->previous->next : m_first) = entry->next;
    (entry->next ? entry->next->previous : m_last) = entry->previous;
    entry->previous = nullptr;
    entry->next = nullptr;
    --m_count;
    m_characters -= entry->characters;
}

void ShapedBlocks::release(Entry *entry)
{
    unlink(entry);
    entry->owner = nullptr;
    QTextBlock block = entry->block;
    QTextLayout *layout = block.layout();
    layout->setCacheEnabled(false);
    // Shaped again when it is next drawn.
    layout->engine()->freeMemory();
    block.setUserData(nullptr);
}
