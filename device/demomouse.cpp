/*
 * Builds the virtual mouse from the configuration: the identity of the first device-table entry,
 * then the command family.
 */
#include "device/demomouse.h"

#include "device/devicetable.h"
#include "device/driver560.h"

#include <QDebug>
#include <QSettings>

std::unique_ptr<VirtualMouse> makeDemoMouse(QSettings &config, Clock *clock)
{
    const QList<DeviceEntry> table = readDeviceTable(config);
    if (table.isEmpty())
        qDebug() << "Demo: the device table is empty, the virtual mouse gets default ids";
    // On an empty table value(0) yields a default-constructed entry.
    auto mouse = std::make_unique<VirtualMouse>(table.value(0), clock);
    // Any mouse/icType other than family 560's name, an absent key included, gives family 553.
    const bool family560 = config.value(QStringLiteral("mouse/icType")).toString() ==
                           QLatin1String(Driver560::kFamily);
    mouse->setFamily(family560 ? VirtualMouse::Family::F560 : VirtualMouse::Family::F553);
    return mouse;
}
