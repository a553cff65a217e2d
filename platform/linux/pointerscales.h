#pragma once

#include <QtGlobal>

// The screen's values, in the Windows units the bridge hands over, on each
// desktop's own scale. Pure functions: every backend takes its numbers from
// here, and the tests check them as tables.

// libinput's acceleration (-1..1, 0 its default) for a Windows pointer speed
// (1..20, 10 the default): (speed - 10) / 10, so 1 gives -0.9 and 20 gives 1.
// GNOME, Cinnamon, KDE and a plain X11 session all store this scale.
double libinputAccelSpeed(uint speed);

// MATE's motion-acceleration (1..10, its mouse settings' slider): the MATE
// settings daemon maps 1..10 straight onto libinput's -1..1, so the same
// libinput value is reached: 1 + (libinput + 1) * 4.5.
double mateMotionAcceleration(uint speed);

// Xfce's per-device Acceleration (0..10, its mouse settings' slider):
// xfsettingsd maps 0..10 straight onto libinput's -1..1, so the same libinput
// value is reached: (libinput + 1) * 5, which is speed / 2.
double xfceAcceleration(uint speed);

// KDE's WheelScrollLines for the screen's wheel lines (1..100); 0 for one
// screen (1000) or anything else KDE has no setting for.
int kdeWheelScrollLines(uint lines);

// A double-click time the desktops' own settings offer (100..2000 ms); the
// screen's 200..900 ms always are.
bool isDesktopDoubleClickTime(uint milliseconds);
