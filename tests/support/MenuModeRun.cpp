#include "MenuModeRun.h"

#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace MenuModeRun {

void byClick(TActionMainMenuBar &bar, int index, const std::function<void()> &inside)
{
    MenuMode &mode = bar.menuMode();
    MenuBarButton *item = bar.buttons().at(index);
    bool ran = false;
    QTimer::singleShot(0, &bar, [&] {
        // A failed check returns early; the menu mode must end all the same.
        const auto leave = qScopeGuard([&] { mode.end(); });
        inside();
        ran = true;
    });
    QTest::mousePress(item, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!mode.isActive());
    QTest::mouseRelease(item, Qt::LeftButton);
}

} // namespace MenuModeRun
