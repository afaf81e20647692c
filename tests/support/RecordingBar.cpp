/*
 * Records each build request with the bar session count at that moment.
 */
#include "RecordingBar.h"

#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"

void RecordingBar::buildFrom(ActionBarItem *entry)
{
    builtFrom.append(entry);
    sessionAtBuild.append(entry->bars()->sessionCount());
}
