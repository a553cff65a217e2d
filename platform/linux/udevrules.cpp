#include "platform/linux/udevrules.h"

#include <QSet>

namespace {

QString hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

QString udevRules(const QList<UsbId> &ids)
{
    QString out =
        QStringLiteral("# q718-config: the user at the seat may open these mice's HID interfaces.\n"
                       "# Generated from the device table by q718-config --print-udev-rules.\n");
    QSet<quint32> seen;
    for (const UsbId &e : ids) {
        // An id of 0 is what an entry whose id does not parse reads as; no
        // USB device has vendor 0000, and a rule for it would match nothing
        // the user owns.
        if (e.vid == 0 || e.pid == 0)
            continue;
        const quint32 id = (quint32(e.vid) << 16) | e.pid;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        // The ids are matched on the USB device above the hidraw node; both
        // of the mouse's interfaces (commands and events) are hidraw nodes
        // of that one device.
        out += QStringLiteral("KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", "
                              "ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", "
                              "TAG+=\"uaccess\"\n")
                   .arg(hex4(e.vid), hex4(e.pid));
    }
    return out;
}
