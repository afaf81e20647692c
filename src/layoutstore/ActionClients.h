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
    // The names CaptionOptions values are stored by, in their order.
    static constexpr const char *captionOptionNames[] = {"coNone", "coSelective", "coAll"};

    explicit ActionClients(ActionClient *owner);
    ~ActionClients();
    ActionClients(const ActionClients &) = delete;
    ActionClients &operator=(const ActionClients &) = delete;

    ActionClient *owner() const { return m_owner; }

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    ActionClientItem *at(int index) const { return m_items[size_t(index)].get(); }
    // Appends an entry with every field at its default.
    ActionClientItem *add();
    void clear();
    // Deep copy of the settings and of every entry below.
    void assign(const ActionClients &other);

    CaptionOptions captionOptions() const { return m_captionOptions; }
    void setCaptionOptions(CaptionOptions options) { m_captionOptions = options; }
    bool hideUnused() const { return m_hideUnused; }
    void setHideUnused(bool on);
    bool autoHotKeys() const { return m_autoHotKeys; }
    void setAutoHotKeys(bool on) { m_autoHotKeys = on; }
    bool smallIcons() const { return m_smallIcons; }
    void setSmallIcons(bool on) { m_smallIcons = on; }
    bool isCustomizable() const { return m_customizable; }
    void setCustomizable(bool on) { m_customizable = on; }

private:
    ActionClient *m_owner;
    std::vector<std::unique_ptr<ActionClientItem>> m_items;
    CaptionOptions m_captionOptions = CaptionOptions::Selective;
    bool m_hideUnused = true;
    bool m_autoHotKeys = true;
    bool m_smallIcons = true;
    bool m_customizable = true;
};
