#pragma once

#include <QList>
#include <QWidget>

// A top-level window built from a design: it owns its components (controls,
// actions, menus, lists), keeps them in creation order and finds them by name
// without regard to case.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // Registers a component owned by this window, in creation order. The
    // component's objectName is its name.
    void addComponent(QObject *component);
    const QList<QObject *> &components() const { return m_components; }
    QObject *findComponent(QStringView name) const;

    // Runs every component's after-load step, in creation order.
    void loadedComponents();
    // Announces to every component that `removed` goes away.
    void notifyComponents(QObject *removed);

    // The top-level Form of the application with this name, compared without
    // regard to case, or nullptr.
    static Form *findForm(QStringView name);

    // The application's main window: the first Form created, while it lives.
    static Form *mainForm();

private:
    QList<QObject *> m_components;
};
