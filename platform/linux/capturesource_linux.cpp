// The hook handles of the capture on Linux: one X11 observer for the keyboard
// and one for the mouse, each with its own connection, mirroring the two
// low-level hooks of Windows.
#include "platform/capturesource.h"

#include "platform/linux/x11inputobserver.h"

struct CaptureSource::Handles
{
    std::unique_ptr<X11InputObserver> keyboard;
    std::unique_ptr<X11InputObserver> mouse;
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
    auto keyboard = std::make_unique<X11InputObserver>(m_hook, X11InputObserver::Keyboard);
    if (!keyboard->start())
        return false;
    auto mouse = std::make_unique<X11InputObserver>(m_hook, X11InputObserver::Mouse);
    if (!mouse->start())
        return false; // the keyboard observer goes with it: both or neither
    m_handles->keyboard = std::move(keyboard);
    m_handles->mouse = std::move(mouse);
    return true;
}

void CaptureSource::removeHooks()
{
    m_handles->keyboard.reset();
    m_handles->mouse.reset();
}

bool CaptureSource::hooksInstalled() const
{
    return m_handles->keyboard && m_handles->keyboard->isRunning() && m_handles->mouse &&
           m_handles->mouse->isRunning();
}
