#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class ActionBarItem;

// The bar layout: an ordered list of bar entries and the session number the
// usage data are measured against.
class ActionBars
{
public:
    ActionBars();
    ~ActionBars();
    ActionBars(const ActionBars &) = delete;
    ActionBars &operator=(const ActionBars &) = delete;

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    ActionBarItem *at(int index) const { return m_entries[size_t(index)].get(); }
    // Appends an entry with every field at its default.
    ActionBarItem *add();
    void clear();
    // Deep copy of the settings and of every entry; kept and restored around
    // reading a layout file.
    void assign(const ActionBars &other);

    qint32 sessionCount() const { return m_sessionCount; }
    void setSessionCount(qint32 count) { m_sessionCount = count; }
    bool showHints() const { return m_showHints; }
    void setShowHints(bool on) { m_showHints = on; }
    bool hintShortCuts() const { return m_hintShortCuts; }
    void setHintShortCuts(bool on) { m_hintShortCuts = on; }
    bool isCustomizable() const { return m_customizable; }
    void setCustomizable(bool on) { m_customizable = on; }

private:
    std::vector<std::unique_ptr<ActionBarItem>> m_entries;
    qint32 m_sessionCount = 0;
    bool m_showHints = true;
    bool m_hintShortCuts = true;
    bool m_customizable = true;
};
