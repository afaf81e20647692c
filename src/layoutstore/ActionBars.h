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
    // A copy has the settings and a copy of every entry, with all the items
    // below; the copied entries and items belong to the copy. A layout is
    // kept so and restored around reading a layout file.
    ActionBars(const ActionBars &other);
    ActionBars &operator=(const ActionBars &other);

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    ActionBarItem *at(int index) const { return m_entries[size_t(index)].get(); }
    // Appends an entry with every field at its default.
    ActionBarItem *add();
    void clear();

    qint32 sessionCount() const { return m_settings.sessionCount; }
    void setSessionCount(qint32 count) { m_settings.sessionCount = count; }
    bool showHints() const { return m_settings.showHints; }
    void setShowHints(bool on) { m_settings.showHints = on; }
    bool hintShortcuts() const { return m_settings.hintShortcuts; }
    void setHintShortcuts(bool on) { m_settings.hintShortcuts = on; }
    bool isCustomizable() const { return m_settings.customizable; }
    void setCustomizable(bool on) { m_settings.customizable = on; }

private:
    // Every setting of the layout; a copy takes it whole, so a new setting
    // belongs in here.
    struct Settings
    {
        qint32 sessionCount = 0;
        bool showHints = true;
        bool hintShortcuts = true;
        bool customizable = true;
    };

    std::vector<std::unique_ptr<ActionBarItem>> m_entries;
    Settings m_settings;
};
