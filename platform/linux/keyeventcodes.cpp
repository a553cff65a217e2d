/*
 * Turns events that reach the program's windows into Linux input key codes and X button numbers.
 * evdevCodeOfKeyEvent trusts the native scan code only on xcb and Wayland, where it subtracts the
 * XKB offset. Otherwise it looks the Qt key up in two tables of KeyPlace pairs: the keypad table
 * when the keypad modifier is set, then the main table. Several Qt keys may name the same code, as
 * the shifted symbols share their key. xButtonOfMouseButton is a fixed switch.
 */
#include "platform/linux/keyeventcodes.h"

#include <linux/input-event-codes.h>

namespace {

// XKB key codes are the input key codes plus this.
constexpr quint32 kXkbOffset = 8;

// Many Qt keys can share one evdev code, so the mapping runs only from Qt key to code, never back.
struct KeyPlace
{
    int qtKey;
    int evdev;
};

// Keys off the keypad, with the shifted symbols of the US layout on the key
// that types them.
constexpr KeyPlace kMainKeys[] = {
    {Qt::Key_Escape, KEY_ESC},
    {Qt::Key_1, KEY_1},
    {Qt::Key_Exclam, KEY_1},
    {Qt::Key_2, KEY_2},
    {Qt::Key_At, KEY_2},
    {Qt::Key_3, KEY_3},
    {Qt::Key_NumberSign, KEY_3},
    {Qt::Key_4, KEY_4},
    {Qt::Key_Dollar, KEY_4},
    {Qt::Key_5, KEY_5},
    {Qt::Key_Percent, KEY_5},
    {Qt::Key_6, KEY_6},
    {Qt::Key_AsciiCircum, KEY_6},
    {Qt::Key_7, KEY_7},
    {Qt::Key_Ampersand, KEY_7},
    {Qt::Key_8, KEY_8},
    {Qt::Key_Asterisk, KEY_8},
    {Qt::Key_9, KEY_9},
    {Qt::Key_ParenLeft, KEY_9},
    {Qt::Key_0, KEY_0},
    {Qt::Key_ParenRight, KEY_0},
    {Qt::Key_Minus, KEY_MINUS},
    {Qt::Key_Underscore, KEY_MINUS},
    {Qt::Key_Equal, KEY_EQUAL},
    {Qt::Key_Plus, KEY_EQUAL},
    {Qt::Key_Backspace, KEY_BACKSPACE},
    {Qt::Key_Tab, KEY_TAB},
    {Qt::Key_Backtab, KEY_TAB},
    {Qt::Key_Q, KEY_Q},
    {Qt::Key_W, KEY_W},
    {Qt::Key_E, KEY_E},
    {Qt::Key_R, KEY_R},
    {Qt::Key_T, KEY_T},
    {Qt::Key_Y, KEY_Y},
    {Qt::Key_U, KEY_U},
    {Qt::Key_I, KEY_I},
    {Qt::Key_O, KEY_O},
    {Qt::Key_P, KEY_P},
    {Qt::Key_BracketLeft, KEY_LEFTBRACE},
    {Qt::Key_BraceLeft, KEY_LEFTBRACE},
    {Qt::Key_BracketRight, KEY_RIGHTBRACE},
    {Qt::Key_BraceRight, KEY_RIGHTBRACE},
    {Qt::Key_Return, KEY_ENTER},
    {Qt::Key_Enter, KEY_ENTER},
    {Qt::Key_Control, KEY_LEFTCTRL},
    {Qt::Key_A, KEY_A},
    {Qt::Key_S, KEY_S},
    {Qt::Key_D, KEY_D},
    {Qt::Key_F, KEY_F},
    {Qt::Key_G, KEY_G},
    {Qt::Key_H, KEY_H},
    {Qt::Key_J, KEY_J},
    {Qt::Key_K, KEY_K},
    {Qt::Key_L, KEY_L},
    {Qt::Key_Semicolon, KEY_SEMICOLON},
    {Qt::Key_Colon, KEY_SEMICOLON},
    {Qt::Key_Apostrophe, KEY_APOSTROPHE},
    {Qt::Key_QuoteDbl, KEY_APOSTROPHE},
    {Qt::Key_QuoteLeft, KEY_GRAVE},
    {Qt::Key_AsciiTilde, KEY_GRAVE},
    {Qt::Key_Shift, KEY_LEFTSHIFT},
    {Qt::Key_Backslash, KEY_BACKSLASH},
    {Qt::Key_Bar, KEY_BACKSLASH},
    {Qt::Key_Z, KEY_Z},
    {Qt::Key_X, KEY_X},
    {Qt::Key_C, KEY_C},
    {Qt::Key_V, KEY_V},
    {Qt::Key_B, KEY_B},
    {Qt::Key_N, KEY_N},
    {Qt::Key_M, KEY_M},
    {Qt::Key_Comma, KEY_COMMA},
    {Qt::Key_Less, KEY_COMMA},
    {Qt::Key_Period, KEY_DOT},
    {Qt::Key_Greater, KEY_DOT},
    {Qt::Key_Slash, KEY_SLASH},
    {Qt::Key_Question, KEY_SLASH},
    {Qt::Key_Alt, KEY_LEFTALT},
    {Qt::Key_AltGr, KEY_RIGHTALT},
    {Qt::Key_Space, KEY_SPACE},
    {Qt::Key_CapsLock, KEY_CAPSLOCK},
    {Qt::Key_F1, KEY_F1},
    {Qt::Key_F2, KEY_F2},
    {Qt::Key_F3, KEY_F3},
    {Qt::Key_F4, KEY_F4},
    {Qt::Key_F5, KEY_F5},
    {Qt::Key_F6, KEY_F6},
    {Qt::Key_F7, KEY_F7},
    {Qt::Key_F8, KEY_F8},
    {Qt::Key_F9, KEY_F9},
    {Qt::Key_F10, KEY_F10},
    {Qt::Key_F11, KEY_F11},
    {Qt::Key_F12, KEY_F12},
    {Qt::Key_NumLock, KEY_NUMLOCK},
    {Qt::Key_ScrollLock, KEY_SCROLLLOCK},
    {Qt::Key_Print, KEY_SYSRQ},
    {Qt::Key_SysReq, KEY_SYSRQ},
    {Qt::Key_Pause, KEY_PAUSE},
    {Qt::Key_Home, KEY_HOME},
    {Qt::Key_Up, KEY_UP},
    {Qt::Key_PageUp, KEY_PAGEUP},
    {Qt::Key_Left, KEY_LEFT},
    {Qt::Key_Right, KEY_RIGHT},
    {Qt::Key_End, KEY_END},
    {Qt::Key_Down, KEY_DOWN},
    {Qt::Key_PageDown, KEY_PAGEDOWN},
    {Qt::Key_Insert, KEY_INSERT},
    {Qt::Key_Delete, KEY_DELETE},
    {Qt::Key_Meta, KEY_LEFTMETA},
    {Qt::Key_Super_L, KEY_LEFTMETA},
    {Qt::Key_Super_R, KEY_RIGHTMETA},
    {Qt::Key_Menu, KEY_COMPOSE},
};

// Keys of the keypad: digits with Num Lock on, the cursor keys they become
// with it off, and the operators.
constexpr KeyPlace kKeypadKeys[] = {
    {Qt::Key_7, KEY_KP7},           {Qt::Key_Home, KEY_KP7},
    {Qt::Key_8, KEY_KP8},           {Qt::Key_Up, KEY_KP8},
    {Qt::Key_9, KEY_KP9},           {Qt::Key_PageUp, KEY_KP9},
    {Qt::Key_4, KEY_KP4},           {Qt::Key_Left, KEY_KP4},
    {Qt::Key_5, KEY_KP5},           {Qt::Key_Clear, KEY_KP5},
    {Qt::Key_6, KEY_KP6},           {Qt::Key_Right, KEY_KP6},
    {Qt::Key_1, KEY_KP1},           {Qt::Key_End, KEY_KP1},
    {Qt::Key_2, KEY_KP2},           {Qt::Key_Down, KEY_KP2},
    {Qt::Key_3, KEY_KP3},           {Qt::Key_PageDown, KEY_KP3},
    {Qt::Key_0, KEY_KP0},           {Qt::Key_Insert, KEY_KP0},
    {Qt::Key_Period, KEY_KPDOT},    {Qt::Key_Comma, KEY_KPDOT},
    {Qt::Key_Delete, KEY_KPDOT},    {Qt::Key_Asterisk, KEY_KPASTERISK},
    {Qt::Key_Minus, KEY_KPMINUS},   {Qt::Key_Plus, KEY_KPPLUS},
    {Qt::Key_Slash, KEY_KPSLASH},   {Qt::Key_Enter, KEY_KPENTER},
    {Qt::Key_NumLock, KEY_NUMLOCK},
};

// Linear scan for the first entry with this Qt key. It returns 0 when there is none, which is also
// the "not known" result, since no entry in either table uses code 0.
template <size_t N> int find(const KeyPlace (&table)[N], int qtKey)
{
    for (const KeyPlace &k : table) {
        if (k.qtKey == qtKey)
            return k.evdev;
    }
    return 0;
}

// A prefix test, so platform names that carry a suffix after "xcb" or "wayland" also count.
bool givesXkbKeyCodes(const QString &platformName)
{
    return platformName.startsWith(QLatin1String("xcb")) ||
           platformName.startsWith(QLatin1String("wayland"));
}

} // namespace

