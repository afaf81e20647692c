#pragma once

#include "framework/TOpenDialog.h"

// The same dialog asking for a name to save under.
class TSaveDialog : public TOpenDialog
{
    Q_OBJECT

public:
    explicit TSaveDialog(QObject *owner = nullptr);
};
