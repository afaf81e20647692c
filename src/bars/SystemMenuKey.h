#pragma once

#include "framework/KeyPath.h"

#include <QObject>

class TActionMainMenuBar;

// The system menu key stage of the key path for the bar's window: Alt
// pressed and released alone, F10, and Alt with a character other than
// Space and "-" (which stay with the window) put the menu bar in menu mode.
class SystemMenuKey : public QObject, public KeyStage
{
    Q_OBJECT

public:
    explicit SystemMenuKey(TActionMainMenuBar *bar);
    ~SystemMenuKey() override;

    bool offer(QWidget *receiver, QEvent *event) override;

private:
    // Whether the key event is the one delivery to take, in the bar's window.
    bool isForBarWindow(QWidget *receiver) const;

    TActionMainMenuBar *m_bar;
    bool m_altAlone = false;
};
