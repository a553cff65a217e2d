// The session's pointer settings: the backend of the desktop in use, chosen
// once at start.

#include "platform/linux/desktopchoice.h"
#include "platform/linux/desktoppointersettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDebug>

namespace {

// The session's description comes from XDG_CURRENT_DESKTOP, XDG_SESSION_TYPE and DISPLAY. The
// names on the session bus are added only when those alone give no desktop family or give only
// plain X11.
DesktopSession currentSession()
{
    DesktopSession session;
    session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    session.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    // True only when DISPLAY is set and not empty.
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    // Asked only when the variable names nothing known: a session bus may be
    // missing, and asking it costs a round trip.
    if (chooseDesktop(session) == DesktopFamily::None ||
        chooseDesktop(session) == DesktopFamily::X11) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a connected session bus, busNames stays empty and the choice rests on the
        // environment alone.
        if (bus.isConnected() && bus.interface())
            session.busNames = bus.interface()->registeredServiceNames().value();
    }
    return session;
}

// One factory per desktop family. None gives a backend that refuses every setting, named by
// desktopFamilyName.
std::unique_ptr<PointerSettings> makeFor(DesktopFamily family)
{
    switch (family) {
    case DesktopFamily::Gnome:
        return makeGnomePointerSettings();
    case DesktopFamily::KdeWayland:
        return makeKdePointerSettings(true);
    case DesktopFamily::KdeX11:
        return makeKdePointerSettings(false);
    case DesktopFamily::Xfce:
        return makeXfcePointerSettings();
    case DesktopFamily::Cinnamon:
        return makeCinnamonPointerSettings();
    case DesktopFamily::Mate:
        return makeMatePointerSettings();
    case DesktopFamily::X11:
        return makeX11PointerSettings();
    case DesktopFamily::None:
        break;
    }
    return makeNoPointerSettings(desktopFamilyName(family));
}

// The backend of a session with no known desktop. Each setter logs which setting is missing and
// returns false, and supports is false for every setting.
class NoPointerSettings final : public PointerSettings
{
public:
    explicit NoPointerSettings(const QString &desktop) : m_desktop(desktop) {}

    bool setPointerSpeed(uint) override { return refuse("the pointer speed"); }
    bool setDoubleClickTime(uint) override { return refuse("the double-click time"); }
    bool setWheelScrollLines(uint) override { return refuse("the wheel lines"); }
    QString desktop() const override { return m_desktop; }
    bool supports(Setting) const override { return false; }

private:
    bool refuse(const char *what) const
    {
        qDebug().noquote() << m_desktop << "has no setting for" << what;
        return false;
    }

    QString m_desktop;
};

} // namespace

std::unique_ptr<PointerSettings> makeNoPointerSettings(const QString &desktop)
{
    return std::make_unique<NoPointerSettings>(desktop);
}

// The function-local static is built on the first call only, so the desktop is chosen and logged
// once. C++ initializes it once even under concurrent first calls, and the reference stays valid
// until the program exits.
PointerSettings &PointerSettings::session()
{
    static const std::unique_ptr<PointerSettings> settings = [] {
        std::unique_ptr<PointerSettings> chosen = makeFor(chooseDesktop(currentSession()));
        qDebug().noquote() << "Pointer settings of" << describePointerSettings(*chosen);
        return chosen;
    }();
    return *settings;
}
