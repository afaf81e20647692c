#include "framework/Resources.h"

#include "resources/TForm1Design.h"

#include <iterator>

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
