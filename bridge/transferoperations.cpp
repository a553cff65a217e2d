// Macro and gun transfer to the mouse: a macro already encoded by the macro
// editor goes into its slot; a gun slot's repeat count and X/Y steps go into
// a profile image (560 family) or their own command (553 family).

#include "bridge/myqquickview.h"
#include "device/hidthread.h"
#include "keys/keymatrix.h"

#include <QDebug>

namespace {

constexpr int kMacroBytes = 128;
constexpr uint kMacroSlots = 12;
constexpr int kGunSlots = 3;

// Offsets in a profile image.
constexpr int kImageFlags = 65;
constexpr uchar kGunDataFlagBit = 0x04; // cleared when the image carries gun data
constexpr int kImageGunData = 78;       // marker, repeat count, X step, Y step
constexpr uchar kGunDataMarker = 0xF0;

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

    uchar buffer[kMacroBytes] = {};
    for (int i = 0; i < kMacroBytes && i < macroData.size(); ++i)
        buffer[i] = keyByte(macroData.at(i));
    // The mouse counts its macro slots from 1.
    if (isFamily560())
        hid->hid560_0FH_SetMacroKey(uchar(slot + 1), buffer);
    else
        hid->hid553_13H_SetMacroKey(uchar(slot + 1), buffer);
    return true;
}

void myQQuickView::mouseSendGundata(int slot, QVariantList data)
{
    if (!isGun)
        return;
    if (slot < 1 || slot > kGunSlots) {
        qDebug() << "mouseSendGundata: no gun slot" << slot << ", nothing sent";
        return;
    }
    if (!hasDevice("mouseSendGundata"))
        return;

    const uchar times = byteAt(data, 0);
    const uchar x = byteAt(data, 1);
    const uchar y = byteAt(data, 2);

    if (isFamily560()) {
        // Gun slots 1..3 live in profile images 2..4.
        const int p = slot + 1;
        uchar *image = profileImage[p];
        image[kImageGunData] = kGunDataMarker;
        image[kImageGunData + 1] = times;
        image[kImageGunData + 2] = x;
        image[kImageGunData + 3] = y;
        image[kImageFlags] &= uchar(~kGunDataFlagBit);
        writeProfileImage(p);
        return;
    }

    // A mouse whose third keyboard option is set counts Y the other way.
    uchar option1 = 0, option2 = 0, option3 = 0, option4 = 0;
    hid->hid553_83H_GetKeyboardoption(option1, option2, option3, option4);
    const uchar sentY = option3 != 0 ? uchar(-int(y)) : y;
    hid->hid553_04H_SetGunData(times, x, sentY, uchar(slot - 1));
}
