/*
 * Defines the property tables that the layout reader and writer walk, one static array for each of
 * the record, the shared client part, bar entries and items. Each entry holds a name, a kind and
 * getter and setter function pointers. Getters turn model values into their stored form:
 * enumeration names, lists of set members, colour names, shortcut integers. Setters check a stored
 * value and throw StreamError through invalidValue when the model cannot take it. plain builds
 * entries whose value type already is the stored form, and isDefault compares a value with the one
 * a newly made entry holds.
 */
#include "layoutstore/LayoutProperties.h"

#include "framework/Action.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/ColourNames.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/StoredShortcut.h"
#include "layoutstore/StreamError.h"

#include <QStringList>

#include <algorithm>
#include <type_traits>

namespace {

using Kind = LayoutProperties::Kind;
template <typename Owner>
using Property = LayoutProperties::Property<Owner>;

[[noreturn]] void invalidValue()
{
    throw StreamError(QStringLiteral("Invalid property value"));
}

// The names the values of an enumeration are stored by, in its order.
const char *const captionOptionNames[] = {"coNone", "coSelective", "coAll"};
const char *const glyphLayoutNames[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};

template <typename Enum, size_t N>
QVariant nameOf(Enum value, const char *const (&names)[N])
{
    // The enumeration's underlying value is the index, so each table's order must follow its
    // enumeration: a glyph layout of value 2 gives "blGlyphTop".
    return QString::fromLatin1(names[size_t(value)]);
}

template <typename Enum, size_t N>
Enum valueOf(const QVariant &name, const char *const (&names)[N])
{
    // Matches without regard to case and returns the position as the enumeration value: "COALL"
    // gives CaptionOptions value 2. A name in no position throws.
    for (size_t i = 0; i < N; ++i) {
        if (name.toString().compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return Enum(i);
    }
    invalidValue();
}

// The members of the set of allowed changes, each with its flag.
struct ChangeName
{
    const char *name;
    ActionClient::Change change;
};
const ChangeName changeNames[] = {
    {"caModify", ActionClient::Modify},
    {"caMove", ActionClient::Move},
    {"caDelete", ActionClient::Delete},
};

QVariant changesOf(const ActionClient &client)
{
    QStringList members;
    for (const ChangeName &member : changeNames) {
        // Members are listed in changeNames order, whatever order the flags were set in.
        if (client.changesAllowed() & member.change)
            members << QLatin1String(member.name);
    }
    return members;
}

void setChanges(ActionClient &client, const QVariant &value)
{
    // Flags are ORed, so a name given twice counts once and an empty list allows no change:
    // ["caMove", "camodify"] gives Move | Modify.
    int changes = 0;
    const QStringList members = value.toStringList();
    for (const QString &member : members) {
        const auto *found =
            std::find_if(std::begin(changeNames), std::end(changeNames), [&](const ChangeName &c) {
                return member.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
            });
        // Any name outside the three throws, rather than being skipped.
        if (found == std::end(changeNames))
            invalidValue();
        changes |= found->change;
    }
    client.setChangesAllowed(changes);
}

// A colour with a name is stored by it.
QVariant colourOf(const ActionClient &client)
{
    const QString name = ColourNames::nameOf(client.color());
    // An empty name from ColourNames means the colour has none, and then its integer is stored.
    return name.isEmpty() ? QVariant(client.color()) : QVariant(name);
}

void setColour(ActionClient &client, const QVariant &value)
{
    // An integer from the stream arrives as a non-string variant and is taken as the colour value
    // as it is; a string must be a name ColourNames knows.
    if (value.typeId() != QMetaType::QString) {
        client.setColor(value.toInt());
        return;
    }
    const std::optional<Colour> colour = ColourNames::fromName(value.toString());
    if (!colour)
        invalidValue();
    client.setColor(*colour);
}

// The file is written back under this name at exit: it must stay a plain
// name in the layout directory.
void setFileName(LayoutRecord &record, const QVariant &value)
{
    const QString fileName = value.toString();
    // Either separator, "." and "..", and any NUL character all throw: "a/b" and "..\x" fail,
    // "Layout1.dat" passes.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String("..") || fileName.contains(QChar(0)))
        invalidValue();
    record.fileName = fileName;
}

// The bars draw in one style only.
void setStyleName(LayoutRecord &record, const QVariant &value)
{
    const QString xpStyle = QStringLiteral("XP Style");
    const QString style = value.toString();
    // Any spelling of the one name in any case is accepted; any other name throws, and the message
    // names it.
    if (style.compare(xpStyle, Qt::CaseInsensitive) != 0)
        throw StreamError(QStringLiteral("Style %1 not found").arg(style));
    // The fixed spelling is kept, so "xp style" is written back as "XP Style".
    record.styleName = xpStyle;
}

// Only a caption of the item's own is stored: one that differs from its
// action's, which the item takes again when it is read.
QVariant ownCaption(const ActionClientItem &item)
{
    const Action *action = item.action();
    // A caption equal to the action's, up to case, gives an empty string. With no action, the
    // item's own caption is returned as it is.
    if (action && item.caption().compare(action->caption(), Qt::CaseInsensitive) == 0)
        return QString();
    return item.caption();
}

void setShortcut(ActionClientItem &item, const QVariant &value)
{
    const qint32 stored = value.toInt();
    // Only values that fit in 16 bits reach StoredShortcut::fromValue: 65535 passes, while 65536
    // and -1 throw.
    if (stored < 0 || stored > 0xFFFF)
        invalidValue();
    item.setShortcut(StoredShortcut::fromValue(quint16(stored)));
}

// A property the model keeps as it is stored, an integer or a boolean, with
// a getter and a setter of its own.
template <typename>
struct Getter;
// Splits a const member-function pointer type into its class and return type. The primary template
// is only declared, so plain compiles only for such a getter.
template <typename Class, typename T>
struct Getter<T (Class::*)() const>
{
    using Owner = Class;
    using Value = T;
};

template <auto getter, auto setter>
Property<typename Getter<decltype(getter)>::Owner> plain(const char *name)
{
    using Owner = typename Getter<decltype(getter)>::Owner;
    using Value = typename Getter<decltype(getter)>::Value;
    // A getter returning bool gives a Boolean property and any other return type an Integer one.
    // The setter converts the variant back to the getter's type with QVariant::value before
    // calling the setter pointer.
    return {name, std::is_same_v<Value, bool> ? Kind::Boolean : Kind::Integer,
            [](const Owner &owner) { return QVariant::fromValue((owner.*getter)()); },
            [](Owner &owner, const QVariant &value) { (owner.*setter)(value.value<Value>()); }};
}

// Written in this order. FileName, Left, Top and StyleName carry alwaysWritten, so they appear
// even at their defaults. ActionBars has null get and set because the reader and writer handle
// Collection entries themselves.
const Property<LayoutRecord> recordProperties[] = {
    {"FileName", Kind::Text, [](const LayoutRecord &r) { return QVariant(r.fileName); }, setFileName, true},
    {"ActionBars.Customizable", Kind::Boolean,
     [](const LayoutRecord &r) { return QVariant(r.actionBars.isCustomizable()); },
     [](LayoutRecord &r, const QVariant &value) { r.actionBars.setCustomizable(value.toBool()); }},
    {"ActionBars.HintShortCuts", Kind::Boolean,
     [](const LayoutRecord &r) { return QVariant(r.actionBars.hintShortcuts()); },
     [](LayoutRecord &r, const QVariant &value) { r.actionBars.setHintShortcuts(value.toBool()); }},
    {"ActionBars.SessionCount", Kind::Integer,
     [](const LayoutRecord &r) { return QVariant(r.actionBars.sessionCount()); },
     [](LayoutRecord &r, const QVariant &value) { r.actionBars.setSessionCount(value.toInt()); }},
    {"ActionBars.ShowHints", Kind::Boolean,
     [](const LayoutRecord &r) { return QVariant(r.actionBars.showHints()); },
     [](LayoutRecord &r, const QVariant &value) { r.actionBars.setShowHints(value.toBool()); }},
    {"ActionBars", Kind::Collection, nullptr, nullptr},
    {"Images", Kind::Reference,
     [](const LayoutRecord &r) { return QVariant::fromValue<QObject *>(r.images); },
     [](LayoutRecord &r, const QVariant &value) {
         // qobject_cast yields null for a component that is not a TImageList, so a reference to
         // any other kind of component leaves images null.
         r.images = qobject_cast<TImageList *>(value.value<QObject *>());
     }},
    {"Left", Kind::Integer, [](const LayoutRecord &r) { return QVariant(r.left); },
     [](LayoutRecord &r, const QVariant &value) { r.left = value.toInt(); }, true},
    {"Top", Kind::Integer, [](const LayoutRecord &r) { return QVariant(r.top); },
     [](LayoutRecord &r, const QVariant &value) { r.top = value.toInt(); }, true},
    {"StyleName", Kind::Text, [](const LayoutRecord &r) { return QVariant(r.styleName); }, setStyleName,
     true},
};

// Shared by bar entries and items, and looked up and written before each one's own table. "Items"
// holds the entry's nested items, which the reader and writer recurse into.
const Property<ActionClient> clientProperties[] = {
    {"ChangesAllowed", Kind::Set, changesOf, setChanges},
    {"Color", Kind::Colour, colourOf, setColour},
    {"Items.AutoHotKeys", Kind::Boolean,
     [](const ActionClient &c) { return QVariant(c.items().autoAccessKeys()); },
     [](ActionClient &c, const QVariant &value) { c.items().setAutoAccessKeys(value.toBool()); }},
    {"Items.Customizable", Kind::Boolean,
     [](const ActionClient &c) { return QVariant(c.items().isCustomizable()); },
     [](ActionClient &c, const QVariant &value) { c.items().setCustomizable(value.toBool()); }},
    {"Items.HideUnused", Kind::Boolean,
     [](const ActionClient &c) { return QVariant(c.items().hideUnused()); },
     [](ActionClient &c, const QVariant &value) { c.items().setHideUnused(value.toBool()); }},
    {"Items.CaptionOptions", Kind::Ident,
     [](const ActionClient &c) { return nameOf(c.items().captionOptions(), captionOptionNames); },
     [](ActionClient &c, const QVariant &value) {
         // An unknown option name throws inside valueOf before the setter is called.
         c.items().setCaptionOptions(valueOf<ActionClients::CaptionOptions>(value, captionOptionNames));
     }},
    {"Items.SmallIcons", Kind::Boolean,
     [](const ActionClient &c) { return QVariant(c.items().smallIcons()); },
     [](ActionClient &c, const QVariant &value) { c.items().setSmallIcons(value.toBool()); }},
    {"Items", Kind::Collection, nullptr, nullptr},
    plain<&ActionClient::tag, &ActionClient::setTag>("Tag"),
    plain<&ActionClient::isVisible, &ActionClient::setVisible>("Visible"),
};

const Property<ActionBarItem> barEntryProperties[] = {
    {"ActionBar", Kind::Reference, [](const ActionBarItem &e) { return QVariant::fromValue(e.actionBar()); },
     [](ActionBarItem &e, const QVariant &value) { e.setActionBar(value.value<QObject *>()); }},
    plain<&ActionBarItem::autoSize, &ActionBarItem::setAutoSize>("AutoSize"),
    {"GlyphLayout", Kind::Ident,
     [](const ActionBarItem &e) { return nameOf(e.glyphLayout(), glyphLayoutNames); },
     [](ActionBarItem &e, const QVariant &value) {
         e.setGlyphLayout(valueOf<ActionBarItem::GlyphLayout>(value, glyphLayoutNames));
     }},
};

const Property<ActionClientItem> itemProperties[] = {
    {"Action", Kind::Reference,
     [](const ActionClientItem &i) { return QVariant::fromValue<QObject *>(i.action()); },
     [](ActionClientItem &i, const QVariant &value) {
         // A component that is not an Action becomes a null action through qobject_cast.
         i.setAction(qobject_cast<Action *>(value.value<QObject *>()));
     }},
    {"Caption", Kind::Text, ownCaption,
     [](ActionClientItem &i, const QVariant &value) { i.setCaption(value.toString()); }},
    plain<&ActionClientItem::helpContext, &ActionClientItem::setHelpContext>("HelpContext"),
    plain<&ActionClientItem::imageIndex, &ActionClientItem::setImageIndex>("ImageIndex"),
    plain<&ActionClientItem::mergeIndex, &ActionClientItem::setMergeIndex>("MergeIndex"),
    plain<&ActionClientItem::lastSession, &ActionClientItem::setLastSession>("LastSession"),
    plain<&ActionClientItem::showCaption, &ActionClientItem::setShowCaption>("ShowCaption"),
    plain<&ActionClientItem::showGlyph, &ActionClientItem::setShowGlyph>("ShowGlyph"),
    plain<&ActionClientItem::showShortcut, &ActionClientItem::setShowShortcut>("ShowShortCut"),
    {"ShortCut", Kind::Integer,
     [](const ActionClientItem &i) { return QVariant(int(StoredShortcut::toValue(i.shortcut()))); },
     setShortcut},
    plain<&ActionClientItem::usageCount, &ActionClientItem::setUsageCount>("UsageCount"),
};

// An entry as it is made, with every value at its default.
template <typename Owner>
const Owner &newEntry()
{
    // A type that cannot be default-constructed is built with a null argument instead.
    if constexpr (std::is_default_constructible_v<Owner>) {
        // A function-local static, built once on first use and then shared by every later
        // isDefault call for that type.
        static const Owner entry{};
        return entry;
    } else {
        static const Owner entry(nullptr);
        return entry;
    }
}

} // namespace

// Each accessor returns a span over its static table, so the span stays valid for the whole run.
std::span<const Property<LayoutRecord>> LayoutProperties::record()
{
    return recordProperties;
}

std::span<const Property<ActionClient>> LayoutProperties::client()
{
    return clientProperties;
}

std::span<const Property<ActionBarItem>> LayoutProperties::barEntry()
{
    return barEntryProperties;
}

std::span<const Property<ActionClientItem>> LayoutProperties::item()
{
    return itemProperties;
}

template <typename Owner>
bool LayoutProperties::isDefault(const Property<Owner> &property, const Owner &owner)
{
    // alwaysWritten is checked before any getter runs. Otherwise both values pass through the same
    // getter, so stored forms are compared: a Left of 0 is still written, and a Tag equal to a new
    // entry's is left out.
    return !property.alwaysWritten && property.get(owner) == property.get(newEntry<Owner>());
}

// The template is defined only in this file, so these four instantiations are the only ones
// available; a use with another owner type would fail to link.
template bool LayoutProperties::isDefault(const Property<LayoutRecord> &, const LayoutRecord &);
template bool LayoutProperties::isDefault(const Property<ActionClient> &, const ActionClient &);
template bool LayoutProperties::isDefault(const Property<ActionBarItem> &, const ActionBarItem &);
template bool LayoutProperties::isDefault(const Property<ActionClientItem> &, const ActionClientItem &);
