#include "platform/pointersettings.h"

#include <windows.h>

namespace PointerSettings {

namespace {

// SystemParametersInfoW actions, and the flags that store the value in the
// user profile and tell every window about the change.
constexpr UINT kSetMouseSpeed = 0x71;
constexpr UINT kSetDoubleClickTime = 0x20;
constexpr UINT kSetWheelScrollLines = 0x69;
constexpr UINT kUpdateIniAndBroadcast = 0x01 | 0x02;

} // namespace

bool setPointerSpeed(uint speed)
{
    // The speed travels in the pointer-sized third argument itself.
    return SystemParametersInfoW(kSetMouseSpeed, 0,
                                 reinterpret_cast<PVOID>(static_cast<quintptr>(speed)),
                                 kUpdateIniAndBroadcast) != 0;
}

bool setDoubleClickTime(uint milliseconds)
{
    return SystemParametersInfoW(kSetDoubleClickTime, milliseconds, nullptr,
                                 kUpdateIniAndBroadcast) != 0;
}

bool setWheelScrollLines(uint lines)
{
    return SystemParametersInfoW(kSetWheelScrollLines, lines, nullptr, kUpdateIniAndBroadcast) != 0;
}

} // namespace PointerSettings
