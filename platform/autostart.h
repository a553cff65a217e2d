#pragma once

#include <QString>

// Whether the program starts with the user's desktop session. On Linux this
// is the autostart entry $XDG_CONFIG_HOME/autostart/q718-config.desktop
// (~/.config when XDG_CONFIG_HOME is unset); on Windows the user's Run key.
bool isAutostartEnabled();

// Writes the entry, starting program, or removes it. Returns false, with
// the reason on the debug channel, when that failed; the state is then as
// before.
bool setAutostartEnabled(bool enabled, const QString &program);
