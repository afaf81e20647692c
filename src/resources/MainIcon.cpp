#include "resources/MainIcon.h"

#include <QImage>
#include <QPixmap>

// XPM images are C arrays of strings.
#include "resources/zhukor-16.xpm"
#include "resources/zhukor-32.xpm"
#include "resources/zhukor-48.xpm"

QIcon mainIcon()
{
    QIcon icon;
    for (const char *const *image : {zhukor16, zhukor32, zhukor48})
        icon.addPixmap(QPixmap::fromImage(QImage(image)));
    return icon;
}
