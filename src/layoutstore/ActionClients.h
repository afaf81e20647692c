#pragma once

#include <memory>
#include <vector>

class ActionClient;
class ActionClientItem;

// An ordered list of item entries with its list-level settings. The list
// owns its entries; it is owned by a bar entry or by an item.
class ActionClients
{
public:
    enum class CaptionOptions { None, Selective, All };

    explicit ActionClients(ActionClient *owner);
    ~ActionClients();
    ActionClients(const ActionClients &) = delete;
    // Takes the settings and a copy of every item below from `other`; the
    // copies are made in this list, whose owner stays.
    ActionClients &operator=(const ActionClients &other);

    ActionClient *owner() const { return m_owner; }

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    ActionClientItem *at(int index) const { return m_items[size_t(index)].get(); }
    // Appends an entry with every field at its default.
    ActionClientItem *add();
    void clear();

    CaptionOptions captionOptions() const { return m_settings.captionOptions; }
    void setCaptionOptions(CaptionOptions options) { m_settings.captionOptions = options; }
    bool hideUnused() const { return m_settings.hideUnused; }
    void setHideUnused(bool on);
    bool autoAccessKeys() const { return m_settings.autoAccessKeys; }
    void setAutoAccessKeys(bool on) { m_settings.autoAccessKeys = on; }
    bool smallIcons() const { return m_settings.smallIcons; }
    void setSmallIcons(bool on) { m_settings.smallIcons = on; }
    bool isCustomizable() const { return m_settings.customizable; }
    void setCustomizable(bool on) { m_settings.customizable = on; }

private:
    // Every setting of the list; a copy takes it whole, so a new setting
    // belongs in here.
    struct Settings
    {
        CaptionOptions captionOptions = CaptionOptions::Selective;
        bool hideUnused = true;
        bool autoAccessKeys = true;
        bool smallIcons = true;
        bool customizable = true;
    };

    ActionClient *m_owner;
    std::vector<std::unique_ptr<ActionClientItem>> m_items;
    Settings m_settings;
};
