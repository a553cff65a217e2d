#pragma once

#include <QString>
#include <QStringList>

// The desktop families with pointer settings of their own.
enum class DesktopFamily
{
    Gnome,
    KdeWayland,
    KdeX11,
    Xfce,
    Cinnamon,
    Mate,
    X11,  // any other X11 session
    None, // nothing this program can set
};

// What the session says about itself.
struct DesktopSession
{
    QString currentDesktop;  // XDG_CURRENT_DESKTOP, a colon-separated list
    QString sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty" or empty
    bool x11Display = false; // DISPLAY is set
    QStringList busNames;    // names owned on the session bus now
};

// The desktop whose settings to write: the first family XDG_CURRENT_DESKTOP
// names ("ubuntu:GNOME" is GNOME), else the desktop whose shell owns its name
// on the session bus (a session started without the variable), else a plain
// X11 session when there is an X display, else none. Pure, for the tests.
DesktopFamily chooseDesktop(const DesktopSession &session);

// The family as the user knows it ("KDE Plasma, Wayland").
QString desktopFamilyName(DesktopFamily family);
