#include "framework/Action.h"

#include "framework/ActionList.h"

Action::Action(QObject *owner)
    : QObject(owner)
{
}

Action::~Action()
{
    if (m_list)
        m_list->removeAction(this);
}

void Action::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit changed();
}

void Action::setHint(const QString &hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    emit changed();
}

void Action::setShortCut(ShortCut shortCut)
{
    if (m_shortCut == shortCut)
        return;
    m_shortCut = shortCut;
    emit changed();
}

void Action::setImageIndex(int index)
{
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    emit changed();
}

void Action::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void Action::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit changed();
}

void Action::update()
{
}

bool Action::execute()
{
    return false;
}
