// The hook handles of the capture on Windows: the low-level keyboard and mouse
// hooks.
#include "keys/capturehook.h"

#include <QDebug>

#include <windows.h>

namespace {

// Low-level hook procedures get no context pointer, so the one capture object
// of the process is kept here while its hooks are installed.
CaptureHook *g_capture = nullptr;

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (g_capture && code == HC_ACTION) {
        const auto *k = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
        g_capture->keyboardProc(code, quint32(wParam), quint32(k->scanCode), quint32(k->flags));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (g_capture && code == HC_ACTION) {
        const auto *m = reinterpret_cast<const MSLLHOOKSTRUCT *>(lParam);
        g_capture->mouseProc(code, quint32(wParam), qint32(m->pt.x), qint32(m->pt.y));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

struct CaptureHook::Platform
{
    HHOOK keyboard = nullptr;
    HHOOK mouse = nullptr;
};

CaptureHook::CaptureHook() : m_platform(std::make_unique<Platform>()) {}

CaptureHook::~CaptureHook()
{
    removeHooks();
}

bool CaptureHook::installHooks()
{
    if (m_platform->keyboard || m_platform->mouse)
        removeHooks();
    g_capture = this;
    HINSTANCE module = GetModuleHandleW(nullptr);
    m_platform->keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHookProc, module, 0);
    m_platform->mouse = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, module, 0);
    if (m_platform->keyboard && m_platform->mouse)
        return true;
    qDebug() << "Key capture: the low-level hooks could not be installed, error" << GetLastError();
    // Both or neither: a hook that did install must not run on its own.
    removeHooks();
    return false;
}

void CaptureHook::removeHooks()
{
    if (m_platform->keyboard)
        UnhookWindowsHookEx(m_platform->keyboard);
    m_platform->keyboard = nullptr;
    if (m_platform->mouse)
        UnhookWindowsHookEx(m_platform->mouse);
    m_platform->mouse = nullptr;
    if (g_capture == this)
        g_capture = nullptr;
}

bool CaptureHook::hooksInstalled() const
{
    return m_platform->keyboard && m_platform->mouse;
}
