/*
 * Base for commands whose caption, hint, shortcut, image index, enabled and visible state each
 * emit changed() only on a real change. Update and execute first let the owning list's handler
 * claim the action; otherwise they look for a target, trying the active form and then the form
 * Form::ownerOf gives, and call the subclass's updateTarget or executeTarget on it. With no
 * target, the unhandled rule may disable the action.
 */
#include "framework/Action.h"

#include "framework/ActionList.h"
#include "framework/Form.h"

#include <QApplication>

#include <functional>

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

void Action::setShortcut(const QKeySequence &shortcut)
{
    if (m_shortcut == shortcut)
        return;
    m_shortcut = shortcut;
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

bool Action::handlesTarget(QObject *target) const
{
    (void)target;
    // The base kind takes no target, so findTarget finds none and update and execute fall to the
    // unhandled rule.
    return false;
}

void Action::updateTarget(QObject *target)
{
    (void)target;
}

void Action::executeTarget(QObject *target)
{
    (void)target;
}

namespace {

// Visible controls of `parent`, depth first in creation order, entering only
// containers that are showing.
QObject *firstVisibleControl(QWidget *parent, const std::function<bool(QObject *)> &accepts)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        if (accepts(widget))
            return widget;
        if (QObject *found = firstVisibleControl(widget, accepts))
            return found;
    }
    return nullptr;
}

QObject *searchWindow(Form *form, const std::function<bool(QObject *)> &accepts)
{
    if (!form || !form->isVisible())
        return nullptr;
    // The focused widget comes first, then the form itself, then the first accepting visible
    // control in it.
    if (QWidget *active = form->focusWidget(); active && accepts(active))
        return active;
    if (accepts(form))
        return form;
    return firstVisibleControl(form, accepts);
}

} // namespace

QObject *Action::findTarget() const
{
    const auto accepts = [this](QObject *candidate) { return handlesTarget(candidate); };
    Form *active = qobject_cast<Form *>(QApplication::activeWindow());
    Form *main = Form::ownerOf(this);
    // When the active window is not a Form, or there is none, the search starts at main.
    if (!active)
        active = main;
    if (QObject *target = searchWindow(active, accepts))
        return target;
    // main is searched second only when it differs from the form already searched.
    if (main != active)
        return searchWindow(main, accepts);
    return nullptr;
}

void Action::applyUnhandledRule()
{
    // No action here has a handler of its own, so an unhandled one that asks
    // for it goes disabled; it is not enabled again by this rule.
    if (m_enabled && m_disableWhenUnhandled)
        setEnabled(false);
}

void Action::update()
{
    if (m_list && ActionList::handles(m_list->m_onUpdate, this))
        return;
    if (QObject *target = findTarget())
        updateTarget(target);
    else
        applyUnhandledRule();
}

bool Action::execute()
{
    // Updating first means an action disabled by its target, or by the unhandled rule, does not
    // run.
    update();
    if (!m_enabled)
        return false;
    // The list's execute handler counts as running the command, with no target looked for.
    if (m_list && ActionList::handles(m_list->m_onExecute, this))
        return true;
    QObject *target = findTarget();
    if (!target) {
        applyUnhandledRule();
        return false;
    }
    executeTarget(target);
    return true;
}
