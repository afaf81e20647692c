#include "framework/TStatusBar.h"

#include "framework/Application.h"

TStatusBar::TStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    // Its own font, not the window's: every property set, none inherited.
    const QFont system = QApplication::font(this);
    QFont font(system.family());
    font.setPointSizeF(system.pointSizeF());
    setFont(font);
    setSizeGripEnabled(true);
}

void TStatusBar::setAutoHint(bool on)
{
    m_autoHint = on;
    disconnect(m_hintConnection);
    if (Application *application = Application::instance(); on && application)
        m_hintConnection = connect(application, &Application::hintChanged, this,
                                   &TStatusBar::setSimpleText);
}
