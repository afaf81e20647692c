/*
 * Serialises a layout record into a component stream by walking the property tables. It writes a
 * header, then the record's properties, then for each bar entry and nested item the shared client
 * properties followed by its own. Values equal to a new entry's are skipped through
 * LayoutProperties::isDefault. References are written as "Window.Component" idents and dropped
 * when no window owns the component, and a collection is written only when it is non-empty. Each
 * level closes with an end marker, and the record adds one more for its child components.
 */
#include "layoutstore/LayoutWriter.h"

#include "framework/Form.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/ComponentWriter.h"
#include "layoutstore/LayoutRecord.h"

namespace {

using Kind = LayoutProperties::Kind;

// "Form1.FileOpen1": the components are the window's, so the window's name
// leads. Empty for an object outside any window.
QString reference(const QObject *component)
{
    const Form *window = Form::ownerOf(component);
    return window ? window->objectName() + QLatin1Char('.') + component->objectName() : QString();
}

void writeValue(ComponentWriter &out, Kind kind, const QVariant &value)
{
    switch (kind) {
    case Kind::Integer: out.writeInteger(value.toInt()); break;
    case Kind::Boolean: out.writeBoolean(value.toBool()); break;
    case Kind::Text: out.writeText(value.toString()); break;
    case Kind::Ident: out.writeIdent(value.toString()); break;
    case Kind::Set: out.writeSet(value.toStringList()); break;
    case Kind::Colour:
        // colourOf gives a QString only for a named colour, which is written as an ident; any
        // other variant is the colour's integer.
        if (value.typeId() == QMetaType::QString)
            out.writeIdent(value.toString());
        else
            out.writeInteger(value.toInt());
        break;
    case Kind::Reference: out.writeIdent(reference(value.value<QObject *>())); break;
    case Kind::Collection: break;
    }
}

} // namespace

QByteArray LayoutWriter::write(const LayoutRecord &record)
{
    ComponentWriter out;
    out.writeSignature();
    // The class name is fixed; the reader reads it and ignores it.
    out.writeShortString(QStringLiteral("TActionManager"));
    out.writeShortString(record.name);
    writeProperties(out, LayoutProperties::record(), record);
    out.writeEndMarker(); // properties
    out.writeEndMarker(); // child components: none
    return out.data();
}

template <typename Owner>
void LayoutWriter::writeProperties(ComponentWriter &out,
                                   std::span<const LayoutProperties::Property<Owner>> table,
                                   const std::type_identity_t<Owner> &owner)
{
    for (const LayoutProperties::Property<Owner> &property : table) {
        const QLatin1String name(property.name);
        if (property.kind == Kind::Collection) {
            // An empty collection is left out entirely, name and all. A reader that finds no such
            // property leaves its list unchanged.
            if (!hasEntries(owner))
                continue;
            out.writeShortString(name);
            out.writeCollectionStart();
            writeEntries(out, owner);
            out.writeEndMarker();
            continue;
        }
        if (property.kind == Kind::Reference) {
            // References bypass isDefault: one is written whenever reference() gives a name, and
            // left out when it gives an empty string.
            if (reference(property.get(owner).template value<QObject *>()).isEmpty())
                continue;
        } else if (LayoutProperties::isDefault(property, owner)) {
            continue;
        }
        out.writeShortString(name);
        writeValue(out, property.kind, property.get(owner));
    }
}

bool LayoutWriter::hasEntries(const LayoutRecord &record)
{
    return !record.actionBars.isEmpty();
}

bool LayoutWriter::hasEntries(const ActionClient &client)
{
    return !client.items().isEmpty();
}

void LayoutWriter::writeEntries(ComponentWriter &out, const LayoutRecord &record)
{
    for (int i = 0; i < record.actionBars.count(); ++i)
        writeEntry(out, *record.actionBars.at(i), LayoutProperties::barEntry());
}

void LayoutWriter::writeEntries(ComponentWriter &out, const ActionClient &client)
{
    for (int i = 0; i < client.items().count(); ++i)
        writeEntry(out, *client.items().at(i), LayoutProperties::item());
}

template <typename Entry>
void LayoutWriter::writeEntry(ComponentWriter &out, const Entry &entry,
                              std::span<const LayoutProperties::Property<Entry>> own)
{
    // Each entry is framed by an item start and its own end marker, with the shared properties
    // before its own.
    out.writeItemStart();
    writeProperties(out, LayoutProperties::client(), entry);
    writeProperties(out, own, entry);
    out.writeEndMarker();
}
