#pragma once

#include <QObject>

class TImageList : public QObject
{
    Q_OBJECT

public:
    explicit TImageList(QObject *owner = nullptr);
};
