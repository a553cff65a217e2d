#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A D-Bus session bus of the test's own: dbus-daemon started with the
// system's session configuration (so services such as xfconfd are started
// on demand, with the test's environment) and made the bus of this process
// through DBUS_SESSION_BUS_ADDRESS. Create it in main() after the private
// configuration folder and before Qt D-Bus is first used; the daemon ends
// with the object, and the services it started leave with their bus.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        m_daemon.start();
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = m_daemon.readLine().trimmed();
        if (!m_address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    }

    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
    }

    bool isValid() const { return !m_address.isEmpty(); }
    QByteArray address() const { return m_address; }

private:
    QProcess m_daemon;
    QByteArray m_address;
};
