// Macro and gun transfer to the mouse: a macro already encoded by the macro
// editor goes into its slot; a gun slot's repeat count and X/Y steps go to
// the driver, which puts them where the family keeps them.

#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "keys/keymatrix.h"

#include <QDebug>

namespace {

constexpr uint kMacroSlots = 12;
constexpr int kGunSlots = 3;

uchar byteAt(const QVariantList &list, int i)
{
    return i < list.size() ? keyByte(list.at(i)) : 0;
}

} // namespace

QVariant myQQuickView::mouseSendMacroData(QVariantList macroData, QVariant macroIndex)
{
    const uint slot = macroIndex.toUInt() & 0xFF;
    if (slot >= kMacroSlots)
        return true;
    if (!hasDevice("mouseSendMacroData"))
        return true;

    DeviceDriver::Macro buffer{};
    for (int i = 0; i < DeviceDriver::kMacroBytes && i < macroData.size(); ++i)
        buffer[size_t(i)] = keyByte(macroData.at(i));
    // The mouse counts its macro slots from 1.
    hid->driver()->sendMacro(uchar(slot + 1), buffer);
    return true;
}

void myQQuickView::mouseSendGundata(int slot, QVariantList data)
{
    if (!model.gun)
        return;
    if (slot < 1 || slot > kGunSlots) {
        qDebug() << "mouseSendGundata: no gun slot" << slot << ", nothing sent";
        return;
    }
    if (!hasDevice("mouseSendGundata"))
        return;
    hid->driver()->sendGunData(slot, byteAt(data, 0), byteAt(data, 1), byteAt(data, 2));
}
