/*
 * Turns the system menu keys reaching the bar's window into calls on the bar's menu mode, as one
 * stage of the key path. The stage adds itself to the path when it is built and removes itself
 * when it is destroyed. A press of Alt alone sets a flag, and only a release of Alt with that flag
 * still set opens menu mode. Any other key press, a mouse press, a focus loss or a running menu
 * mode clears the flag.
 */
#include "bars/SystemMenuKey.h"

#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/KeyboardLayout.h"

#include <QKeyEvent>

SystemMenuKey::SystemMenuKey(TActionMainMenuBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    KeyPath::instance().add(KeyPath::Stage::SystemMenuKey, this);
}

SystemMenuKey::~SystemMenuKey()
{
    KeyPath::remove(this);
}

bool SystemMenuKey::isForBarWindow(QWidget *widget) const
{
    return widget->window() == m_bar->window() && KeyPath::isFirstDelivery(widget);
}

bool SystemMenuKey::offer(QWidget *watched, QEvent *event)
{
    // While menu mode runs, this stage takes no keys and clears the flag, so an Alt release that
    // ends there cannot open menu mode again.
    if (m_bar->menuMode().isActive()) {
        m_altAlone = false;
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!isForBarWindow(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt) {
            // Alone: no other modifier held with it.
            const bool alone = !(key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier));
            // An auto-repeated Alt keeps the flag only if the first press set it, so holding Alt
            // down alone still counts as alone.
            m_altAlone = alone && (!key->isAutoRepeat() || m_altAlone);
            return false;
        }
        m_altAlone = false;
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            m_bar->menuMode().runFromMenuKey();
            return true;
        }
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
            return false;
        QString text = key->text();
        // When no text comes with Alt held, a key code in printable ASCII is taken as the
        // character itself.
        if (text.isEmpty() && key->key() > Qt::Key_Space && key->key() < 0x7f)
            text = QChar(key->key());
        if (text.size() != 1 || !text.at(0).isPrint() || text == QLatin1String(" ")
            || text == QLatin1String("-"))
            return false;
        m_bar->menuMode().runFromAccessKey(text, KeyboardLayout::latinText(*key));
        return true;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Alt || !m_altAlone || !isForBarWindow(watched))
            return false;
        m_altAlone = false;
        m_bar->menuMode().runFromMenuKey();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut: m_altAlone = false; return false;
    default: return false;
    }
}
