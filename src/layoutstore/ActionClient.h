#pragma once

#include "layoutstore/ActionClients.h"
#include "layoutstore/Colour.h"

class ActionClientItem;

// What bar entries and item entries have in common: a list of items below
// them and a few settings of their own.
class ActionClient
{
public:
    enum Change { Modify = 1, Move = 2, Delete = 4 };
    static constexpr int allChanges = Modify | Move | Delete;

    ActionClient();
    virtual ~ActionClient() = default;
    ActionClient(const ActionClient &) = delete;
    ActionClient &operator=(const ActionClient &) = delete;

    // The item this is, or nullptr for a bar entry; ends the walk upwards.
    virtual ActionClientItem *asItem() { return nullptr; }

    ActionClients &items() { return m_items; }
    const ActionClients &items() const { return m_items; }

    // A set of Change values.
    int changesAllowed() const { return m_changesAllowed; }
    void setChangesAllowed(int changes) { m_changesAllowed = changes; }
    Colour color() const { return m_color; }
    void setColor(Colour color) { m_color = color; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    void assignClient(const ActionClient &other);

private:
    ActionClients m_items;
    int m_changesAllowed = allChanges;
    Colour m_color = clDefault;
    int m_tag = 0;
    bool m_visible = true;
};
