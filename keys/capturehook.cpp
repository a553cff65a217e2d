#include "keys/capturehook.h"

#include "keys/hookmessages.h"
#include "keys/keycodes.h"

void CaptureHook::initialise(bool layoutFlag)
{
    m_layoutFlag = layoutFlag;
    m_tables = buildKeyTables(layoutFlag);
}

void CaptureHook::setKeyboardCallback(KeyboardCallback callback, void *context)
{
    m_keyboardCallback = callback;
    m_keyboardContext = context;
}

void CaptureHook::setMouseCallback(MouseCallback callback, void *context)
{
    m_mouseCallback = callback;
    m_mouseContext = context;
}

bool CaptureHook::keyboardProc(int hookCode, quint32 message, quint32 scanCode, quint32 flags)
{
    // Anything but an action is for the next hook only; treating it as a key
    // event would report a release of a key that is still held.
    if (hookCode != HookMsg::Action)
        return false;

    const bool pressed = message == HookMsg::KeyDown || message == HookMsg::SysKeyDown;
    const int scan = scanCode > 0xFF ? 0 : int(scanCode);
    const bool extended = flags & HookMsg::FlagExtended;

    int virtualKey = m_tables.virtualKey(scan, extended);
    // Two keys change their scan code when held with a modifier: Pause with
    // Ctrl arrives as extended 0x46 (Break), Print Screen with Alt as 0x54
    // (SysRq). Both still mean the key on the keycap.
    if (scan == 0x46 && extended)
        virtualKey = 0x13;
    else if (scan == 0x54 && (flags & HookMsg::FlagAltDown))
        virtualKey = 0x2C;
    if (virtualKey == 0)
        return false;

    const quint8 code = m_tables.usage(virtualKey);
    if (code == 0)
        return false;

    // A held key repeats its press; only the change of state is reported.
    const quint8 state = pressed ? 1 : 0;
    if (m_keyState[code] == state)
        return false;
    m_keyState[code] = state;
    if (m_keyboardCallback)
        m_keyboardCallback(code, pressed, m_keyboardContext);
    return true;
}

bool CaptureHook::mouseProc(int hookCode, quint32 message, qint32 x, qint32 y)
{
    if (hookCode != HookMsg::Action)
        return false;

    int button = KeyCode::None;
    bool pressed = false;
    switch (message) {
    case HookMsg::LButtonDown:
        button = KeyCode::MouseLeft;
        pressed = true;
        break;
    case HookMsg::LButtonUp:
        button = KeyCode::MouseLeft;
        break;
    case HookMsg::RButtonDown:
        button = KeyCode::MouseRight;
        pressed = true;
        break;
    case HookMsg::RButtonUp:
        button = KeyCode::MouseRight;
        break;
    case HookMsg::MButtonDown:
        button = KeyCode::MouseMiddle;
        pressed = true;
        break;
    case HookMsg::MButtonUp:
        button = KeyCode::MouseMiddle;
        break;
    default: // double clicks, wheel, movement, buttons 4 and 5
        return false;
    }
    if (m_mouseCallback)
        m_mouseCallback(button, pressed, quint32(x), quint32(y), m_mouseContext);
    return true;
}
