/*
 * Gives each top-level Form an accessibility interface with the window role, registered with Qt at
 * most once per process.
 */
#include "framework/FormAccessibleFactory.h"

#include "framework/Form.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *create(const QString &, QObject *object)
{
    // A window's name is its title.
    if (auto *form = qobject_cast<Form *>(object); form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    // Any other object gets nullptr, so Qt falls back to its other factories and built-in
    // interfaces.
    return nullptr;
}

} // namespace

namespace FormAccessibleFactory {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace FormAccessibleFactory
