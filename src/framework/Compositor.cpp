/*
 * Answers whether windows are composited: on Wayland always, on X11 when some client owns the
 * compositing-manager selection for the default screen.
 */
#include "framework/Compositor.h"

#include <QByteArray>
#include <QGuiApplication>

#include <X11/Xlib.h>

bool Compositor::isActive()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    // Without an X11 display, on any platform other than Wayland, no compositor is assumed.
    if (!display)
        return false;
    // A compositing manager owns this selection for the screen it composes.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
}
