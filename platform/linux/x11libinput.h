#pragma once

#include <QtGlobal>

// Sets "libinput Accel Speed" (-1..1) of every X input device of the USB
// mouse (matched by the "Device Product ID" the X server's libinput driver
// gives each device), on the display DISPLAY names. Takes effect at once
// and lasts until the X server ends. False, with the reason on the debug
// channel, when there is no display or no such device.
bool setX11LibinputAccelSpeed(quint16 vendor, quint16 product, double speed);
