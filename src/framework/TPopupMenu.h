#pragma once

#include <QList>
#include <QObject>

class TImageList;
class TMenuItem;

// A context menu: an ordered list of items, shown on request.
class TPopupMenu : public QObject
{
    Q_OBJECT

public:
    explicit TPopupMenu(QObject *owner = nullptr);

    void addItem(TMenuItem *item) { m_items.append(item); }
    const QList<TMenuItem *> &items() const { return m_items; }
    TImageList *images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

private:
    QList<TMenuItem *> m_items;
    TImageList *m_images = nullptr;
};
