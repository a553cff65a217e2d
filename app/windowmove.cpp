#include "app/windowmove.h"

bool prefersSystemMove(const QString &platformName)
{
    // "wayland", and the variants a user may pick with QT_QPA_PLATFORM
    // ("wayland-egl", "wayland-brcm", ...).
    return platformName.startsWith(QLatin1String("wayland"));
}
