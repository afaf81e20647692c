#include "framework/Application.h"

#include "framework/Action.h"
#include "framework/ActionControl.h"
#include "framework/Dialogs.h"
#include "framework/SilentAbort.h"
#include "framework/Exception.h"
#include "framework/Form.h"
#include "framework/Resources.h"
#include "framework/ShortcutRouter.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QSessionManager>
#include <QThread>
#include <QWidget>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>

const QEvent::Type Application::PointerLeft = QEvent::Type(QEvent::registerEventType());
const QEvent::Type Application::PointerEntered = QEvent::Type(QEvent::registerEventType());

namespace {

bool terminated = false;
bool hintsOn = true;
QString currentHint;
QPointer<QWidget> pointerControl;

// Qt would take options of its own (-reverse, -style, -platform, ...) from
// the arguments; the program reads no command line, so Qt is given the
// program's name alone. The platform still comes from the environment.
int qtArgumentCount = 1;
char programName[] = "zhukor";
char *qtArguments[] = {programName, nullptr};

// GLib's dispatcher announces that it is about to block on every turn of the
// loop, even with events pending; the plain one only when the queue is empty,
// which is the idle moment. The choice has to be made before the application
// object exists.
int &qtArgumentsFrom(int argc, char **argv)
{
    qputenv("QT_NO_GLIB", "1");
    if (argc > 0 && argv[0])
        qtArguments[0] = argv[0];
    qtArgumentCount = 1;
    return qtArgumentCount;
}

QString messageOf(const std::exception &error)
{
    if (auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

QString classNameOf(const std::exception &error)
{
    const char *mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 ? name.get() : mangled);
}

QString moduleOf(const void *address)
{
    Dl_info info {};
    if (address && dladdr(address, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void updateActionsOf(QWidget *control)
{
    if (auto *linked = dynamic_cast<ActionControl *>(control)) {
        if (Action *action = linked->action())
            action->update();
    }
    const QObjectList children = control->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            updateActionsOf(widget);
    }
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(qtArgumentsFrom(argc, argv), qtArguments)
    , m_hintWindow(new QObject(this))
{
    terminated = false;
    hintsOn = true;
    m_hintWindow->setObjectName(QStringLiteral("HintWindow"));
    setWindowIcon(Resources::mainIcon());
    // Debian has no metric-compatible stand-ins for the design's fonts.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    new ShortcutRouter(this);
    // Only the close protocol ends the program.
    setQuitOnLastWindowClosed(false);

    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [] {
                // Modal boxes and dialogs run their own loops without idle work.
                if (QThread::currentThread()->loopLevel() == 1)
                    idle();
            });
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager &manager) {
        if (!manager.allowsInteraction())
            return;
        const bool may = mayEndSession();
        manager.release();
        if (!may)
            manager.cancel();
    });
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
    // Hints off: the hint window goes, and every component hears of it while
    // the windows still exist.
    hintsOn = false;
    const QWidgetList windows = topLevelWidgets();
    QList<QPointer<Form>> forms;
    for (QWidget *window : windows) {
        if (auto *form = qobject_cast<Form *>(window))
            forms.append(form);
    }
    for (const QPointer<Form> &form : std::as_const(forms)) {
        if (form)
            form->notifyComponents(m_hintWindow);
    }
    delete m_hintWindow;
    m_hintWindow = nullptr;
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
    return terminated;
}

void Application::terminate()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            terminated = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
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
    return currentHint;
}

void Application::setHint(const QString &hint)
{
    if (currentHint == hint)
        return;
    currentHint = hint;
    if (Application *application = instance())
        emit application->hintChanged(hint);
}

QString Application::longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void Application::idle()
{
    idleWork(true, std::nullopt);
}

void Application::idle(const std::optional<QString> &hint)
{
    idleWork(false, hint);
}

void Application::idleWork(bool hintFromPointer, const std::optional<QString> &given)
{
    // The hint is worked out once and set only when it changes: setting it
    // repaints the status bar, and a repaint brings the next idle moment.
    try {
        QWidget *under = QApplication::widgetAt(QCursor::pos());
        if (under != pointerControl) {
            if (QWidget *left = pointerControl) {
                QEvent leave(PointerLeft);
                QCoreApplication::sendEvent(left, &leave);
            }
            pointerControl = under;
            if (under) {
                QEvent enter(PointerEntered);
                QCoreApplication::sendEvent(under, &enter);
            }
        }

        if (hintsOn && given) {
            setHint(*given);
        } else if (hintsOn && hintFromPointer) {
            QString hint;
            for (QWidget *control = pointerControl; control; control = control->parentWidget()) {
                hint = control->property("hint").toString();
                if (!hint.isEmpty())
                    break;
            }
            setHint(longHint(hint));
        }

        updateActions();
    } catch (const std::exception &error) {
        showException(error);
    }
}

void Application::updateActions()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->isEnabled())
            updateActionsOf(window);
    }
}

void Application::showException(const std::exception &error)
{
    if (dynamic_cast<const SilentAbort *>(&error))
        return;
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    Dialogs::Message message;
    message.text = reportText(messageOf(error));
    message.caption = title();
    message.buttons = Dialogs::Buttons::Ok;
    message.icon = Dialogs::Icon::Error;
    Dialogs::current().showMessage(message);
}

QString Application::reportText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString Application::startupErrorText(const QString &className, const QString &module,
                                      const void *address, const QString &message)
{
    const QString fullStop = !message.isEmpty() && !message.endsWith(QLatin1Char('.'))
        ? QStringLiteral(".")
        : QString();
    const QString at = QString::number(quintptr(address), 16)
                           .toUpper()
                           .rightJustified(int(sizeof(void *) * 2), QLatin1Char('0'));
    return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
        .arg(className, module, at, message, fullStop);
}

bool Application::mayEndSession()
{
    Form *main = Form::mainForm();
    if (!main)
        return true;
    try {
        return main->closeQuery();
    } catch (const std::exception &error) {
        // A close query that failed has not agreed: keep the session.
        showException(error);
        return false;
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // No control of the program ever shows a tooltip.
    if (event->type() == QEvent::ToolTip)
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(error);
        return false;
    }
}

bool Application::event(QEvent *event)
{
    // The quit taken from the queue, or the session going ahead with its end.
    if (event->type() == QEvent::Quit) {
        terminated = true;
        QCoreApplication::exit(0);
        return true;
    }
    return QApplication::event(event);
}

void Application::startupFailed(const std::exception &error)
{
    m_startupFailed = true;
    auto *own = dynamic_cast<const Exception *>(&error);
    Dialogs::Message message;
    message.text = startupErrorText(classNameOf(error), moduleOf(own ? own->address() : nullptr),
                                    own ? own->address() : nullptr, messageOf(error));
    message.caption = QStringLiteral("Application Error");
    message.buttons = Dialogs::Buttons::Ok;
    message.icon = Dialogs::Icon::Error;
    message.ownerless = true;
    Dialogs::current().showMessage(message);
}
