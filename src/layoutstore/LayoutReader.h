#pragma once

#include "layoutstore/ComponentReader.h"
#include "layoutstore/LayoutProperties.h"

#include <QHash>
#include <QList>

#include <functional>
#include <span>
#include <type_traits>

class ActionClient;
class ActionClients;
class Form;
class LayoutRecord;

// Reads a layout stream over a record: each property found is assigned by
// name, the rest keep their values. References are resolved once the whole
// record has been read.
class LayoutReader
{
public:
    // Throws StreamError; `record` then holds whatever was read before the
    // error. `owner` is the window whose components the record's name must
    // not clash with.
    static void read(const QByteArray &data, LayoutRecord &record, const Form *owner);

    // The bytes a layout stream may have; larger files are not layouts.
    static constexpr qint64 maxSize = 1 << 20;

private:
    // A reference read for an entry, and how the entry takes the component.
    struct Reference
    {
        QString name;
        std::function<void(QObject *)> assign;
    };

    LayoutReader(const QByteArray &data, LayoutRecord &record);

    void readRecord(const Form *owner);
    // Reads the value stored under `name` into `owner` when `table` has the
    // property; false when it has not.
    template <typename Owner>
    bool readProperty(std::span<const LayoutProperties::Property<Owner>> table,
                      std::type_identity_t<Owner> &owner, const QString &name);
    QVariant readValue(LayoutProperties::Kind kind);
    // A collection: the record's bar entries, an entry's items.
    void readEntries(LayoutRecord &record);
    void readEntries(ActionClient &client);
    // The properties of one bar entry or item: those they share, then its own.
    template <typename Entry>
    void readEntry(Entry &entry, std::span<const LayoutProperties::Property<Entry>> own);
    void countItem();
    void resolve();
    void resolveItems(const ActionClients &list);
    void resolveFor(const void *entry);

    ComponentReader m_in;
    LayoutRecord &m_record;
    // By the address of the record, bar entry or item read.
    QHash<const void *, QList<Reference>> m_references;
    int m_depth = 0;
    int m_itemCount = 0;
};
