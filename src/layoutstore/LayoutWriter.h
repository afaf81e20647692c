#pragma once

#include <QByteArray>

class ActionClient;
class ActionClientItem;
class ComponentWriter;
class LayoutRecord;

// Writes a layout record as a component stream, leaving out every value that
// equals its default.
class LayoutWriter
{
public:
    static QByteArray write(const LayoutRecord &record);

private:
    static void writeClientSettings(ComponentWriter &out, const ActionClient &client);
    static void writeItems(ComponentWriter &out, const ActionClient &client);
    static void writeItem(ComponentWriter &out, const ActionClientItem &item);
};
