/*
 * Polls the top-level widgets every 20 ms with a QTimer parented to the application, so the check
 * also runs inside a modal dialog's own event loop. On the first match the timer is stopped and
 * scheduled for deletion before answer runs, so answer runs only once.
 */
#include "WhenShown.h"

#include <QApplication>
#include <QTimer>

namespace WhenShown {

void run(const std::function<bool(QWidget *)> &is, const std::function<void(QWidget *)> &answer)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, is, answer] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && is(window)) {
                poll->stop();
                poll->deleteLater();
                answer(window);
                return;
            }
        }
    });
    poll->start(20);
}

} // namespace WhenShown
