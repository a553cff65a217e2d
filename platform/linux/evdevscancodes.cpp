#include "platform/linux/evdevscancodes.h"

#include "keys/hookmessages.h"

#include <array>

namespace {

// Linux input key codes (names as in the kernel's input event codes).
constexpr int kEvdevLeftAlt = 56;
constexpr int kEvdevNumLock = 69;
constexpr int kEvdevRightAlt = 100;

struct EvdevKey
{
    quint16 evdev;
    quint8 scan;
    bool extended;
};

// Keys whose input key code differs from their scan code, and all extended
// keys. Codes 1 to 83 equal the scan code otherwise (Escape to keypad dot).
constexpr EvdevKey kKeys[] = {
    {kEvdevNumLock, 0x45, true}, // Num Lock is E0 45; plain 45 is Pause
    {54, 0x36, true},            // RIGHTSHIFT: Windows hooks flag it as extended
    {86, 0x56, false},           // 102ND
    {87, 0x57, false},           // F11
    {88, 0x58, false},           // F12
    {96, 0x1C, true},            // KPENTER
    {97, 0x1D, true},            // RIGHTCTRL
    {98, 0x35, true},            // KPSLASH
    {99, 0x37, true},            // SYSRQ (Print Screen)
    {kEvdevRightAlt, 0x38, true},
    {102, 0x47, true},  // HOME
    {103, 0x48, true},  // UP
    {104, 0x49, true},  // PAGEUP
    {105, 0x4B, true},  // LEFT
    {106, 0x4D, true},  // RIGHT
    {107, 0x4F, true},  // END
    {108, 0x50, true},  // DOWN
    {109, 0x51, true},  // PAGEDOWN
    {110, 0x52, true},  // INSERT
    {111, 0x53, true},  // DELETE
    {119, 0x45, false}, // PAUSE
    {125, 0x5B, true},  // LEFTMETA
    {126, 0x5C, true},  // RIGHTMETA
    {127, 0x5D, true},  // COMPOSE (menu key)
    {193, 0x6E, false}, // F23
};

std::array<HookScanCode, 256> buildTable()
{
    std::array<HookScanCode, 256> t{};
    for (int code = 1; code <= 0x53; ++code)
        t[code] = HookScanCode{quint8(code), false};
    for (const EvdevKey &k : kKeys)
        t[k.evdev] = HookScanCode{k.scan, k.extended};
    return t;
}

} // namespace

HookScanCode hookScanCodeFromEvdev(int evdevCode)
{
    static const std::array<HookScanCode, 256> table = buildTable();
    if (evdevCode < 0 || evdevCode >= int(table.size()))
        return {};
    return table[evdevCode];
}

HookKeyEvent hookKeyEvent(HookScanCode key, bool pressed, bool altDown)
{
    HookKeyEvent e;
    // Windows sends the "system" key messages while Alt is held.
    if (pressed)
        e.message = altDown ? HookMsg::SysKeyDown : HookMsg::KeyDown;
    else
        e.message = altDown ? HookMsg::SysKeyUp : HookMsg::KeyUp;
    e.scanCode = key.code;
    if (key.extended)
        e.flags |= HookMsg::FlagExtended;
    if (altDown)
        e.flags |= HookMsg::FlagAltDown;
    if (!pressed)
        e.flags |= HookMsg::FlagUp;
    return e;
}

bool isEvdevAltKey(int evdevCode)
{
    return evdevCode == kEvdevLeftAlt || evdevCode == kEvdevRightAlt;
}

quint32 hookMouseMessageFromXButton(int button, bool pressed)
{
    switch (button) {
    case 1:
        return pressed ? HookMsg::LButtonDown : HookMsg::LButtonUp;
    case 2:
        return pressed ? HookMsg::MButtonDown : HookMsg::MButtonUp;
    case 3:
        return pressed ? HookMsg::RButtonDown : HookMsg::RButtonUp;
    case 4:
    case 5:
        return pressed ? HookMsg::MouseWheel : 0;
    case 6:
    case 7:
        return pressed ? HookMsg::MouseHWheel : 0;
    case 8:
    case 9:
        return pressed ? HookMsg::XButtonDown : HookMsg::XButtonUp;
    default:
        return 0;
    }
}
