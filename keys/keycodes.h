#pragma once

#include <QtGlobal>

// Key codes are one byte: usages of the HID Keyboard/Keypad page for keys,
// 0xF0 to 0xF4 for mouse buttons, 0 for no key.
namespace KeyCode {
constexpr quint8 None = 0x00;
constexpr quint8 MouseLeft = 0xF0;
constexpr quint8 MouseRight = 0xF1;
constexpr quint8 MouseMiddle = 0xF2;
constexpr quint8 MouseButton4 = 0xF3; // named in the key list, never captured
constexpr quint8 MouseButton5 = 0xF4;
} // namespace KeyCode
