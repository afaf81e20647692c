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
    // Takes every setting and a copy of the items below (made in this
    // entry's own list); the compiler's copy, for the entries' copies.
    ActionClient &operator=(const ActionClient &) = default;

    // The link from an entry to the list it is in. It is set when the entry
    // is made; a copy of another entry leaves it as it is, so that the
    // entries' copies are the compiler's.
    template <typename Owner>
    class OwnerLink
    {
    public:
        explicit OwnerLink(Owner *owner)
            : m_owner(owner)
        {
        }
        OwnerLink(const OwnerLink &) = delete;
        OwnerLink &operator=(const OwnerLink &) { return *this; }

        Owner *get() const { return m_owner; }

    private:
        Owner *const m_owner;
    };

private:
    ActionClients m_items;
    int m_changesAllowed = allChanges;
    Colour m_color = defaultColour;
    int m_tag = 0;
    bool m_visible = true;
};
