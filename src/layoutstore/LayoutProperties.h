#pragma once

#include <QString>
#include <QVariant>

#include <span>

class ActionBarItem;
class ActionClient;
class ActionClientItem;
class LayoutRecord;

// The properties of the layout file, one table for each kind of entry, in
// the order they are written: the name each is stored under, the kind of
// value, and how the value is taken from the model and given to it. The
// reader and the writer both go by them. A value equal to the one a new
// entry has (the model's default) is left out of the file, unless the
// property is always written.
class LayoutProperties
{
public:
    enum class Kind {
        Integer,
        Boolean,
        Text,
        // A name from a list of values.
        Ident,
        // A set of names.
        Set,
        // A number, or the name of a named colour.
        Colour,
        // A component, stored as "Window.Component" and resolved once the
        // whole file is read; written only for a component of a window.
        Reference,
        // The entries below: the record's bar entries, an entry's items.
        // Written only when there are some; no get or set.
        Collection,
    };

    template <typename Owner>
    struct Property
    {
        const char *name;
        Kind kind;
        // The value as it is stored: an integer, a boolean, a string, a
        // string list (a set), a string or an integer (a colour), or a
        // QObject pointer (a reference).
        QVariant (*get)(const Owner &owner);
        // Throws StreamError for a value the model does not take.
        void (*set)(Owner &owner, const QVariant &value);
        bool alwaysWritten = false;
    };

    // The action manager's own properties.
    static std::span<const Property<LayoutRecord>> record();
    // What bar entries and items have in common, written first.
    static std::span<const Property<ActionClient>> client();
    static std::span<const Property<ActionBarItem>> barEntry();
    static std::span<const Property<ActionClientItem>> item();

    // The property of `table` stored under `name`, compared without regard
    // to case, or nullptr.
    template <typename Owner>
    static const Property<Owner> *find(std::span<const Property<Owner>> table, const QString &name)
    {
        for (const Property<Owner> &property : table) {
            if (name.compare(QLatin1String(property.name), Qt::CaseInsensitive) == 0)
                return &property;
        }
        return nullptr;
    }

    // Whether the value is left out of the file.
    template <typename Owner>
    static bool isDefault(const Property<Owner> &property, const Owner &owner);
};
