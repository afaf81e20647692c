#include "layoutstore/LayoutWriter.h"

#include "framework/Action.h"
#include "framework/Form.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/ColourNames.h"
#include "layoutstore/ComponentWriter.h"
#include "layoutstore/LayoutRecord.h"

namespace {

// "Form1.FileOpen1": the components are the window's, so the window's name
// leads. Empty for an object outside any window.
QString reference(const QObject *component)
{
    const Form *window = Form::ownerOf(component);
    return window ? window->objectName() + QLatin1Char('.') + component->objectName() : QString();
}

void writeReference(ComponentWriter &out, const char *name, const QObject *component)
{
    const QString ref = reference(component);
    if (ref.isEmpty())
        return;
    out.writeShortString(QLatin1String(name));
    out.writeIdent(ref);
}

void writeInteger(ComponentWriter &out, const char *name, qint32 value, qint32 byDefault)
{
    if (value == byDefault)
        return;
    out.writeShortString(QLatin1String(name));
    out.writeInteger(value);
}

void writeBoolean(ComponentWriter &out, const char *name, bool value, bool byDefault)
{
    if (value == byDefault)
        return;
    out.writeShortString(QLatin1String(name));
    out.writeBoolean(value);
}

void writeText(ComponentWriter &out, const char *name, const QString &text)
{
    out.writeShortString(QLatin1String(name));
    out.writeText(text);
}

} // namespace

QByteArray LayoutWriter::write(const LayoutRecord &record)
{
    ComponentWriter out;
    out.writeSignature();
    out.writeShortString(QStringLiteral("TActionManager"));
    out.writeShortString(record.name);

    const ActionBars &bars = record.actionBars;
    writeText(out, "FileName", record.fileName);
    writeBoolean(out, "ActionBars.Customizable", bars.isCustomizable(), true);
    writeBoolean(out, "ActionBars.HintShortCuts", bars.hintShortCuts(), true);
    writeInteger(out, "ActionBars.SessionCount", bars.sessionCount(), 0);
    writeBoolean(out, "ActionBars.ShowHints", bars.showHints(), true);
    if (!bars.isEmpty()) {
        out.writeShortString(QStringLiteral("ActionBars"));
        out.writeCollectionStart();
        for (int i = 0; i < bars.count(); ++i) {
            const ActionBarItem &entry = *bars.at(i);
            out.writeItemStart();
            writeClientSettings(out, entry);
            writeItems(out, entry);
            writeInteger(out, "Tag", entry.tag(), 0);
            writeBoolean(out, "Visible", entry.isVisible(), true);
            writeReference(out, "ActionBar", entry.actionBar());
            writeBoolean(out, "AutoSize", entry.autoSize(), true);
            if (entry.glyphLayout() != ActionBarItem::GlyphLayout::Left) {
                out.writeShortString(QStringLiteral("GlyphLayout"));
                out.writeIdent(QLatin1String(ActionBarItem::glyphLayoutNames[int(entry.glyphLayout())]));
            }
            out.writeEndMarker();
        }
        out.writeEndMarker();
    }
    writeReference(out, "Images", record.images);
    out.writeShortString(QStringLiteral("Left"));
    out.writeInteger(record.left);
    out.writeShortString(QStringLiteral("Top"));
    out.writeInteger(record.top);
    writeText(out, "StyleName", record.styleName);
    out.writeEndMarker(); // properties
    out.writeEndMarker(); // child components: none
    return out.data();
}

void LayoutWriter::writeClientSettings(ComponentWriter &out, const ActionClient &client)
{
    if (client.changesAllowed() != ActionClient::allChanges) {
        QStringList members;
        if (client.changesAllowed() & ActionClient::Modify)
            members << QStringLiteral("caModify");
        if (client.changesAllowed() & ActionClient::Move)
            members << QStringLiteral("caMove");
        if (client.changesAllowed() & ActionClient::Delete)
            members << QStringLiteral("caDelete");
        out.writeShortString(QStringLiteral("ChangesAllowed"));
        out.writeSet(members);
    }
    if (client.color() != clDefault) {
        out.writeShortString(QStringLiteral("Color"));
        const QString name = ColourNames::nameOf(client.color());
        if (name.isEmpty())
            out.writeInteger(client.color());
        else
            out.writeIdent(name);
    }
    const ActionClients &items = client.items();
    writeBoolean(out, "Items.AutoHotKeys", items.autoHotKeys(), true);
    writeBoolean(out, "Items.Customizable", items.isCustomizable(), true);
    writeBoolean(out, "Items.HideUnused", items.hideUnused(), true);
    if (items.captionOptions() != ActionClients::CaptionOptions::Selective) {
        out.writeShortString(QStringLiteral("Items.CaptionOptions"));
        out.writeIdent(QLatin1String(ActionClients::captionOptionNames[int(items.captionOptions())]));
    }
    writeBoolean(out, "Items.SmallIcons", items.smallIcons(), true);
}

void LayoutWriter::writeItems(ComponentWriter &out, const ActionClient &client)
{
    const ActionClients &items = client.items();
    if (items.isEmpty())
        return;
    out.writeShortString(QStringLiteral("Items"));
    out.writeCollectionStart();
    for (int i = 0; i < items.count(); ++i)
        writeItem(out, *items.at(i));
    out.writeEndMarker();
}

void LayoutWriter::writeItem(ComponentWriter &out, const ActionClientItem &item)
{
    out.writeItemStart();
    writeClientSettings(out, item);
    writeItems(out, item);
    writeInteger(out, "Tag", item.tag(), 0);
    writeBoolean(out, "Visible", item.isVisible(), true);
    writeReference(out, "Action", item.action());
    const Action *action = item.action();
    if (!item.caption().isEmpty()
        && !(action && item.caption().compare(action->caption(), Qt::CaseInsensitive) == 0))
        writeText(out, "Caption", item.caption());
    writeInteger(out, "HelpContext", item.helpContext(), 0);
    writeInteger(out, "ImageIndex", item.imageIndex(), -1);
    writeInteger(out, "MergeIndex", item.mergeIndex(), 0);
    writeInteger(out, "LastSession", item.lastSession(), 0);
    writeBoolean(out, "ShowCaption", item.showCaption(), true);
    writeBoolean(out, "ShowGlyph", item.showGlyph(), true);
    writeBoolean(out, "ShowShortCut", item.showShortCut(), true);
    writeInteger(out, "ShortCut", item.shortCut(), 0);
    writeInteger(out, "UsageCount", item.usageCount(), 0);
    out.writeEndMarker();
}
