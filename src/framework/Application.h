#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>

class IdleWork;
class QObject;
class QtArguments;
class Termination;

// The application object: its title and icon, the run loop with its idle
// work, the termination flag, the close of the program and the error reports.
// Parts of their own do the jobs that are not the application object's:
// IdleWork the idle work and the hint, Termination the flag, ErrorReport the
// reports, SessionEnd the answer to the session manager, QtArguments the
// arguments Qt is given.
//
// The static functions answer for the application object of the moment: the
// hint, the control under the pointer and the termination flag are kept by
// its IdleWork and Termination and go with it. A plain QApplication (tests)
// gets these two as child objects made on first use, so the static functions
// work there too: the idle work runs only when called, hintChanged() is not
// emitted, and only the quit posted by terminate() sets the termination flag;
// any other quit leaves it false. Without an application object the hint is
// empty, the flag false, and setHint(), idle() and terminate() do nothing.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Creates a window into `reference`. A failure is the start-up error: it
    // is reported, `reference` stays null, run() does nothing and shutdown()
    // answers 1.
    template <typename T>
    void createForm(T *&reference)
    {
        try {
            reference = new T;
        } catch (const std::exception &error) {
            reference = nullptr;
            startupFailed(error);
        }
    }
    // Shows the main window and runs the loop until the termination flag is set.
    void run();
    // Hints off, the exit step of every window's components, then the
    // windows destroyed; answers the process exit code.
    int shutdown();

    static Application *instance();

    // Set when the loop takes the quit, or when the session ends.
    static bool isTerminated();
    // Posts the quit: the loop ends when it takes it.
    static void terminate();

    static QString title();
    // Program file name to title: no folder, cut at the first full stop,
    // every character after the first lower-cased.
    static QString titleFromFileName(const QString &fileName);

    // The long part of the hint of the control under the pointer.
    static QString hint();
    static void setHint(const QString &hint);
    // The part of "short|long" that is shown; the whole text without a bar.
    static QString longHint(const QString &hint);

    // The idle work: pointer left/entered, the hint, the updates of the
    // actions of visible action-linked controls. The main loop runs it each
    // time its queue is empty; a nested loop (menu mode) may run it too.
    static void idle();
    // The same in menu mode, where the hint does not follow the pointer: it
    // becomes `hint` when there is one and otherwise stays as it is.
    static void idle(const std::optional<QString> &hint);
    // Sent at idle time to the control the pointer left and to the one it
    // entered.
    static const QEvent::Type PointerLeft;
    static const QEvent::Type PointerEntered;

    // The default error report.
    static void showException(const std::exception &error);
    static QString reportText(const QString &message);
    static QString startupErrorText(const QString &className, const QString &module, const void *address,
                                    const QString &message);

    // Answers whether the session may end: the main window's close query.
    static bool mayEndSession();

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    void hintChanged(const QString &hint);

protected:
    bool event(QEvent *event) override;

private:
    // Qt's part of the application object is made from `qtArguments`, which
    // then belongs to it.
    explicit Application(std::unique_ptr<QtArguments> qtArguments);
    void startupFailed(const std::exception &error);

    IdleWork *m_idleWork;
    Termination *m_termination;
    bool m_startupFailed = false;
};
