#pragma once

#include <QWidget>

#include <functional>

// Answers a real dialog of Qt's the way a user would: once it is up.
namespace WhenShown {

// Runs `answer` once on the first visible top-level widget that `is` picks,
// as soon as one is showing: checked every 20 ms from the event loop, so
// also while a dialog's own loop runs.
void run(const std::function<bool(QWidget *)> &is, const std::function<void(QWidget *)> &answer);

// The same for the first visible top-level widget of type T.
template <typename T>
void run(const std::function<void(T *)> &answer)
{
    run([](QWidget *window) { return qobject_cast<T *>(window) != nullptr; },
        [answer](QWidget *window) { answer(static_cast<T *>(window)); });
}

} // namespace WhenShown
