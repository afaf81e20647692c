#pragma once

#include "richtext/RtfCharState.h"
#include "richtext/RtfParaState.h"

#include <optional>
#include <vector>

namespace richtext {

// The reader's groups, on an explicit stack, never by recursion. A group
// that changes nothing shares its parent's entry, so deep nesting costs a
// counter, not a copy. Groups that change something keep a state of their
// own, a few hundred bytes each; beyond a depth limit their formatting is
// dropped and their destinations skipped, so that a file of unclosed groups
// cannot take memory without bound.
class RtfGroupStack
{
public:
    enum class Destination {
        Body,
        Skip,
        FontTable,
        FontAlt,
        ColorTable,
        StyleSheet,
        ListTable,
        List,
        ListLevel,
        LevelText,
        ListOverrideTable,
        ListOverride,
        Info,
        Title,
        FieldInstruction,
        Picture,
        ListText,
        Pn,
        PnTextBefore,
        PnTextAfter,
        ShapeInstance,
    };

    struct Group
    {
        Destination destination = Destination::Body;
        RtfCharState chr;
        RtfParaState para;
        int unicodeSkip = 1;
        int shared = 0; // nested groups that changed nothing
    };

    RtfGroupStack();

    const Group &top() const { return m_groups.back(); }
    // The current group's own state, made when it first changes anything;
    // beyond the depth limit a throw-away copy, so its formatting goes
    // nowhere.
    Group &change();
    // Enters destination d; beyond the depth limit the group is skipped
    // instead, and the settings made through the result go nowhere.
    Group &enter(Destination d);
    void open();
    // Closes the current group. Returns its state when it had one of its
    // own; nothing for a group that shared its parent's, or a stray brace.
    std::optional<Group> close();
    // Only the outermost group is open.
    bool atRoot() const { return m_groups.size() == 1 && m_groups.front().shared == 0; }

private:
    bool tooDeep() const;
    Group &ownState();

    std::vector<Group> m_groups;
    Group m_scratch;
};

} // namespace richtext
