/*
 * Holds a menu item's display state, refreshed from its linked action by takeFromAction, which is
 * handed to the link as its callback.
 */
#include "framework/TMenuItem.h"

TMenuItem::TMenuItem(QObject *owner)
    : QObject(owner)
    , m_link([this] { takeFromAction(); })
{
}

void TMenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    emit changed();
}

void TMenuItem::takeFromAction()
{
    if (Action *action = m_link.action()) {
        m_caption = action->caption();
        m_hint = action->hint();
        m_shortcut = action->shortcut();
        m_imageIndex = action->imageIndex();
        m_enabled = action->isEnabled();
        m_visible = action->isVisible();
    }
    // Emitted even without an action.
    emit changed();
}
