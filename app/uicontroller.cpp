#include "app/uicontroller.h"

#include "app/windowmove.h"

#include "bridge/myqquickview.h"
#include "device/hidthread.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {
// Relative path on purpose: the engine resolves it to the compiled-in
// resource, and the interface's own relative URLs resolve against it.
QUrl &currentInterfaceSource()
{
    static QUrl source(QStringLiteral("qrc:modules/qml/main.qml"));
    return source;
}
} // namespace

QUrl Ui_Controller::interfaceSource()
{
    return currentInterfaceSource();
}

void Ui_Controller::setInterfaceSource(const QUrl &source)
{
    currentInterfaceSource() = source;
}

Ui_Controller::Ui_Controller(QObject *parent) : QObject(parent)
{
    if (prefersSystemMove(QGuiApplication::platformName()))
        systemMove = [](QWindow *w) { return w->startSystemMove(); };
}

void Ui_Controller::setupWindow(QWidget *w, Hid_Thread *device)
{
    if (!w)
        return;
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("Widget"));
    window = w;

    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    w->setWindowOpacity(1.0);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setStyleSheet(QStringLiteral("background:transparent;"));

    view = new myQQuickView(w);
    view->setObjectName(QStringLiteral("ui_View"));
    // The interface may use the context properties only in functions that
    // run after loading (initUI, run), so loading first is safe.
    view->setSource(interfaceSource());

    QQmlContext *context = view->rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), view);
    context->setContextProperty(QStringLiteral("hid"), device);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);

    w->resize(view->size());
    w->setWindowTitle(view->getGlobalData(QStringLiteral("common/name")).toString());
}

void Ui_Controller::onMinimize()
{
    if (window)
        window->showMinimized();
}

void Ui_Controller::onClose()
{
    // Hiding, not quitting: the program stays in the tray.
    if (window)
        window->setVisible(false);
}

void Ui_Controller::onDragPressed()
{
    dragPressed = true;
    systemMoving = false;
}

bool Ui_Controller::dragTakenOver()
{
    // Asked while the button that started the drag is still down: the
    // compositor ties the move to that press. Where it refuses (no such
    // move there) the program moves the window itself.
    if (dragPressed) {
        dragPressed = false;
        QWindow *handle = window ? window->windowHandle() : nullptr;
        systemMoving = handle && systemMove && systemMove(handle);
    }
    return systemMoving;
}

void Ui_Controller::onXChanged(int dx)
{
    if (window && dx != 0 && !dragTakenOver())
        window->move(window->x() + dx, window->y());
}

void Ui_Controller::onYChanged(int dy)
{
    if (window && dy != 0 && !dragTakenOver())
        window->move(window->x(), window->y() + dy);
}

void Ui_Controller::setBusy(int busyTime)
{
    if (window && view)
        view->setBusy(busyTime);
}

void Ui_Controller::setBusy()
{
    setBusy(0);
}
