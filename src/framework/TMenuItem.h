#pragma once

#include "framework/Action.h"
#include "framework/ActionLink.h"

#include <QObject>

// An item of a context menu. Linked to an action, it mirrors the action's
// caption, hint, shortcut, glyph, enabled state and visibility; without one
// it shows its own caption ("-" makes it a separator).
class TMenuItem : public QObject
{
    Q_OBJECT

public:
    explicit TMenuItem(QObject *owner = nullptr);

    Action *action() const { return m_link.action(); }
    void setAction(Action *action) { m_link.setAction(action); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString hint() const { return m_hint; }
    QKeySequence shortcut() const { return m_shortcut; }
    int imageIndex() const { return m_imageIndex; }
    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    bool isSeparator() const { return !action() && m_caption == QLatin1String("-"); }

    // Executes the linked action when the item is enabled; true when it ran.
    bool click() { return m_link.click(); }

signals:
    void changed();

private:
    void takeFromAction();

    ActionLink m_link;
    QString m_caption;
    QString m_hint;
    QKeySequence m_shortcut;
    int m_imageIndex = -1;
    bool m_enabled = true;
    bool m_visible = true;
};
