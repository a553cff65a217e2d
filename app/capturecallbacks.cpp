/*
 * Passes each captured key or mouse button to the main window's view, after turning the untyped
 * context back into a Widget.
 */
#include "app/capturecallbacks.h"

#include "app/widget.h"
#include "bridge/myqquickview.h"

#include <QDebug>

namespace {

myQQuickView *viewOf(void *window)
{
    myQQuickView *view = window ? static_cast<Widget *>(window)->view() : nullptr;
    // Function-local and shared by both callbacks: the message about a missing view appears once
    // per process.
    static bool told = false;
    if (!view && !told) {
        qDebug() << "Key capture: no interface to hand the keys to, they are dropped";
        told = true;
    }
    return view;
}

} // namespace

void forwardCapturedKey(int usbCode, bool pressed, void *window)
{
    if (myQQuickView *view = viewOf(window))
        view->detectKeyboard(pressed, usbCode);
}

void forwardCapturedMouse(int button, bool pressed, quint32 x, quint32 y, void *window)
{
    if (myQQuickView *view = viewOf(window))
        view->detectMouse(pressed, uint(button), x, y);
}
