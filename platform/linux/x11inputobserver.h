#pragma once

#include <QObject>

class CaptureHook;
class QSocketNotifier;
struct _XDisplay;

// Watches the whole X display for key or pointer-button events and feeds them
// to the capture procedures as a Windows low-level hook would. It selects
// XInput2 raw events on the root window of its own X connection: raw events
// reach every client that asks, so no input is grabbed, delayed or altered.
// The connection is read on the GUI thread through a socket notifier and never
// waits for the server, except for one pointer query per button event.
class X11InputObserver : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        Keyboard,
        Mouse
    };

    X11InputObserver(CaptureHook &hook, Kind kind, QObject *parent = nullptr);
    ~X11InputObserver() override;

    // Connects to the display named by DISPLAY and selects the events.
    // Returns false, with a message on the debug channel, when there is no
    // display or it lacks XInput 2.2.
    bool start();
    void stop();
    bool isRunning() const { return m_display != nullptr; }

    // Handles everything the connection has received so far.
    void processPendingEvents();

private:
    void handleKey(int xKeyCode, bool pressed);
    void handleButton(int button, bool pressed);
    void connectionLost();

    CaptureHook &m_hook;
    Kind m_kind;
    _XDisplay *m_display = nullptr;
    int m_xiOpcode = 0;
    QSocketNotifier *m_notifier = nullptr;
    bool m_leftAltDown = false;
    bool m_rightAltDown = false;
    bool m_lost = false;
};
