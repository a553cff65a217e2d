#pragma once

#include <QString>
#include <Qt>

// The Linux input key code (as in linux/input-event-codes.h) of a key event
// that reached one of the program's own windows; 0 when it is not known.
//
// On X11 (xcb) and Wayland, Qt passes the XKB key code as the native scan
// code, and XKB key codes are the input key codes plus 8: the physical key,
// whatever the layout, exactly what the X11 capture observer reports. Events
// without one (other platforms, events made by the toolkit or by tests) are
// placed by their Qt key on the US layout, the keypad ones by the keypad
// modifier; a key that exists twice (Shift, Ctrl, Enter) counts as the left
// or main one.
int evdevCodeOfKeyEvent(const QString &platformName, quint32 nativeScanCode, int qtKey,
                        Qt::KeyboardModifiers modifiers);

// The X pointer button number (1 left, 2 middle, 3 right, 8 back, 9 forward)
// of a Qt mouse button; 0 for the others.
int xButtonOfMouseButton(Qt::MouseButton button);
