#pragma once

#include <QtGlobal>

// Callbacks of the key capture (keys/capturehook.h) for the main window: the
// context is the Widget, and each event is queued to the interface's root
// function detectKeyboard(isDown, usbCode) or detectMouse(isDown, button, x, y)
// through the window's view. Without a view the event is dropped (said once on
// the debug channel; keys themselves are never logged).
void forwardCapturedKey(int usbCode, bool pressed, void *window);
void forwardCapturedMouse(int button, bool pressed, quint32 x, quint32 y, void *window);
