/*
 * Finds the kernel input devices of one USB mouse that move the pointer. It scans
 * sysRoot/class/input for event* entries, reads the vendor and product of each from its device
 * folder as hexadecimal, and keeps those that also have a mouse* handler, together with the
 * kernel's name for them.
 */
#include "platform/linux/inputdevices.h"

#include <QDir>
#include <QFile>

namespace {

QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

} // namespace

QList<InputDevice> pointerDevicesOf(const QString &sysRoot, quint16 vendor, quint16 product)
{
    QList<InputDevice> found;
    const QDir input(sysRoot + QStringLiteral("/class/input"));
    for (const QString &event :
         input.entryList({QStringLiteral("event*")}, QDir::Dirs | QDir::System)) {
        const QString device = input.filePath(event) + QStringLiteral("/device");
        bool vendorOk = false;
        bool productOk = false;
        // toUShort gives 0 when a file is missing or not hexadecimal, so the ok flags keep a
        // failed read from matching a vendor or product of 0; "046d" parses as 0x046d.
        if (readLine(device + QStringLiteral("/id/vendor")).toUShort(&vendorOk, 16) != vendor ||
            readLine(device + QStringLiteral("/id/product")).toUShort(&productOk, 16) != product ||
            !vendorOk || !productOk)
            continue;
        // The kernel gives a pointing interface a mouseN handler beside its
        // eventN one.
        if (QDir(device).entryList({QStringLiteral("mouse*")}, QDir::Dirs | QDir::System).isEmpty())
            continue;
        found.append({event, readLine(device + QStringLiteral("/name"))});
    }
    return found;
}
