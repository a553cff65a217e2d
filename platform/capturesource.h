#pragma once

#include <memory>

class CaptureHook;

// Feeds the key capture (keys/capturehook.h) with every key and mouse-button
// event of the desktop: on Windows through the low-level keyboard and mouse
// hooks, on Linux through one XInput2 observer of the X display for the
// keyboard and one for the mouse, each with its own connection. It only
// watches: every event goes on to the rest of the desktop unchanged. The
// capture object must outlive this one. Everything runs on the GUI thread.
class CaptureSource
{
public:
    explicit CaptureSource(CaptureHook &hook);
    ~CaptureSource(); // removes the hooks
    CaptureSource(const CaptureSource &) = delete;
    CaptureSource &operator=(const CaptureSource &) = delete;

    // Installs the keyboard and the mouse hook, removing both first if either
    // is in place. Both or neither: returns true only when both are installed,
    // otherwise nothing stays installed. On Linux this needs an X display with
    // the XInput 2.2 extension; without one it says so on the debug channel.
    bool installHooks();
    // Removes the keyboard hook, then the mouse hook. Safe to call twice.
    void removeHooks();
    // False once the hooks are removed, and on Linux also once the X display
    // went away.
    bool hooksInstalled() const;

private:
    struct Handles; // the hook handles of the platform
    CaptureHook &m_hook;
    std::unique_ptr<Handles> m_handles;
};
