/*
 * Turns exceptions into message boxes through the current Dialogs. The default report uses the
 * exception's own message, or what() read as local 8-bit text, and skips silent aborts. The
 * start-up report adds the demangled class name, the file of the loaded module that holds the
 * raise address, and that address in hex.
 */
#include "framework/ErrorReport.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Exception.h"
#include "framework/SilentAbort.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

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
    // __cxa_demangle allocates with malloc, hence free; on a nonzero status the raw mangled name
    // is shown instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromLatin1(status == 0 ? name.get() : mangled);
}

QString moduleOf(const void *address)
{
    Dl_info info{};
    // dladdr names the loaded file that contains the address; without an address or a match, the
    // program's own file is named.
    if (address && dladdr(address, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

void ErrorReport::show(const std::exception &error)
{
    if (dynamic_cast<const SilentAbort *>(&error))
        return;
    // The mouse is released before the box opens, so the pointer can reach the box.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    Dialogs::Message message;
    message.text = text(messageOf(error));
    message.caption = Application::title();
    message.buttons = Dialogs::Buttons::Ok;
    message.icon = Dialogs::Icon::Error;
    Dialogs::current().showMessage(message);
}

QString ErrorReport::text(const QString &message)
{
    // Any last character above '.' in code order gets a full stop: "Failed" becomes "Failed.",
    // while "Done." and "Stop!" stay as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ErrorReport::showStartupError(const std::exception &error)
{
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

QString ErrorReport::startupErrorText(const QString &className, const QString &module, const void *address,
                                      const QString &message)
{
    // Unlike text(), only a missing final full stop counts here; an empty message gets none.
    const QString fullStop =
        !message.isEmpty() && !message.endsWith(QLatin1Char('.')) ? QStringLiteral(".") : QString();
    // Upper-case hex padded to two digits per pointer byte: address 0x4a10 on a 64-bit build gives
    // 0000000000004A10.
    const QString at = QString::number(quintptr(address), 16)
                           .toUpper()
                           .rightJustified(qsizetype(sizeof(void *)) * 2, QLatin1Char('0'));
    // Lines end with CR LF, the last line included.
    return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
        .arg(className, module, at, message, fullStop);
}
