#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

// The idle work of an application object: pointer left/entered, the hint,
// the updates of the actions of visible action-linked controls. It keeps the
// control under the pointer and the hint.
class IdleWork : public QObject
{
    Q_OBJECT

public:
    explicit IdleWork(QObject *parent = nullptr);

    // The hint follows the control under the pointer: the long part of the
    // hint of the nearest one that has a hint.
    void run();
    // Menu mode, where the hint does not follow the pointer: it becomes
    // `hint` when there is one and otherwise stays as it is.
    void run(const std::optional<QString> &hint);

    // The long part of the hint of the control under the pointer.
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    // The close of the program: from now on the idle work leaves the hint
    // as it is.
    void stopHints() { m_hintsOn = false; }

    // The part of "short|long" that is shown; the whole text without a bar.
    static QString longHint(const QString &hint);

signals:
    void hintChanged(const QString &hint);

private:
    void work(bool hintFromPointer, const std::optional<QString> &hint);
    void followPointer();
    static void updateActions();

    QPointer<QWidget> m_pointerControl;
    QString m_hint;
    bool m_hintsOn = true;
};
