/*
 * Makes each entry's item list with that entry as its owner.
 */
#include "layoutstore/ActionClient.h"

ActionClient::ActionClient()
    : m_items(this)
{
}