int evdevCodeOfKeyEvent(const QString &platformName, quint32 nativeScanCode, int qtKey,
                        Qt::KeyboardModifiers modifiers)
{
    // The scan code must be above 8 and must map into 1..KEY_MAX. For example, 38 gives 30, KEY_A.
    // A scan code of 0, as in events made by the toolkit, falls through to the tables, and so does
    // any scan code on other platforms.
    if (givesXkbKeyCodes(platformName) && nativeScanCode > kXkbOffset &&
        nativeScanCode <= kXkbOffset + KEY_MAX)
        return int(nativeScanCode - kXkbOffset);
    // The keypad table comes first, so Key_7 with the keypad modifier gives KEY_KP7 rather than
    // KEY_7, and Key_Home gives KEY_KP7 as well. A keypad key missing from that table still gets
    // its main-table code.
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = find(kKeypadKeys, qtKey))
            return code;
    }
    // 0 when the key is in neither table, for example a letter from a non-US layout on a platform
    // without XKB codes.
    return find(kMainKeys, qtKey);
}

// Numbers 4 to 7 are never returned; X uses them for the wheel.
int xButtonOfMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    case Qt::BackButton:
        return 8;
    case Qt::ForwardButton:
        return 9;
    default:
        // NoButton and any extra buttons end here.
        return 0;
    }
}
