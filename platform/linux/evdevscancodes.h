#pragma once

#include <QtGlobal>

// The scan code a Windows low-level keyboard hook reports for a key, and
// whether it flags the key as extended (E0 prefix).
struct HookScanCode
{
    quint8 code = 0; // 0: no scan code known for this key
    bool extended = false;
};

// Scan code of a Linux input key code (the X key code minus 8). Keys the
// capture has no use for give code 0.
HookScanCode hookScanCodeFromEvdev(int evdevCode);

// The (message, scan code, flags) a Windows keyboard hook delivers for a key
// press or release, given whether an Alt key is down at that moment
// (including the Alt key of this very event when it is a press).
struct HookKeyEvent
{
    quint32 message = 0;
    quint32 scanCode = 0;
    quint32 flags = 0;
};
HookKeyEvent hookKeyEvent(HookScanCode key, bool pressed, bool altDown);

// True for the two Alt keys (their Linux input key codes).
bool isEvdevAltKey(int evdevCode);

// The mouse message a Windows mouse hook delivers for an X pointer button
// (1 left, 2 middle, 3 right, 4 to 7 wheel, 8 and 9 the side buttons). 0 for
// buttons without one and for wheel releases, which Windows does not have.
quint32 hookMouseMessageFromXButton(int button, bool pressed);
