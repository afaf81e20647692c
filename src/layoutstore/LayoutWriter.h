#pragma once

#include "layoutstore/LayoutProperties.h"

#include <QByteArray>

#include <span>
#include <type_traits>

class ActionClient;
class ComponentWriter;
class LayoutRecord;

// Writes a layout record as a component stream, leaving out every value that
// equals its default.
class LayoutWriter
{
public:
    static QByteArray write(const LayoutRecord &record);

private:
    template <typename Owner>
    static void writeProperties(ComponentWriter &out,
                                std::span<const LayoutProperties::Property<Owner>> table,
                                const std::type_identity_t<Owner> &owner);
    // A collection: the record's bar entries, an entry's items.
    static bool hasEntries(const LayoutRecord &record);
    static bool hasEntries(const ActionClient &client);
    static void writeEntries(ComponentWriter &out, const LayoutRecord &record);
    static void writeEntries(ComponentWriter &out, const ActionClient &client);
    // One bar entry or item: the properties they share, then its own.
    template <typename Entry>
    static void writeEntry(ComponentWriter &out, const Entry &entry,
                           std::span<const LayoutProperties::Property<Entry>> own);
};
