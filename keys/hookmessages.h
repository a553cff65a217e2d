#pragma once

#include <QtGlobal>

// The values a Windows low-level hook delivers. The capture procedures are
// written against these numbers on every platform: the Windows hooks hand them
// over unchanged and the X11 observer produces the same values, so the
// translation to key codes is one piece of code everywhere.
namespace HookMsg {

// Hook code of an event the procedure must look at.
constexpr int Action = 0;

// Keyboard messages.
constexpr quint32 KeyDown = 0x0100;
constexpr quint32 KeyUp = 0x0101;
constexpr quint32 SysKeyDown = 0x0104; // key pressed while Alt is held
constexpr quint32 SysKeyUp = 0x0105;

// Keyboard event flags.
constexpr quint32 FlagExtended = 0x01; // the key sends the E0 prefix
constexpr quint32 FlagAltDown = 0x20;
constexpr quint32 FlagUp = 0x80;

// Mouse messages.
constexpr quint32 MouseMove = 0x0200;
constexpr quint32 LButtonDown = 0x0201;
constexpr quint32 LButtonUp = 0x0202;
constexpr quint32 LButtonDblClk = 0x0203;
constexpr quint32 RButtonDown = 0x0204;
constexpr quint32 RButtonUp = 0x0205;
constexpr quint32 RButtonDblClk = 0x0206;
constexpr quint32 MButtonDown = 0x0207;
constexpr quint32 MButtonUp = 0x0208;
constexpr quint32 MouseWheel = 0x020A;
constexpr quint32 XButtonDown = 0x020B; // fourth and fifth button
constexpr quint32 XButtonUp = 0x020C;
constexpr quint32 MouseHWheel = 0x020E;

} // namespace HookMsg
