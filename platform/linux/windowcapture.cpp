#include "platform/linux/windowcapture.h"

#include "keys/capturehook.h"
#include "keys/hookmessages.h"
#include "platform/capturesource.h"
#include "platform/linux/evdevscancodes.h"
#include "platform/linux/keyeventcodes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <linux/input-event-codes.h>

bool windowCaptureNeeded(bool observerRunning, const QString &platformName)
{
    return !observerRunning || platformName.startsWith(QLatin1String("wayland"));
}

WindowCapture::WindowCapture(CaptureHook &hook, const CaptureSource &observer, QWidget *window,
                             QObject *parent)
    : QObject(parent), m_hook(hook), m_observer(observer), m_window(window),
      m_platform(QGuiApplication::platformName())
{
    // An application-wide filter, so that a QWindow the widget gets later
    // (it makes a new one when its native window is recreated) is watched
    // too; each event is compared with the widget's current one.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (isActive())
        qDebug() << "Key capture: keys and buttons come from the program's window while it has "
                    "the focus";
}

WindowCapture::~WindowCapture()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool WindowCapture::isActive() const
{
    return windowCaptureNeeded(m_observer.hooksInstalled(), m_platform);
}

bool WindowCapture::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        break;
    default:
        return false;
    }
    // The widget's own QWindow gets each event from the platform once; the
    // widgets, the view and its Qt Quick window get it after that, and are
    // not looked at.
    if (!watched->isWindowType() || !m_window || watched != m_window->windowHandle())
        return false;
    if (!isActive()) {
        m_held.clear();
        m_leftAltDown = m_rightAltDown = false;
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        key(static_cast<const QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        button(static_cast<const QMouseEvent *>(event));
        break;
    default:
        releaseHeldKeys();
        break;
    }
    return false;
}

void WindowCapture::key(const QKeyEvent *event)
{
    // A held key repeats as release and press pairs; the key itself stays
    // down, and the X11 observer does not see repeats either.
    if (event->isAutoRepeat())
        return;
    const int evdev =
        evdevCodeOfKeyEvent(m_platform, event->nativeScanCode(), event->key(), event->modifiers());
    if (evdev != 0)
        feedKey(evdev, event->type() == QEvent::KeyPress);
}

void WindowCapture::feedKey(int evdev, bool pressed)
{
    if (isEvdevAltKey(evdev)) {
        // Windows flags every key event while an Alt key is down.
        (evdev == KEY_LEFTALT ? m_leftAltDown : m_rightAltDown) = pressed;
    }
    if (pressed)
        m_held.insert(evdev);
    else
        m_held.remove(evdev);
    const HookScanCode key = hookScanCodeFromEvdev(evdev);
    if (key.code == 0)
        return;
    const HookKeyEvent e = hookKeyEvent(key, pressed, m_leftAltDown || m_rightAltDown);
    m_hook.keyboardProc(HookMsg::Action, e.message, e.scanCode, e.flags);
}

void WindowCapture::releaseHeldKeys()
{
    const QSet<int> held = m_held;
    for (int evdev : held)
        feedKey(evdev, false);
}

void WindowCapture::button(const QMouseEvent *event)
{
    const quint32 message = hookMouseMessageFromXButton(xButtonOfMouseButton(event->button()),
                                                        event->type() == QEvent::MouseButtonPress);
    if (message == 0)
        return;
    // The position on the screen as far as the window knows it (on Wayland a
    // client does not learn where its window is).
    const QPoint at = event->globalPosition().toPoint();
    m_hook.mouseProc(HookMsg::Action, message, at.x(), at.y());
}
