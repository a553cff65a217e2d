#pragma once

#include <QString>

// Whether a drag of the window's background is handed to the window system's
// own interactive move (QWindow::startSystemMove()) instead of placing the
// window from the drag's offsets. On Wayland a client cannot place its own
// top-level window, so only the compositor can move it; X11 and the offscreen
// platform keep the program's own move.
bool prefersSystemMove(const QString &platformName);
