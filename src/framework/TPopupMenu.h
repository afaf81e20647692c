#pragma once

#include <QObject>

class TPopupMenu : public QObject
{
    Q_OBJECT

public:
    explicit TPopupMenu(QObject *owner = nullptr);
};
