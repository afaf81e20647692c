/*
 * Defines the record's memberwise copy constructor and copy assignment out of line.
 */
#include "layoutstore/LayoutRecord.h"

LayoutRecord::LayoutRecord(const LayoutRecord &) = default;

LayoutRecord &LayoutRecord::operator=(const LayoutRecord &) = default;
