#include "framework/Resources.h"

#include "resources/TForm1Design.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

// XPM images are C arrays of strings.
#include "resources/zhukor-16.xpm"
#include "resources/zhukor-32.xpm"
#include "resources/zhukor-48.xpm"

namespace {
struct DesignEntry
{
    const char16_t *name;
    Resources::DesignReader read;
};

// Resource names are upper case and found without regard to case.
const DesignEntry designs[] = {
    {u"TFORM1", &TForm1Design::read},
};
} // namespace

Resources::DesignReader Resources::design(QStringView className)
{
    for (const DesignEntry &entry : designs) {
        if (className.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.read;
    }
    return nullptr;
}

QIcon Resources::mainIcon()
{
    QIcon icon;
    for (const char *const *image : {zhukor16, zhukor32, zhukor48})
        icon.addPixmap(QPixmap::fromImage(QImage(image)));
    return icon;
}
