#pragma once

#include "platform/pointersettings.h"

#include <QString>

#include <memory>

// One pointer-settings backend per desktop family; session() picks one at
// start (desktopchoice.h says which). Each lives in its own file.

// GSettings org.gnome.desktop.peripherals.mouse.
std::unique_ptr<PointerSettings> makeGnomePointerSettings();
// GSettings org.cinnamon.desktop.peripherals.mouse.
std::unique_ptr<PointerSettings> makeCinnamonPointerSettings();
// GSettings org.mate.peripherals-mouse.
std::unique_ptr<PointerSettings> makeMatePointerSettings();

// KDE Plasma: KWin's input devices on Wayland, the X input device on X11,
// kcminputrc and kdeglobals through kwriteconfig.
std::unique_ptr<PointerSettings> makeKdePointerSettings(bool wayland);

// Xfce: the xfconf channels pointers and xsettings. sysRoot is where the
// kernel lists its input devices ("/sys" but in tests).
std::unique_ptr<PointerSettings>
makeXfcePointerSettings(const QString &sysRoot = QStringLiteral("/sys"));

// Any other X11 session: the libinput property of the mouse's X input device.
std::unique_ptr<PointerSettings> makeX11PointerSettings();

// No desktop this program can set (an unknown Wayland compositor, no
// display): every setting is refused with the reason given.
std::unique_ptr<PointerSettings> makeNoPointerSettings(const QString &desktop);
