#pragma once

#include "framework/ActionList.h"
#include "framework/Component.h"

class TImageList;

// The window's action list. It also keeps the command bars' layout and
// carries it across sessions in its layout file.
class TActionManager : public ActionList, public Component
{
    Q_OBJECT

public:
    explicit TActionManager(QObject *owner = nullptr);

    TImageList *images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

private:
    TImageList *m_images = nullptr;
};
