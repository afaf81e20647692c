#pragma once

#include "layoutstore/ComponentReader.h"

#include <QHash>

class ActionBarItem;
class ActionClient;
class ActionClientItem;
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
    LayoutReader(const QByteArray &data, LayoutRecord &record);

    void readRecord(const Form *owner);
    void readManagerProperty(const QString &name);
    void readBarEntries();
    void readBarEntryProperty(ActionBarItem *entry, const QString &name);
    void readItems(ActionClients &list);
    void readItemProperty(ActionClientItem *item, const QString &name);
    // The properties bar entries and items share; false when `name` is none.
    bool readClientProperty(ActionClient &client, const QString &name);
    void countItem();
    void resolve();
    void resolveItems(const ActionClients &list);

    ComponentReader m_in;
    LayoutRecord &m_record;
    QHash<const ActionBarItem *, QString> m_barRefs;
    QHash<const ActionClientItem *, QString> m_actionRefs;
    QString m_imagesRef;
    bool m_imagesRead = false;
    int m_depth = 0;
    int m_itemCount = 0;
};
