#include "framework/TImageList.h"

TImageList::TImageList(QObject *owner)
    : QObject(owner)
{
}
