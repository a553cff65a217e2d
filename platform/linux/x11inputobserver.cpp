#include "platform/linux/x11inputobserver.h"

#include "keys/capturehook.h"
#include "keys/hookmessages.h"
#include "platform/linux/evdevscancodes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

// Xlib defines macros (Bool, Status, None, KeyPress...) that clash with Qt
// names, so it comes after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

// X key codes are the Linux input key codes plus 8.
constexpr int kXKeyCodeOffset = 8;
constexpr int kEvdevLeftAlt = 56;

// Xlib ends the process when a connection breaks: first through the global
// I/O error handler, then through the connection's exit handler. For the
// capture's own connections both return instead, so that losing the X server
// only ends the capture; other connections keep the handler they had.
QList<Display *> g_ownDisplays;
XIOErrorHandler g_previousIOErrorHandler = nullptr;

int onIOError(Display *display)
{
    if (g_ownDisplays.contains(display) || !g_previousIOErrorHandler)
        return 0;
    return g_previousIOErrorHandler(display);
}

void onConnectionBroken(Display *, void *flag)
{
    *static_cast<bool *>(flag) = true;
}

void adoptDisplay(Display *display, bool *lostFlag)
{
    if (g_ownDisplays.isEmpty()) {
        XIOErrorHandler previous = XSetIOErrorHandler(onIOError);
        if (previous != onIOError)
            g_previousIOErrorHandler = previous;
    }
    g_ownDisplays.append(display);
    XSetIOErrorExitHandler(display, onConnectionBroken, lostFlag);
}

} // namespace

X11InputObserver::X11InputObserver(CaptureHook &hook, Kind kind, QObject *parent)
    : QObject(parent), m_hook(hook), m_kind(kind)
{
}

X11InputObserver::~X11InputObserver()
{
    stop();
}

bool X11InputObserver::start()
{
    stop();
    const char *what = m_kind == Keyboard ? "keyboard" : "mouse";
    if (!QCoreApplication::instance()) {
        qDebug() << "Key capture: no application object, no" << what << "capture";
        return false;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        qDebug() << "Key capture: no X display, running without" << what << "capture";
        return false;
    }
    int event = 0, error = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &m_xiOpcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || major < 2 ||
        (major == 2 && minor < 2)) {
        qDebug() << "Key capture: the X display lacks XInput 2.2, running without" << what
                 << "capture";
        XCloseDisplay(display);
        return false;
    }
    m_lost = false;
    adoptDisplay(display, &m_lost);

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (m_kind == Keyboard) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
    } else {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    // Master devices only: every physical event then arrives once, whichever
    // keyboard or mouse it came from.
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);

    m_display = display;
    m_leftAltDown = m_rightAltDown = false;
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11InputObserver::processPendingEvents);
    // Events that came in with the replies above are already in Xlib's queue,
    // where the socket notifier cannot see them.
    QTimer::singleShot(0, this, &X11InputObserver::processPendingEvents);
    return true;
}

void X11InputObserver::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_display) {
        XCloseDisplay(m_display);
        g_ownDisplays.removeOne(m_display);
        m_display = nullptr;
    }
}

void X11InputObserver::processPendingEvents()
{
    Display *display = m_display;
    // XPending reads what the socket holds without waiting; XNextEvent then
    // only takes events already queued.
    while (display && !m_lost && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie *cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_xiOpcode ||
            !XGetEventData(display, cookie))
            continue;
        const auto *raw = static_cast<const XIRawEvent *>(cookie->data);
        switch (cookie->evtype) {
        case XI_RawKeyPress:
            handleKey(raw->detail, true);
            break;
        case XI_RawKeyRelease:
            handleKey(raw->detail, false);
            break;
        case XI_RawButtonPress:
            handleButton(raw->detail, true);
            break;
        case XI_RawButtonRelease:
            handleButton(raw->detail, false);
            break;
        default:
            break;
        }
        XFreeEventData(display, cookie);
        display = m_display; // a callback may have stopped the observer
    }
    if (m_lost)
        connectionLost();
}

void X11InputObserver::connectionLost()
{
    qDebug() << "Key capture: lost the X display," << (m_kind == Keyboard ? "keyboard" : "mouse")
             << "capture ended";
    delete m_notifier;
    m_notifier = nullptr;
    // The connection is dead and closing it would only raise the error again;
    // its little memory is left behind on purpose.
    m_display = nullptr;
}

void X11InputObserver::handleKey(int xKeyCode, bool pressed)
{
    const int evdev = xKeyCode - kXKeyCodeOffset;
    if (isEvdevAltKey(evdev)) {
        // Windows flags every key event while an Alt key is down.
        (evdev == kEvdevLeftAlt ? m_leftAltDown : m_rightAltDown) = pressed;
    }
    const HookScanCode key = hookScanCodeFromEvdev(evdev);
    if (key.code == 0)
        return;
    const HookKeyEvent e = hookKeyEvent(key, pressed, m_leftAltDown || m_rightAltDown);
    m_hook.keyboardProc(HookMsg::Action, e.message, e.scanCode, e.flags);
}

void X11InputObserver::handleButton(int button, bool pressed)
{
    const quint32 message = hookMouseMessageFromXButton(button, pressed);
    if (message == 0)
        return;
    // Raw events carry no position; the pointer has not moved since the
    // button event as far as the server is concerned.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int state = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &winX,
                  &winY, &state);
    if (m_lost)
        return;
    m_hook.mouseProc(HookMsg::Action, message, rootX, rootY);
}
