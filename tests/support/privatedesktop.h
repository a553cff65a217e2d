#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// The desktop settings a run of a test or a benchmark may change: GSettings'
// keyfile backend in a folder of this run, and GNOME's settings chosen
// whatever desktop runs it, so that a profile change or a system setting
// never reaches the pointer settings of the desktop of whoever runs it. Create it first thing in
// main(), before Qt or GLib read the environment; the folder goes with the object.
class PrivateDesktopSettings
{
public:
    PrivateDesktopSettings()
    {
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    }

    QString configHome() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};
