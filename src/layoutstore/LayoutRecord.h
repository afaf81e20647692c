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
    // The compiler's copy of every field; the bar layout's entries and items
    // are copied with it and belong to the copy. A layout file is read into
    // a copy that replaces the record only when the whole file is good.
    LayoutRecord(const LayoutRecord &);
    LayoutRecord &operator=(const LayoutRecord &);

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
