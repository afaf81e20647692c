#pragma once

#include "framework/Action.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QPoint;
class TImageList;
class TMenuItem;

// A context menu: an ordered list of items linked to actions, shown on
// request. It takes its items' shortcuts before the control does.
class TPopupMenu : public QObject
{
    Q_OBJECT

public:
    explicit TPopupMenu(QObject *owner = nullptr);
    ~TPopupMenu() override;

    void addItem(TMenuItem *item);
    const QList<TMenuItem *> &items() const { return m_items; }
    TImageList *images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

    // Updates the items' actions, shows the menu with its top-left corner at
    // `globalPos` and runs the chosen item; returns when the menu has closed.
    void popup(const QPoint &globalPos);

    // The menu while it is open, else nullptr.
    QMenu *openMenu() const { return m_menu; }

    // When an item has this shortcut: updates every item's action, clicks
    // that item if it is enabled now, and consumes the key either way.
    bool takeShortcut(const QKeySequence &shortcut);

private:
    void updateActions();
    void showItem(QAction *entry, const TMenuItem *item) const;

    QList<TMenuItem *> m_items;
    TImageList *m_images = nullptr;
    QPointer<QMenu> m_menu;
};
