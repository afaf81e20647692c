#include "framework/Form.h"

#include "framework/Component.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<Form> firstForm;
}

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    if (!firstForm)
        firstForm = this;
}

Form *Form::mainForm()
{
    return firstForm;
}

void Form::addComponent(QObject *component)
{
    m_components.append(component);
    connect(component, &QObject::destroyed, this,
            [this](QObject *gone) { m_components.removeOne(gone); });
}

QObject *Form::findComponent(QStringView name) const
{
    for (QObject *component : m_components) {
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

void Form::loadedComponents()
{
    QList<QPointer<QObject>> targets(m_components.cbegin(), m_components.cend());
    for (const QPointer<QObject> &target : targets) {
        if (auto *component = dynamic_cast<Component *>(target.data()))
            component->loaded();
    }
}

void Form::notifyComponents(QObject *removed)
{
    // A component may go away while it is told; walk a guarded copy.
    QList<QPointer<QObject>> targets(m_components.cbegin(), m_components.cend());
    for (const QPointer<QObject> &target : targets) {
        if (auto *observer = dynamic_cast<Component *>(target.data()))
            observer->notification(removed);
    }
}

Form *Form::findForm(QStringView name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *form = qobject_cast<Form *>(window);
        if (form && form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}
