#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class CaptureHook;
class CaptureSource;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// Key and button capture from the program's own window, for where the X11
// observer cannot see the keys: with no X display (Wayland without XWayland),
// or when the window is a Wayland one (XWayland only sees what X11 clients
// receive). The key and button events the window receives while it has the
// keyboard and the pointer go to the capture procedures exactly as the X11
// observer sends them (same scan codes and messages), so the interface gets
// them through the same callbacks; they go on to the window unchanged.
//
// Where the X11 observer runs for an X11 window it stays the only source, and
// this one delivers nothing. Should both see a key (a compositor that lets X11
// clients read what is typed elsewhere), the capture reports only changes of a
// key's state, so the key still arrives once.
class WindowCapture : public QObject
{
    Q_OBJECT

public:
    // Watches what Qt delivers to window's top-level QWindow (the platform
    // side, before any widget or QML item), whichever QWindow it has then,
    // and feeds hook with it while observer does not run. Both must outlive
    // this object.
    WindowCapture(CaptureHook &hook, const CaptureSource &observer, QWidget *window,
                  QObject *parent = nullptr);
    ~WindowCapture() override;

    // True when the window's events are delivered to the capture now.
    bool isActive() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void key(const QKeyEvent *event);
    void button(const QMouseEvent *event);
    void feedKey(int evdev, bool pressed);
    // The window lost the keyboard: keys it saw go down will not be seen
    // going up, so they are released now rather than staying down forever.
    void releaseHeldKeys();

    CaptureHook &m_hook;
    const CaptureSource &m_observer;
    QPointer<QWidget> m_window;
    QString m_platform;
    QSet<int> m_held; // input key codes pressed as far as this capture knows
    bool m_leftAltDown = false;
    bool m_rightAltDown = false;
};

// Whether the window's own events have to stand in for the X11 observer:
// when it is not running, or when the program's window is a Wayland one.
bool windowCaptureNeeded(bool observerRunning, const QString &platformName);
