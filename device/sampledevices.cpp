/*
 * Builds a device table from the INI resource compiled into the program, without any detection,
 * and takes entry 1 of it as the mouse.
 */
#include "device/sampledevices.h"

#include "device/devicetable.h"

#include <QSettings>

QList<DeviceEntry> sampleDeviceTable()
{
    QSettings sample(QStringLiteral(":/DevInfo.ini"), QSettings::IniFormat);
    // A missing or unreadable total reads as 0 and gives an empty table; larger totals stop at
    // kMaxDeviceCount.
    const int total =
        qBound(0, sample.value(QStringLiteral("common/total")).toInt(), kMaxDeviceCount);
    const bool isEncode = sample.value(QStringLiteral("common/isEncode"), false).toBool();
    QList<DeviceEntry> table;
    for (int n = 0; n < total; ++n) {
        DeviceEntry e = readDeviceEntry(sample, n);
        e.isEncode = isEncode;
        table.append(e);
    }
    return table;
}

DeviceEntry sampleMouseEntry()
{
    const QList<DeviceEntry> table = sampleDeviceTable();
    return table.size() > 1 ? table.at(1) : DeviceEntry();
}
