#pragma once

#include <QObject>

class TMenuItem : public QObject
{
    Q_OBJECT

public:
    explicit TMenuItem(QObject *owner = nullptr);
};
