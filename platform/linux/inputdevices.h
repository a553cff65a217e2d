#pragma once

#include <QList>
#include <QString>

// A mouse among the kernel's input devices, as /sys lists them.
struct InputDevice
{
    QString sysName; // "event7"
    QString name;    // the kernel's name, which X and the desktops show
};

// The input devices of a USB device that move the pointer (a mouse's
// keyboard interface is left out), from sysRoot/class/input ("/sys" but in
// tests). One physical mouse may give more than one.
QList<InputDevice> pointerDevicesOf(const QString &sysRoot, quint16 vendor, quint16 product);
