#pragma once

#include <QString>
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
    enum Setting
    {
        PointerSpeed,
        DoubleClickTime,
        WheelScrollLines
    };

    virtual ~PointerSettings() = default;

    virtual bool setPointerSpeed(uint speed) = 0;
    virtual bool setDoubleClickTime(uint milliseconds) = 0;
    virtual bool setWheelScrollLines(uint lines) = 0;

    // The desktop the settings go to, as the user knows it ("KDE Plasma,
    // Wayland"), for the status and the debug channel.
    virtual QString desktop() const = 0;

    // Whether the desktop has the setting at all. The screen shows a setting
    // it has not as disabled; one it has may still fail when written.
    virtual bool supports(Setting setting) const = 0;

    // The mouse whose own input device gets the pointer speed, on desktops
    // that keep it per device (KDE, Xfce, a plain X11 session); the others
    // ignore it. Given by USB vendor and product once the mouse is connected.
    virtual void setMouse(quint16 vendor, quint16 product)
    {
        Q_UNUSED(vendor);
        Q_UNUSED(product);
    }

    // The settings of the session the program runs in, chosen once from the
    // desktop in use. Windows: SystemParametersInfoW. One object for the
    // process.
    static PointerSettings &session();
};

// "desktop: pointer speed yes, double-click time yes, wheel lines no": what
// the settings can do, in one line for the status and the debug channel.
QString describePointerSettings(const PointerSettings &settings);
