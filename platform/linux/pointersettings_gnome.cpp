// The pointer settings of GNOME: its GSettings mouse schema, which its
// settings daemon applies to every mouse at once and keeps across sessions.

#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/pointerscales.h"

std::unique_ptr<PointerSettings> makeGnomePointerSettings()
{
    static constexpr GSettingsMouse::Schema kSchema{"GNOME", "org.gnome.desktop.peripherals.mouse",
                                                    "speed", &libinputAccelSpeed, "double-click"};
    return std::make_unique<GSettingsMouse>(kSchema);
}
