#pragma once

#include "framework/TImageList.h"
#include "layoutstore/ActionBars.h"

#include <QPointer>
#include <QString>

// What the action manager keeps in its layout file: the bar layout and the
// few settings stored with it.
class LayoutRecord
{
public:
    LayoutRecord() = default;
    LayoutRecord(const LayoutRecord &) = delete;
    LayoutRecord &operator=(const LayoutRecord &) = delete;

    void assign(const LayoutRecord &other);

    // The component name the record is stored under.
    QString name;
    // A plain file name within the layout directory.
    QString fileName;
    QString styleName;
    QPointer<TImageList> images;
    // A design position kept for the file's sake; it places nothing.
    qint32 left = 0;
    qint32 top = 0;
    ActionBars actionBars;
};
