#include "layoutstore/LayoutRecord.h"

void LayoutRecord::assign(const LayoutRecord &other)
{
    name = other.name;
    fileName = other.fileName;
    styleName = other.styleName;
    images = other.images;
    left = other.left;
    top = other.top;
    actionBars.assign(other.actionBars);
}
