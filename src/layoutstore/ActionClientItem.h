#pragma once

#include "framework/Action.h"
#include "layoutstore/ActionClient.h"

#include <QPointer>
#include <QString>

#include <optional>

class ActionBarItem;

// One item of a bar or of a drop-down: it points to an action or carries a
// caption of its own, and keeps its usage data.
class ActionClientItem : public ActionClient
{
public:
    explicit ActionClientItem(ActionClients *list);
    ActionClientItem(const ActionClientItem &) = delete;
    // Takes every setting and a copy of the sub-items from `other`; the item
    // stays where it is, and it and the items above it start without a
    // hideable mark.
    ActionClientItem &operator=(const ActionClientItem &) = default;

    ActionClientItem *asItem() override { return this; }

    // The list that owns this item.
    ActionClients *list() const { return m_list.get(); }
    // The item whose sub-item this is, or nullptr at the top of a bar.
    ActionClientItem *parentItem() const { return list()->owner()->asItem(); }
    // The bar entry this item belongs to, through any owning items.
    ActionBarItem *barEntry() const;

    Action *action() const { return m_action; }
    // Links the action; the item takes from it what it does not carry itself.
    void setAction(Action *action);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }
    QKeySequence shortcut() const { return m_shortcut; }
    void setShortcut(const QKeySequence &shortcut) { m_shortcut = shortcut; }
    bool showCaption() const { return m_showCaption; }
    void setShowCaption(bool on) { m_showCaption = on; }
    bool showGlyph() const { return m_showGlyph; }
    void setShowGlyph(bool on) { m_showGlyph = on; }
    bool showShortcut() const { return m_showShortcut; }
    void setShowShortcut(bool on) { m_showShortcut = on; }
    int helpContext() const { return m_helpContext; }
    void setHelpContext(int context) { m_helpContext = context; }
    int mergeIndex() const { return m_mergeIndex; }
    void setMergeIndex(int index) { m_mergeIndex = index; }

    // Usage data; -1 as the count marks an item that is never rarely used.
    qint32 usageCount() const { return m_usageCount; }
    void setUsageCount(qint32 count);
    qint32 lastSession() const { return m_lastSession; }
    void setLastSession(qint32 session);

    // The last answer of the hiding rule, kept until the usage data of this
    // item or of an item below it, or its list's setting, changes.
    std::optional<bool> hideableMark() const { return m_hideable.answer; }
    void setHideableMark(bool hideable) { m_hideable.answer = hideable; }
    // Forgets the mark here and on every owning item, whose answer depends
    // on this one.
    void clearHideableMark();

    // A separator: "-" or "|" without an action.
    bool isSeparator() const;
    // Shown in its bar or drop-down: its own switch and its action's.
    bool isShown() const;
    // Left without an action and without a caption of its own, as when the
    // action it named is not in the window: shown empty and disabled.
    bool isBlank() const { return !m_action && m_caption.isEmpty(); }

private:
    // The hiding rule's answer holds for the item it was found for: a copy
    // of another item's mark leaves none.
    struct Mark
    {
        Mark() = default;
        Mark(const Mark &) = delete;
        Mark &operator=(const Mark &)
        {
            answer.reset();
            return *this;
        }
        std::optional<bool> answer;
    };

    OwnerLink<ActionClients> m_list;
    QPointer<Action> m_action;
    QString m_caption;
    int m_imageIndex = -1;
    QKeySequence m_shortcut;
    bool m_showCaption = true;
    bool m_showGlyph = true;
    bool m_showShortcut = true;
    int m_helpContext = 0;
    int m_mergeIndex = 0;
    qint32 m_usageCount = 0;
    qint32 m_lastSession = 0;
    Mark m_hideable;
};
