// The parts of a driver every family shares, and the one place that picks
// the driver of a family.

#include "device/driver.h"

#include "device/commands560.h"
#include "device/driver553.h"
#include "device/driver560.h"
#include "device/transport.h"

#include <QDebug>

namespace {

// Matrix numbers on the wire: 1 the user's, 2..4 the gun matrices.
constexpr uchar kUserMatrix = 1;
constexpr uchar kFirstGunMatrix = 2;
constexpr int kGunMatrices = 3;

template <class Driver> std::unique_ptr<DeviceDriver> make(Transport &transport)
{
    return std::make_unique<Driver>(transport);
}

struct Family
{
    const char *name;
    std::unique_ptr<DeviceDriver> (*make)(Transport &);
};

// One line per command family; the first one is the fallback.
const Family kFamilies[] = {
    {Driver553::kFamily, make<Driver553>},
    {Driver560::kFamily, make<Driver560>},
};

} // namespace

std::unique_ptr<DeviceDriver> makeDriver(const QString &family, Transport &transport)
{
    for (const Family &f : kFamilies) {
        if (family == QLatin1String(f.name))
            return f.make(transport);
    }
    qDebug() << "Unknown command family" << family << "- using the driver of family"
             << kFamilies[0].name;
    return kFamilies[0].make(transport);
}

bool DeviceDriver::gunModel() const
{
    return m_transport.model().gun;
}

bool DeviceDriver::colorful() const
{
    return m_transport.model().colorful;
}

bool DeviceDriver::variant55328() const
{
    return m_transport.model().variant55328;
}

void DeviceDriver::readProfileImage(int p)
{
    // The image commands are family 560's, sent on every family.
    Commands560(m_transport).readProfile(m_images[size_t(p)].data(), uchar(p));
}

void DeviceDriver::writeProfileImage(int p)
{
    Commands560(m_transport).writeProfile(m_images[size_t(p)].data(), uchar(p));
}

void DeviceDriver::sendKeyMatrices(const QVariantList &src64,
                                   const std::function<KeyMatrixBytes()> &firmwareMatrix,
                                   const QVariantList &firePeriods)
{
    const KeyMatrixBytes user = userMatrix(src64);
    if (!hasGunEntry(user)) {
        writeKeyMatrix(user, kUserMatrix);
        return;
    }
    const GunMatrices matrices = makeGunMatrices(user, firmwareMatrix(), firePeriods);
    beforeGunMatrices(matrices);
    writeKeyMatrix(matrices.user, kUserMatrix);
    for (int i = 0; i < kGunMatrices; ++i)
        writeKeyMatrix(matrices.guns[i], uchar(kFirstGunMatrix + i));
    afterGunMatrices();
}

void DeviceDriver::resetGunMatrices(const KeyMatrixBytes &firmware)
{
    for (int i = 0; i < kGunMatrices; ++i)
        writeKeyMatrix(firmware, uchar(kFirstGunMatrix + i));
}
