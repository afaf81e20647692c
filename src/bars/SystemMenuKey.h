#pragma once

#include <QObject>

class TActionMainMenuBar;

// Hands the system menu key of the bar's window to the menu bar: Alt pressed
// and released alone, F10, and Alt with a character other than Space and
// "-", which stay with the window.
class SystemMenuKey : public QObject
{
    Q_OBJECT

public:
    explicit SystemMenuKey(TActionMainMenuBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the key event is the one delivery to take: to the focused
    // control of the bar's window, or to the window when nothing has focus.
    bool isForBarWindow(QObject *watched) const;

    TActionMainMenuBar *m_bar;
    bool m_altAlone = false;
};
