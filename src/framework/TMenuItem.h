#pragma once

#include <QObject>
#include <QPointer>

class Action;

// An item of a context menu. Linked to an action, it mirrors the action's
// caption, hint, shortcut, glyph and enabled state; without one it shows its
// own caption ("-" makes it a separator).
class TMenuItem : public QObject
{
    Q_OBJECT

public:
    explicit TMenuItem(QObject *owner = nullptr);

    Action *action() const { return m_action; }
    void setAction(Action *action);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

private:
    QPointer<Action> m_action;
    QString m_caption;
};
