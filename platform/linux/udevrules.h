#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A USB vendor and product id, as the device table gives them.
struct UsbId
{
    quint16 vid = 0;
    quint16 pid = 0;
};

// The udev rules that let the user at the seat open the mice of a device
// table without root: one line per distinct USB id, tagging the device's
// hidraw nodes with "uaccess" (logind then grants the seat's user access).
// Ids of 0 (an entry whose id does not parse) give no rule.
// Install as /usr/lib/udev/rules.d/70-q718-config.rules.
QString udevRules(const QList<UsbId> &ids);
