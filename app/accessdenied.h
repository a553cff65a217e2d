#pragma once

#include "device/deviceentry.h"

#include <QList>
#include <QString>

// What the user is told when a mouse of the device table is attached but
// this user may not open it: the usual cause on Linux is a missing udev rule,
// and the fix is to install the one the program prints.
struct AccessDeniedNotice
{
    QString title;   // of the tray balloon
    QString balloon; // short, for the tray balloon
    QString detail;  // for the debug channel: the devices and the commands
};

// denied: the entries that could not be opened (their command paths set);
// program: the path of the running executable, so the commands can be
// pasted as they are.
AccessDeniedNotice accessDeniedNotice(const QList<DeviceEntry> &denied, const QString &program);
