// The hook handles of the capture on Windows: the low-level keyboard and mouse
// hooks, and the native event filter that hands copy-data messages on.
#include "keys/capturehook.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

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

class CopyDataFilter : public QAbstractNativeEventFilter
{
public:
    explicit CopyDataFilter(CaptureHook &hook) : m_hook(hook) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_COPYDATA || msg->lParam == 0)
            return false;
        const auto *cds = reinterpret_cast<const COPYDATASTRUCT *>(msg->lParam);
        const CopyDataDescriptor data{quintptr(cds->dwData), quint32(cds->cbData), cds->lpData};
        if (!m_hook.filterCopyData(data))
            return false;
        if (result)
            *result = 1;
        return true;
    }

private:
    CaptureHook &m_hook;
};

} // namespace

struct CaptureHook::Platform
{
    HHOOK keyboard = nullptr;
    HHOOK mouse = nullptr;
    QPointer<QCoreApplication> filterApp; // may go before the capture object
    std::unique_ptr<CopyDataFilter> filter;
};

CaptureHook::CaptureHook() : m_platform(std::make_unique<Platform>()) {}

CaptureHook::~CaptureHook()
{
    removeHooks();
    if (m_platform->filterApp && m_platform->filter)
        m_platform->filterApp->removeNativeEventFilter(m_platform->filter.get());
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

void CaptureHook::setMessageFilter(MessageFilterCallback callback, QCoreApplication *app,
                                   void *context)
{
    m_filterCallback = callback;
    m_filterContext = context;
    if (!app || m_platform->filterApp == app)
        return;
    if (m_platform->filterApp && m_platform->filter)
        m_platform->filterApp->removeNativeEventFilter(m_platform->filter.get());
    if (!m_platform->filter)
        m_platform->filter = std::make_unique<CopyDataFilter>(*this);
    app->installNativeEventFilter(m_platform->filter.get());
    m_platform->filterApp = app;
}
