/*
 * Picks the desktop family whose pointer settings to write, using only what the session reports.
 * It checks names in XDG_CURRENT_DESKTOP in their listed order, then shell names owned on the
 * session bus, then falls back to a plain X11 session. KDE is the one family split by session
 * type, because its pointer settings live elsewhere on Wayland. The choice does no I/O, and it
 * also gives each family its user-facing name.
 */
#include "platform/linux/desktopchoice.h"

namespace {

struct KnownDesktop
{
    const char *name; // as XDG_CURRENT_DESKTOP spells it, lower case
    DesktopFamily family;
};

// Desktops built on GNOME's settings daemon (Unity, Budgie, Pantheon) keep
// GNOME's mouse schema.
constexpr KnownDesktop kDesktopNames[] = {
    {"gnome", DesktopFamily::Gnome},         {"unity", DesktopFamily::Gnome},
    {"budgie", DesktopFamily::Gnome},        {"pantheon", DesktopFamily::Gnome},
    {"kde", DesktopFamily::KdeX11},          {"xfce", DesktopFamily::Xfce},
    {"x-cinnamon", DesktopFamily::Cinnamon}, {"cinnamon", DesktopFamily::Cinnamon},
    {"mate", DesktopFamily::Mate},
};

// The names each desktop's shell owns on the session bus while it runs.
constexpr KnownDesktop kBusNames[] = {
    {"org.kde.KWin", DesktopFamily::KdeX11},
    {"org.gnome.Shell", DesktopFamily::Gnome},
    {"org.Cinnamon", DesktopFamily::Cinnamon},
    {"org.mate.SessionManager", DesktopFamily::Mate},
    {"org.xfce.SessionManager", DesktopFamily::Xfce},
};

DesktopFamily known(const DesktopSession &session)
{
    // Each segment is trimmed and compared case-insensitively against every table name. For
    // "ubuntu:GNOME", "ubuntu" matches nothing and "GNOME" gives Gnome; empty segments such as
    // those from "a::b" are skipped.
    for (const QString &entry :
         session.currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const KnownDesktop &d : kDesktopNames) {
            if (entry.trimmed().compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
                return d.family;
        }
    }
    // Bus names must match exactly and are tried in table order, so a session owning both
    // org.kde.KWin and org.gnome.Shell is taken as KDE.
    for (const KnownDesktop &d : kBusNames) {
        if (session.busNames.contains(QLatin1String(d.name)))
            return d.family;
    }
    return DesktopFamily::None;
}

} // namespace

DesktopFamily chooseDesktop(const DesktopSession &session)
{
    // Any session type other than "wayland", including empty or "tty", counts as not Wayland.
    const bool wayland =
        session.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    const DesktopFamily family = known(session);
    // KDE keeps the pointer speed per device in a different place under each.
    if (family == DesktopFamily::KdeX11)
        return wayland ? DesktopFamily::KdeWayland : DesktopFamily::KdeX11;
    if (family != DesktopFamily::None)
        return family;
    // A Wayland session with no known desktop gives None even when DISPLAY is set.
    if (!wayland && session.x11Display)
        return DesktopFamily::X11;
    return DesktopFamily::None;
}

QString desktopFamilyName(DesktopFamily family)
{
    switch (family) {
    case DesktopFamily::Gnome:
        return QStringLiteral("GNOME");
    case DesktopFamily::KdeWayland:
        return QStringLiteral("KDE Plasma, Wayland");
    case DesktopFamily::KdeX11:
        return QStringLiteral("KDE Plasma, X11");
    case DesktopFamily::Xfce:
        return QStringLiteral("Xfce");
    case DesktopFamily::Cinnamon:
        return QStringLiteral("Cinnamon");
    case DesktopFamily::Mate:
        return QStringLiteral("MATE");
    case DesktopFamily::X11:
        return QStringLiteral("X11 session");
    case DesktopFamily::None:
        break;
    }
    // None, and any value outside the listed cases, falls through to this text.
    return QStringLiteral("no known desktop");
}
