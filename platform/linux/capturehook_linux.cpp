// The hook handles of the capture on Linux: one X11 observer for the keyboard
// and one for the mouse, each with its own connection, mirroring the two
// low-level hooks of Windows.
#include "keys/capturehook.h"

#include "platform/linux/x11inputobserver.h"

struct CaptureHook::Platform
{
    std::unique_ptr<X11InputObserver> keyboard;
    std::unique_ptr<X11InputObserver> mouse;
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
    auto keyboard = std::make_unique<X11InputObserver>(*this, X11InputObserver::Keyboard);
    if (!keyboard->start())
        return false;
    auto mouse = std::make_unique<X11InputObserver>(*this, X11InputObserver::Mouse);
    if (!mouse->start())
        return false; // the keyboard observer goes with it: both or neither
    m_platform->keyboard = std::move(keyboard);
    m_platform->mouse = std::move(mouse);
    return true;
}

void CaptureHook::removeHooks()
{
    m_platform->keyboard.reset();
    m_platform->mouse.reset();
}

bool CaptureHook::hooksInstalled() const
{
    return m_platform->keyboard && m_platform->keyboard->isRunning() && m_platform->mouse &&
           m_platform->mouse->isRunning();
}
