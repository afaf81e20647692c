#include "layoutstore/ActionClient.h"

ActionClient::ActionClient()
    : m_items(this)
{
}

void ActionClient::assignClient(const ActionClient &other)
{
    m_items.assign(other.m_items);
    m_changesAllowed = other.m_changesAllowed;
    m_color = other.m_color;
    m_tag = other.m_tag;
    m_visible = other.m_visible;
}
