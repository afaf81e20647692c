#include "framework/TStatusBar.h"

#include "framework/Application.h"
#include "framework/Form.h"

#include <algorithm>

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

int TStatusBar::heightForWidth(int) const
{
    // Room for the text with its descenders and the size grip's margins.
    constexpr int textMargins = 5;
    return std::max(Form::scaledForPixelsPerInch(19, logicalDpiY()), fontMetrics().height() + textMargins);
}

void TStatusBar::setAutoHint(bool on)
{
    m_autoHint = on;
    disconnect(m_hintConnection);
    if (Application *application = Application::instance(); on && application)
        m_hintConnection = connect(application, &Application::hintChanged, this, &TStatusBar::setSimpleText);
}
