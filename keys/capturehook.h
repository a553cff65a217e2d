#pragma once

#include "keys/keytables.h"

#include <QtGlobal>

#include <array>

// System-wide key and mouse-button capture for button assignment and macro
// recording. It observes only: every event goes on to the rest of the desktop
// unchanged.
//
// The two procedures take exactly what a Windows low-level hook delivers (hook
// code, message, scan code and flags for keys; message and screen position for
// the mouse, with the values of keys/hookmessages.h). The platform layer feeds
// them (platform/capturesource.h: on Windows the low-level hooks, on Linux an
// XInput2 observer of the X display); this object knows nothing of where the
// events come from, and main() connects the two. Everything runs on the GUI
// thread.
class CaptureHook
{
public:
    // Called once per change of a key's state, with its HID usage.
    using KeyboardCallback = void (*)(int usbCode, bool pressed, void *context);
    // Called for left, right and middle button presses and releases (button
    // codes 0xF0, 0xF1, 0xF2) with the pointer's screen position. A position
    // left of or above the primary screen is negative and arrives here as its
    // 32-bit two's complement, which is how the interface receives it.
    using MouseCallback = void (*)(int button, bool pressed, quint32 x, quint32 y, void *context);

    CaptureHook() = default;
    CaptureHook(const CaptureHook &) = delete;
    CaptureHook &operator=(const CaptureHook &) = delete;

    // Stores the layout flag (see buildKeyTables) and builds the key tables.
    void initialise(bool layoutFlag);

    // A later call replaces the earlier callback; a null callback stops the
    // calls (the key state array is still kept up to date).
    void setKeyboardCallback(KeyboardCallback callback, void *context);
    void setMouseCallback(MouseCallback callback, void *context);

    // Keyboard procedure. Turns one hook event into at most one callback.
    // Returns true when the event changed a key's state (the callback, if
    // any, was called). The caller passes the event on in every case.
    bool keyboardProc(int hookCode, quint32 message, quint32 scanCode, quint32 flags);
    // Mouse procedure. Returns true for a left, right or middle button press
    // or release (the callback, if any, was called). Double clicks, the
    // wheel, movement and the fourth and fifth buttons are not reported.
    bool mouseProc(int hookCode, quint32 message, qint32 x, qint32 y);

    bool layoutFlag() const { return m_layoutFlag; }
    const KeyTables &tables() const { return m_tables; }
    // Last reported state of a HID usage: 1 pressed, 0 released.
    quint8 keyState(int usbCode) const
    {
        return usbCode >= 0 && usbCode <= 0xFF ? m_keyState[usbCode] : 0;
    }

private:
    bool m_layoutFlag = false;
    KeyTables m_tables;
    std::array<quint8, 256> m_keyState{};

    KeyboardCallback m_keyboardCallback = nullptr;
    void *m_keyboardContext = nullptr;
    MouseCallback m_mouseCallback = nullptr;
    void *m_mouseContext = nullptr;
};
