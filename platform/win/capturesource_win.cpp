// The hook handles of the capture on Windows: the low-level keyboard and mouse
// hooks.
#include "platform/capturesource.h"

#include "keys/capturehook.h"

#include <QDebug>

#include <windows.h>

namespace {

// Low-level hook procedures get no context pointer, so the capture object
// fed by the process's one source is kept here while its hooks are installed.
CaptureHook *g_capture = nullptr;
const CaptureSource *g_source = nullptr;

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

struct CaptureSource::Handles
{
    HHOOK keyboard = nullptr;
    HHOOK mouse = nullptr;
};

CaptureSource::CaptureSource(CaptureHook &hook)
    : m_hook(hook), m_handles(std::make_unique<Handles>())
{
}

CaptureSource::~CaptureSource()
{
    removeHooks();
}

bool CaptureSource::installHooks()
{
    if (m_handles->keyboard || m_handles->mouse)
        removeHooks();
    g_capture = &m_hook;
    g_source = this;
    HINSTANCE module = GetModuleHandleW(nullptr);
    m_handles->keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHookProc, module, 0);
    m_handles->mouse = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, module, 0);
    if (m_handles->keyboard && m_handles->mouse)
        return true;
    qDebug() << "Key capture: the low-level hooks could not be installed, error" << GetLastError();
    // Both or neither: a hook that did install must not run on its own.
    removeHooks();
    return false;
}

void CaptureSource::removeHooks()
{
    if (m_handles->keyboard)
        UnhookWindowsHookEx(m_handles->keyboard);
    m_handles->keyboard = nullptr;
    if (m_handles->mouse)
        UnhookWindowsHookEx(m_handles->mouse);
    m_handles->mouse = nullptr;
    if (g_source == this) {
        g_source = nullptr;
        g_capture = nullptr;
    }
}

bool CaptureSource::hooksInstalled() const
{
    return m_handles->keyboard && m_handles->mouse;
}
