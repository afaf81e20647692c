#include "layoutstore/LayoutReader.h"

#include "framework/Action.h"
#include "framework/Form.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/ColourNames.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/StreamError.h"

#include <QRegularExpression>

namespace {

// Deeper nesting or more items than any bar could show is a damaged file,
// and stopping there keeps a hostile one from exhausting the stack or memory.
constexpr int maxDepth = 16;
constexpr int maxItems = 10000;

const QString xpStyle = QStringLiteral("XP Style");

bool is(const QString &name, QLatin1String property)
{
    return name.compare(property, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void noSuchProperty(const QString &name)
{
    throw StreamError(QStringLiteral("Error reading %1: property does not exist").arg(name));
}

[[noreturn]] void invalidValue()
{
    throw StreamError(QStringLiteral("Invalid property value"));
}

template <typename Enum, size_t N>
Enum enumValue(const QString &ident, const char *const (&names)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (is(ident, QLatin1String(names[i])))
            return Enum(i);
    }
    invalidValue();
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

    while (!m_in.endOfList())
        readManagerProperty(m_in.readShortString());
    // The action manager has no child components.
    m_in.readEndMarker();
}

void LayoutReader::readManagerProperty(const QString &name)
{
    ActionBars &bars = m_record.actionBars;
    if (is(name, QLatin1String("FileName"))) {
        const QString fileName = m_in.readText();
        // The file is written back under this name at exit: it must stay a
        // plain name in the layout directory.
        if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
            || fileName == QLatin1String(".") || fileName == QLatin1String("..")
            || fileName.contains(QChar(0)))
            invalidValue();
        m_record.fileName = fileName;
    } else if (is(name, QLatin1String("ActionBars"))) {
        readBarEntries();
    } else if (is(name, QLatin1String("ActionBars.SessionCount"))) {
        bars.setSessionCount(m_in.readInteger());
    } else if (is(name, QLatin1String("ActionBars.ShowHints"))) {
        bars.setShowHints(m_in.readBoolean());
    } else if (is(name, QLatin1String("ActionBars.HintShortCuts"))) {
        bars.setHintShortCuts(m_in.readBoolean());
    } else if (is(name, QLatin1String("ActionBars.Customizable"))) {
        bars.setCustomizable(m_in.readBoolean());
    } else if (is(name, QLatin1String("Images"))) {
        m_imagesRef = m_in.readIdent();
        m_imagesRead = true;
    } else if (is(name, QLatin1String("Left"))) {
        m_record.left = m_in.readInteger();
    } else if (is(name, QLatin1String("Top"))) {
        m_record.top = m_in.readInteger();
    } else if (is(name, QLatin1String("StyleName"))) {
        const QString style = m_in.readText();
        if (style.compare(xpStyle, Qt::CaseInsensitive) != 0)
            throw StreamError(QStringLiteral("Style %1 not found").arg(style));
        m_record.styleName = xpStyle;
    } else {
        noSuchProperty(name);
    }
}

void LayoutReader::readBarEntries()
{
    m_in.readCollectionStart();
    bool first = true;
    while (m_in.nextCollectionItem()) {
        // A collection with items replaces the list; an empty one leaves it.
        if (first)
            m_record.actionBars.clear();
        first = false;
        countItem();
        ActionBarItem *entry = m_record.actionBars.add();
        m_barRefs.remove(entry);
        while (!m_in.endOfList())
            readBarEntryProperty(entry, m_in.readShortString());
    }
}

void LayoutReader::readBarEntryProperty(ActionBarItem *entry, const QString &name)
{
    if (readClientProperty(*entry, name))
        return;
    if (is(name, QLatin1String("ActionBar")))
        m_barRefs.insert(entry, m_in.readIdent());
    else if (is(name, QLatin1String("AutoSize")))
        entry->setAutoSize(m_in.readBoolean());
    else if (is(name, QLatin1String("GlyphLayout")))
        entry->setGlyphLayout(
            enumValue<ActionBarItem::GlyphLayout>(m_in.readIdent(), ActionBarItem::glyphLayoutNames));
    else
        noSuchProperty(name);
}

void LayoutReader::readItems(ActionClients &list)
{
    if (++m_depth > maxDepth)
        throw StreamError(QStringLiteral("Collections nested too deeply"));
    m_in.readCollectionStart();
    bool first = true;
    while (m_in.nextCollectionItem()) {
        if (first)
            list.clear();
        first = false;
        countItem();
        ActionClientItem *item = list.add();
        // A replaced item's address may come back; its reference must not
        // stick to the new one.
        m_actionRefs.remove(item);
        while (!m_in.endOfList())
            readItemProperty(item, m_in.readShortString());
    }
    --m_depth;
}

void LayoutReader::readItemProperty(ActionClientItem *item, const QString &name)
{
    if (readClientProperty(*item, name))
        return;
    if (is(name, QLatin1String("Action"))) {
        m_actionRefs.insert(item, m_in.readIdent());
    } else if (is(name, QLatin1String("Caption"))) {
        item->setCaption(m_in.readText());
    } else if (is(name, QLatin1String("HelpContext"))) {
        item->setHelpContext(m_in.readInteger());
    } else if (is(name, QLatin1String("ImageIndex"))) {
        item->setImageIndex(m_in.readInteger());
    } else if (is(name, QLatin1String("MergeIndex"))) {
        item->setMergeIndex(m_in.readInteger());
    } else if (is(name, QLatin1String("LastSession"))) {
        item->setLastSession(m_in.readInteger());
    } else if (is(name, QLatin1String("ShowCaption"))) {
        item->setShowCaption(m_in.readBoolean());
    } else if (is(name, QLatin1String("ShowGlyph"))) {
        item->setShowGlyph(m_in.readBoolean());
    } else if (is(name, QLatin1String("ShowShortCut"))) {
        item->setShowShortCut(m_in.readBoolean());
    } else if (is(name, QLatin1String("ShortCut"))) {
        const qint32 shortCut = m_in.readInteger();
        if (shortCut < 0 || shortCut > 0xFFFF)
            invalidValue();
        item->setShortCut(ShortCut(shortCut));
    } else if (is(name, QLatin1String("UsageCount"))) {
        item->setUsageCount(m_in.readInteger());
    } else {
        noSuchProperty(name);
    }
}

bool LayoutReader::readClientProperty(ActionClient &client, const QString &name)
{
    ActionClients &items = client.items();
    if (is(name, QLatin1String("Items"))) {
        readItems(items);
    } else if (is(name, QLatin1String("Items.AutoHotKeys"))) {
        items.setAutoHotKeys(m_in.readBoolean());
    } else if (is(name, QLatin1String("Items.Customizable"))) {
        items.setCustomizable(m_in.readBoolean());
    } else if (is(name, QLatin1String("Items.HideUnused"))) {
        items.setHideUnused(m_in.readBoolean());
    } else if (is(name, QLatin1String("Items.CaptionOptions"))) {
        items.setCaptionOptions(
            enumValue<ActionClients::CaptionOptions>(m_in.readIdent(), ActionClients::captionOptionNames));
    } else if (is(name, QLatin1String("Items.SmallIcons"))) {
        items.setSmallIcons(m_in.readBoolean());
    } else if (is(name, QLatin1String("ChangesAllowed"))) {
        int changes = 0;
        const QStringList members = m_in.readSet();
        for (const QString &member : members) {
            if (is(member, QLatin1String("caModify")))
                changes |= ActionClient::Modify;
            else if (is(member, QLatin1String("caMove")))
                changes |= ActionClient::Move;
            else if (is(member, QLatin1String("caDelete")))
                changes |= ActionClient::Delete;
            else
                invalidValue();
        }
        client.setChangesAllowed(changes);
    } else if (is(name, QLatin1String("Color"))) {
        const StreamTag tag = m_in.peekTag();
        if (ComponentReader::isInteger(tag)) {
            client.setColor(m_in.readInteger());
        } else {
            const std::optional<Colour> colour = ColourNames::fromName(m_in.readIdent());
            if (!colour)
                invalidValue();
            client.setColor(*colour);
        }
    } else if (is(name, QLatin1String("Tag"))) {
        client.setTag(m_in.readInteger());
    } else if (is(name, QLatin1String("Visible"))) {
        client.setVisible(m_in.readBoolean());
    } else {
        return false;
    }
    return true;
}

void LayoutReader::countItem()
{
    if (++m_itemCount > maxItems)
        throw StreamError(QStringLiteral("Too many items"));
}

void LayoutReader::resolve()
{
    if (m_imagesRead)
        m_record.images = qobject_cast<TImageList *>(resolveReference(m_imagesRef));
    ActionBars &bars = m_record.actionBars;
    for (int i = 0; i < bars.count(); ++i) {
        ActionBarItem *entry = bars.at(i);
        if (m_barRefs.contains(entry))
            entry->setActionBar(resolveReference(m_barRefs.value(entry)));
        resolveItems(entry->items());
    }
}

void LayoutReader::resolveItems(const ActionClients &list)
{
    for (int i = 0; i < list.count(); ++i) {
        ActionClientItem *item = list.at(i);
        if (m_actionRefs.contains(item))
            item->setAction(qobject_cast<Action *>(resolveReference(m_actionRefs.value(item))));
        resolveItems(item->items());
    }
}
