// The pointer settings of MATE: its GSettings mouse schema, which its
// settings daemon applies to every mouse at once and keeps across sessions.

#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/pointerscales.h"

std::unique_ptr<PointerSettings> makeMatePointerSettings()
{
    static constexpr GSettingsMouse::Schema kSchema{"MATE", "org.mate.peripherals-mouse",
                                                    "motion-acceleration", &mateMotionAcceleration,
                                                    "double-click"};
    return std::make_unique<GSettingsMouse>(kSchema);
}
