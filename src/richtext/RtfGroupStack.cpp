#include "richtext/RtfGroupStack.h"

namespace richtext {

namespace {

// No real document comes near.
constexpr std::size_t maxGroupStates = 1000;

} // namespace

RtfGroupStack::RtfGroupStack()
{
    m_groups.emplace_back();
}

bool RtfGroupStack::tooDeep() const
{
    return m_groups.back().shared > 0 && m_groups.size() >= maxGroupStates;
}

RtfGroupStack::Group &RtfGroupStack::ownState()
{
    Group &g = m_groups.back();
    if (g.shared == 0)
        return g;
    --g.shared;
    Group copy = g;
    copy.shared = 0;
    m_groups.push_back(std::move(copy));
    return m_groups.back();
}

RtfGroupStack::Group &RtfGroupStack::change()
{
    if (!tooDeep())
        return ownState();
    m_scratch = m_groups.back();
    m_scratch.shared = 0;
    return m_scratch;
}

RtfGroupStack::Group &RtfGroupStack::enter(Destination d)
{
    if (!tooDeep()) {
        Group &g = ownState();
        g.destination = d;
        return g;
    }
    // Inside a skipped group nothing asks for a state, so this adds one group
    // at most.
    ownState().destination = Destination::Skip;
    m_scratch = m_groups.back();
    return m_scratch;
}

void RtfGroupStack::open()
{
    ++m_groups.back().shared;
}

std::optional<RtfGroupStack::Group> RtfGroupStack::close()
{
    Group &g = m_groups.back();
    if (g.shared > 0) {
        --g.shared;
        return std::nullopt;
    }
    if (m_groups.size() == 1)
        return std::nullopt; // a stray closing brace
    std::optional<Group> closed(std::move(g));
    m_groups.pop_back();
    return closed;
}

} // namespace richtext
