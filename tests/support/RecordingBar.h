#pragma once

#include "layoutstore/ActionBarControl.h"

#include <QList>
#include <QObject>

// A bar that records what the action manager asked of it.
class RecordingBar : public QObject, public ActionBarControl
{
    Q_OBJECT

public:
    using QObject::QObject;

    void buildFrom(ActionBarItem *entry) override;
    void resetColorScheme() override { ++schemeResets; }

    QList<ActionBarItem *> builtFrom;
    int schemeResets = 0;
    // The session number at each build: bars are built before it rises.
    QList<int> sessionAtBuild;
};
