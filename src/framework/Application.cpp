#include "framework/Application.h"

#include "framework/ErrorReport.h"
#include "framework/Form.h"
#include "framework/IdleWork.h"
#include "framework/QtArguments.h"
#include "framework/SessionEnd.h"
#include "framework/ShortcutRouter.h"
#include "framework/Termination.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QThread>
#include <QWidget>

const QEvent::Type Application::PointerLeft = QEvent::Type(QEvent::registerEventType());
const QEvent::Type Application::PointerEntered = QEvent::Type(QEvent::registerEventType());

namespace {

// The program's icon is found by name among its compiled-in resources: the
// folder MAINICON, one image per size. A program without one has no icon.
QIcon programIcon()
{
    QIcon icon;
    const QDir images(QStringLiteral(":/MAINICON"));
    for (const QString &name : images.entryList(QDir::Files))
        icon.addPixmap(QPixmap(images.filePath(name)));
    return icon;
}

// GLib's dispatcher announces that it is about to block on every turn of the
// loop, even with events pending; the plain one only when the queue is empty,
// which is the idle moment. The choice has to be made before the application
// object exists.
std::unique_ptr<QtArguments> beforeQt(int argc, char **argv)
{
    qputenv("QT_NO_GLIB", "1");
    return std::make_unique<QtArguments>(argc, argv);
}

// The part of the state of the application object of the moment kept by a
// T: the one an Application made, or under a plain QApplication one made on
// first use as its child: foundPart() only finds it, part() makes it when it
// is missing. Null without an application object.
template <typename T>
T *foundPart()
{
    QCoreApplication *application = QCoreApplication::instance();
    return application ? application->findChild<T *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

template <typename T>
T *part()
{
    if (T *found = foundPart<T>())
        return found;
    QCoreApplication *application = QCoreApplication::instance();
    return application ? new T(application) : nullptr;
}

} // namespace

Application::Application(int &argc, char **argv)
    : Application(beforeQt(argc, argv))
{
}

Application::Application(std::unique_ptr<QtArguments> qtArguments)
    : QApplication(qtArguments->count(), qtArguments->values())
    , m_idleWork(new IdleWork(this))
    , m_termination(new Termination(this))
{
    qtArguments.release()->setParent(this);
    setWindowIcon(programIcon());
    new ShortcutRouter(this);
    // Only the close protocol ends the program.
    setQuitOnLastWindowClosed(false);

    connect(m_idleWork, &IdleWork::hintChanged, this, &Application::hintChanged);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_idleWork,
            [this] {
                // Modal boxes and dialogs run their own loops without idle work.
                if (QThread::currentThread()->loopLevel() == 1)
                    m_idleWork->run();
            });
    connect(this, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData);
}

Application::~Application() = default;

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::run()
{
    Form *main = Form::mainForm();
    if (!main)
        return;
    main->show();
    exec();
}

int Application::shutdown()
{
    if (m_startupFailed)
        return 1;
    m_idleWork->stopHints();
    const QWidgetList windows = topLevelWidgets();
    QList<QPointer<Form>> forms;
    for (QWidget *window : windows) {
        if (auto *form = qobject_cast<Form *>(window))
            forms.append(form);
    }
    // Hints are off and every window still exists: the components' exit
    // step, where the action manager writes its layout file.
    for (const QPointer<Form> &form : std::as_const(forms)) {
        if (form)
            form->exitComponents();
    }
    for (const QPointer<Form> &form : std::as_const(forms)) {
        if (form) {
            form->hide();
            delete form.data();
        }
    }
    return 0;
}

bool Application::isTerminated()
{
    // Nothing is made for a question: a missing part has its first state.
    Termination *termination = foundPart<Termination>();
    return termination && termination->isSet();
}

void Application::terminate()
{
    if (Termination *termination = part<Termination>())
        termination->post();
}

QString Application::title()
{
    return titleFromFileName(QCoreApplication::applicationFilePath());
}

QString Application::titleFromFileName(const QString &fileName)
{
    QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString Application::hint()
{
    IdleWork *idleWork = foundPart<IdleWork>();
    return idleWork ? idleWork->hint() : QString();
}

void Application::setHint(const QString &hint)
{
    if (IdleWork *idleWork = part<IdleWork>())
        idleWork->setHint(hint);
}

QString Application::longHint(const QString &hint)
{
    return IdleWork::longHint(hint);
}

void Application::idle()
{
    if (IdleWork *idleWork = part<IdleWork>())
        idleWork->run();
}

void Application::idle(const std::optional<QString> &hint)
{
    if (IdleWork *idleWork = part<IdleWork>())
        idleWork->run(hint);
}

void Application::showException(const std::exception &error)
{
    ErrorReport::show(error);
}

QString Application::reportText(const QString &message)
{
    return ErrorReport::text(message);
}

QString Application::startupErrorText(const QString &className, const QString &module, const void *address,
                                      const QString &message)
{
    return ErrorReport::startupErrorText(className, module, address, message);
}

bool Application::mayEndSession()
{
    return SessionEnd::mayEnd();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // No control of the program ever shows a tooltip.
    if (event->type() == QEvent::ToolTip)
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ErrorReport::show(error);
        return false;
    }
}

bool Application::event(QEvent *event)
{
    // The quit taken from the queue, or the session going ahead with its end.
    if (event->type() == QEvent::Quit) {
        m_termination->take();
        return true;
    }
    return QApplication::event(event);
}

void Application::startupFailed(const std::exception &error)
{
    m_startupFailed = true;
    ErrorReport::showStartupError(error);
}
