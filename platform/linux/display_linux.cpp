/*
 * Returns the message shown when the chosen Qt platform needs a display and the environment names
 * none, or an empty string when a display variable is set or the platform needs no desktop.
 */
#include "platform/display.h"

QString missingDisplayMessage(const QProcessEnvironment &env)
{
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    // An empty QT_QPA_PLATFORM counts as both X11 and Wayland, so either display variable is
    // enough.
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    const bool wayland = platform.isEmpty() || platform.startsWith(QLatin1String("wayland"));
    // Any other platform (offscreen, vnc, eglfs, ...) needs no desktop.
    if (!x11 && !wayland)
        return {};
    if (x11 && !env.value(QStringLiteral("DISPLAY")).isEmpty())
        return {};
    if (wayland && !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return {};
    return QStringLiteral("q718-config needs a graphical desktop, and no display was found "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set). To try it without "
                          "one: xvfb-run -a q718-config --demo");
}
