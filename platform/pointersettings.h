#pragma once

#include <QtGlobal>

// System-wide pointer settings of the user's session (not the mouse's own
// memory). Values are given in the Windows units: pointer speed 1..20 (10 is
// the default), double-click time in milliseconds, wheel lines per notch
// (1000 meaning one screen). Each function applies the value at once and keeps
// it in the user's stored settings, and returns false when the platform has no
// such setting or refused the value; the reason goes to the debug channel.
//
// The bridge is handed one of these (the session's by default), so that tests
// can hand it a recorder instead of changing a desktop.
class PointerSettings
{
public:
    virtual ~PointerSettings() = default;

    virtual bool setPointerSpeed(uint speed) = 0;
    virtual bool setDoubleClickTime(uint milliseconds) = 0;
    virtual bool setWheelScrollLines(uint lines) = 0;

    // The settings of the session the program runs in. Linux: GSettings
    // schema org.gnome.desktop.peripherals.mouse (GNOME has no wheel-lines
    // setting). Windows: SystemParametersInfoW. One object for the process.
    static PointerSettings &session();
};
