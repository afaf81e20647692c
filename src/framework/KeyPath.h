#pragma once

#include <QList>
#include <QObject>

#include <array>
#include <optional>

class QEvent;
class QWidget;

// One stage of the key path: it takes an event or lets it go on.
class KeyStage
{
public:
    virtual ~KeyStage() = default;
    // True when the stage takes the event delivered to `receiver`; a taken
    // event goes no further.
    virtual bool offer(QWidget *receiver, QEvent *event) = 0;
};

// The one application event filter that sees the program's keys. Each key
// press, release and shortcut override (and the mouse events, which menu
// mode takes too) goes through the stages in `order`; the first stage that
// takes it ends its way. The focused control comes last: what it takes there
// is the platform's, not the control's own handling, which the usual
// delivery then reaches.
class KeyPath : public QObject
{
    Q_OBJECT

public:
    enum class Stage { MenuMode, SystemMenuKey, Shortcuts, FocusedControl };
    // The order in which every key is offered.
    static constexpr std::array<Stage, 4> order = {Stage::MenuMode, Stage::SystemMenuKey, Stage::Shortcuts,
                                                   Stage::FocusedControl};

    // Created on first use and installed on the application.
    static KeyPath &instance();

    // Stages register themselves; several may share a place (one menu bar
    // per window), in the order they came.
    void add(Stage stage, KeyStage *handler);
    // Safe while the application is being torn down.
    static void remove(KeyStage *handler);

    // The stage that takes the event, or none.
    std::optional<Stage> route(QWidget *receiver, QEvent *event);

    // The platform's part of the focused control's stage: an Alt key with a
    // character is a system key and types nothing, and Shift+F10 asks the
    // focused control for its context menu.
    static bool focusedControlTakes(QWidget *receiver, QEvent *event);

    // A key travels up the parents while it is ignored; it counts once,
    // where it is first delivered: to the focused control, or to the active
    // window when nothing has the focus.
    static bool isFirstDelivery(const QWidget *receiver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyPath(QObject *parent);

    struct Entry
    {
        Stage stage;
        KeyStage *handler;
        bool operator==(const Entry &) const = default;
    };
    QList<Entry> m_entries;
};
