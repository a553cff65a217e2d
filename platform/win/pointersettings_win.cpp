#include "platform/pointersettings.h"

#include <windows.h>

namespace {

// SystemParametersInfoW actions, and the flags that store the value in the
// user profile and tell every window about the change.
constexpr UINT kSetMouseSpeed = 0x71;
constexpr UINT kSetDoubleClickTime = 0x20;
constexpr UINT kSetWheelScrollLines = 0x69;
constexpr UINT kUpdateIniAndBroadcast = 0x01 | 0x02;

class WindowsPointerSettings final : public PointerSettings
{
public:
    bool setPointerSpeed(uint speed) override;
    bool setDoubleClickTime(uint milliseconds) override;
    bool setWheelScrollLines(uint lines) override;
    QString desktop() const override { return QStringLiteral("Windows"); }
    bool supports(Setting) const override { return true; }
};

} // namespace

PointerSettings &PointerSettings::session()
{
    static WindowsPointerSettings settings;
    return settings;
}

bool WindowsPointerSettings::setPointerSpeed(uint speed)
{
    // The speed travels in the pointer-sized third argument itself.
    return SystemParametersInfoW(kSetMouseSpeed, 0,
                                 reinterpret_cast<PVOID>(static_cast<quintptr>(speed)),
                                 kUpdateIniAndBroadcast) != 0;
}

bool WindowsPointerSettings::setDoubleClickTime(uint milliseconds)
{
    return SystemParametersInfoW(kSetDoubleClickTime, milliseconds, nullptr,
                                 kUpdateIniAndBroadcast) != 0;
}

bool WindowsPointerSettings::setWheelScrollLines(uint lines)
{
    return SystemParametersInfoW(kSetWheelScrollLines, lines, nullptr, kUpdateIniAndBroadcast) != 0;
}
