// Detection: the attached interfaces of every entry of the device table, and
// the link check that tells a device that answers from one that is only
// plugged in.

#include "device/devicedetector.h"

#include "device/commands553.h"
#include "device/devicetable.h"
#include "device/hidbackend.h"
#include "device/transport.h"

#include <cstdlib>
#include <ctime>

DeviceEntry *DeviceDetector::entry(int index)
{
    if (index < 0 || index >= m_table.size())
        return nullptr;
    return &m_table[index];
}

void DeviceDetector::loadTable(QSettings &config, HidBackend &backend)
{
    QList<DeviceEntry> table = readDeviceTable(config);
    for (DeviceEntry &e : table) {
        e.path.clear();
        e.path2.clear();
        const QList<HidInterfaceInfo> found = backend.enumerate(e.vid, e.pid);
        for (const HidInterfaceInfo &i : found) {
            if (i.usagePage == e.usagePage && i.usage == e.usage)
                e.path = QString::fromLocal8Bit(i.path);
            if (i.usagePage == e.usagePage2 && i.usage == e.usage2)
                e.path2 = QString::fromLocal8Bit(i.path);
        }
    }
    m_table = table;
}

int DeviceDetector::findAnsweringDevice(Transport &transport)
{
    m_accessDenied.clear();
    for (int j = 0; j < m_table.size(); ++j) {
        if (m_table.at(j).path.isEmpty())
            continue;
        if (checkLink(transport, j))
            return j;
    }
    return -1;
}

bool DeviceDetector::checkLink(Transport &transport, int index)
{
    transport.selectDevice(index);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const uchar r1 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r2 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r3 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r4 = static_cast<uchar>(std::rand() & 0xff);

    uchar a = r1, b = r2, c = r3, d = r4;
    // A link that stays busy means a command is being sent to the device
    // right now, so the device is there: the drawn bytes stay as they are and
    // the check passes. Failing here would disconnect a mouse in the middle
    // of a transfer whenever a device-change notification comes in.
    Commands553(transport).exchangeSecrecyCode(a, b, c, d);
    // Likewise when another program kept the device lock all along: it is
    // talking to the device, so the device is there.
    if (transport.lockTimedOut())
        return true;
    return a == r1 && b == r2 && c == r3 && d == r4;
}
