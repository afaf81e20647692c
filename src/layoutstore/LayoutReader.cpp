#include "layoutstore/LayoutReader.h"

#include "framework/Form.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/StreamError.h"

#include <QRegularExpression>

namespace {

using Kind = LayoutProperties::Kind;

// Deeper nesting or more items than any bar could show is a damaged file,
// and stopping there keeps a hostile one from exhausting the stack or memory.
constexpr int maxDepth = 16;
constexpr int maxItems = 10000;

[[noreturn]] void noSuchProperty(const QString &name)
{
    throw StreamError(QStringLiteral("Error reading %1: property does not exist").arg(name));
}

// A reference is "Window.Component": the window among the program's top-level
// windows, the component among those it owns. Anything else refers to nothing.
QObject *resolveReference(const QString &reference)
{
    const qsizetype dot = reference.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return nullptr;
    Form *window = Form::findForm(QStringView(reference).left(dot));
    return window ? window->findComponent(QStringView(reference).mid(dot + 1)) : nullptr;
}

} // namespace

void LayoutReader::read(const QByteArray &data, LayoutRecord &record, const Form *owner)
{
    if (data.size() > maxSize)
        throw StreamError(QStringLiteral("Stream read error"));
    LayoutReader reader(data, record);
    reader.readRecord(owner);
    reader.resolve();
}

LayoutReader::LayoutReader(const QByteArray &data, LayoutRecord &record)
    : m_in(data)
    , m_record(record)
{
}

void LayoutReader::readRecord(const Form *owner)
{
    m_in.readSignature();
    m_in.skipPrefix();
    m_in.readShortString(); // the class name says nothing the reader needs
    const QString name = m_in.readShortString();
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw StreamError(QStringLiteral("\"%1\" is not a valid component name").arg(name));
    if (owner) {
        QObject *other = owner->findComponent(name);
        if (other && other->objectName().compare(m_record.name, Qt::CaseInsensitive) != 0)
            throw StreamError(QStringLiteral("A component named %1 already exists").arg(name));
    }
    m_record.name = name;

    while (!m_in.endOfList()) {
        const QString property = m_in.readShortString();
        if (!readProperty(LayoutProperties::record(), m_record, property))
            noSuchProperty(property);
    }
    // The action manager has no child components.
    m_in.readEndMarker();
}

template <typename Owner>
bool LayoutReader::readProperty(std::span<const LayoutProperties::Property<Owner>> table,
                                std::type_identity_t<Owner> &owner, const QString &name)
{
    const LayoutProperties::Property<Owner> *property = LayoutProperties::find(table, name);
    if (!property)
        return false;
    switch (property->kind) {
    case Kind::Collection: readEntries(owner); break;
    case Kind::Reference: {
        const auto set = property->set;
        m_references[&owner].append({m_in.readIdent(), [set, &owner](QObject *component) {
                                         set(owner, QVariant::fromValue(component));
                                     }});
        break;
    }
    default: property->set(owner, readValue(property->kind)); break;
    }
    return true;
}

QVariant LayoutReader::readValue(LayoutProperties::Kind kind)
{
    switch (kind) {
    case Kind::Integer: return m_in.readInteger();
    case Kind::Boolean: return m_in.readBoolean();
    case Kind::Text: return m_in.readText();
    case Kind::Ident: return m_in.readIdent();
    case Kind::Set: return m_in.readSet();
    case Kind::Colour:
        return ComponentReader::isInteger(m_in.peekTag()) ? QVariant(m_in.readInteger())
                                                          : QVariant(m_in.readIdent());
    case Kind::Reference:
    case Kind::Collection: break;
    }
    return QVariant();
}

void LayoutReader::readEntries(LayoutRecord &record)
{
    m_in.readCollectionStart();
    bool first = true;
    while (m_in.nextCollectionItem()) {
        // A collection with items replaces the list; an empty one leaves it.
        if (first)
            record.actionBars.clear();
        first = false;
        countItem();
        readEntry(*record.actionBars.add(), LayoutProperties::barEntry());
    }
}

void LayoutReader::readEntries(ActionClient &client)
{
    if (++m_depth > maxDepth)
        throw StreamError(QStringLiteral("Collections nested too deeply"));
    ActionClients &list = client.items();
    m_in.readCollectionStart();
    bool first = true;
    while (m_in.nextCollectionItem()) {
        if (first)
            list.clear();
        first = false;
        countItem();
        readEntry(*list.add(), LayoutProperties::item());
    }
    --m_depth;
}

template <typename Entry>
void LayoutReader::readEntry(Entry &entry, std::span<const LayoutProperties::Property<Entry>> own)
{
    // A replaced entry's address may come back; its references must not
    // stick to the new one.
    m_references.remove(&entry);
    while (!m_in.endOfList()) {
        const QString name = m_in.readShortString();
        if (!readProperty(LayoutProperties::client(), entry, name) && !readProperty(own, entry, name))
            noSuchProperty(name);
    }
}

void LayoutReader::countItem()
{
    if (++m_itemCount > maxItems)
        throw StreamError(QStringLiteral("Too many items"));
}

// Only what is still in the record: an entry the file replaced is gone, and
// what was read for it with it.
void LayoutReader::resolve()
{
    resolveFor(&m_record);
    ActionBars &bars = m_record.actionBars;
    for (int i = 0; i < bars.count(); ++i) {
        resolveFor(bars.at(i));
        resolveItems(bars.at(i)->items());
    }
}

void LayoutReader::resolveItems(const ActionClients &list)
{
    for (int i = 0; i < list.count(); ++i) {
        resolveFor(list.at(i));
        resolveItems(list.at(i)->items());
    }
}

void LayoutReader::resolveFor(const void *entry)
{
    const QList<Reference> references = m_references.value(entry);
    for (const Reference &reference : references)
        reference.assign(resolveReference(reference.name));
}
