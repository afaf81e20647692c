#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

class ActionList;

// A named command. The surfaces (menu items, bar buttons, the keyboard) only
// ever reach commands through actions; each surface item mirrors its action's
// caption, hint, shortcut, glyph and enabled state.
//
// A subclass decides which object it works on (its target), how it sets its
// enabled state from that target and what it does to it.
class Action : public QObject
{
    Q_OBJECT

public:
    explicit Action(QObject *owner = nullptr);
    ~Action() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString category() const { return m_category; }
    void setCategory(const QString &category) { m_category = category; }
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    // Empty, or one key with Shift, Ctrl and Alt (framework/Shortcuts.h).
    QKeySequence shortcut() const { return m_shortcut; }
    void setShortcut(const QKeySequence &shortcut);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int helpContext() const { return m_helpContext; }
    bool disableWhenUnhandled() const { return m_disableWhenUnhandled; }
    void setDisableWhenUnhandled(bool on) { m_disableWhenUnhandled = on; }

    ActionList *actionList() const { return m_list; }

    // Refreshes the enabled state from the action's target, unless its
    // list's update handler handles it.
    void update();
    // Updates the action and, when it is enabled, carries the command out:
    // its list's execute handler, or else on its target; true when it ran.
    bool execute();

protected:
    // What a kind of action works on: whether it takes `target`, how it sets
    // its enabled state from it, and the command itself.
    virtual bool handlesTarget(QObject *target) const;
    virtual void updateTarget(QObject *target);
    virtual void executeTarget(QObject *target);

signals:
    // Any of the mirrored properties changed; linked items refresh at once.
    void changed();

private:
    friend class ActionList;

    QObject *findTarget() const;
    void applyUnhandledRule();

    QString m_caption;
    QString m_category;
    QString m_hint;
    QKeySequence m_shortcut;
    int m_imageIndex = -1;
    int m_helpContext = 0;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_disableWhenUnhandled = false;
    ActionList *m_list = nullptr;
};
