// Device settings operations of the bridge: report rate, DPI stages, keyboard
// options, lighting and the profile images. Each checks what the interface
// handed over and leaves the commands to the driver of the model's family.

#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "device/profileimage560.h"
#include "keys/keymatrix.h"

#include <QDebug>

// Every operation below first asks this check. Without a device object the call is logged under
// its own name and turns into a no-op.
bool myQQuickView::hasDevice(const char *operation) const
{
    if (hid)
        return true;
    qDebug() << operation << ": no device object, nothing sent";
    return false;
}

void myQQuickView::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!hasDevice("mouseSetKeyboardoption"))
        return;
    // Keyboard options go through the thread's own command, not through the model's driver.
    hid->hid553_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

void myQQuickView::mouseSetReportRate(uchar rate)
{
    if (!hasDevice("mouseSetReportRate"))
        return;
    hid->driver()->setReportRate(rate);
}

void myQQuickView::mouseSetCurrentDPI(uchar currentDPI)
{
    if (!hasDevice("mouseSetCurrentDPI"))
        return;
    hid->driver()->setCurrentDpiStage(currentDPI);
}

QVariant myQQuickView::mouseGetCurrentDPI()
{
    // With no device this answers 0, which reads the same as DPI stage 0.
    if (!hasDevice("mouseGetCurrentDPI"))
        return 0;
    return int(hid->driver()->currentDpiStage());
}

void myQQuickView::mouseSetDpi(int dpiCount, QString sensorType, QVariantList dpiValueArray)
{
    if (!hasDevice("mouseSetDpi"))
        return;
    hid->driver()->setDpiStages(dpiCount, sensorType, dpiValueArray);
}

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    if (!hasDevice("mouseSetRGBEffect"))
        return;
    hid->driver()->setLightingEffect(effect, option1, option2);
}

void myQQuickView::mouseSetRGBColor(uchar type, QVariantList src24)
{
    if (!hasDevice("mouseSetRGBColor"))
        return;
    // The colours start zeroed and at most kColorBytes entries are copied. A shorter list leaves
    // the remaining bytes 0, and extra entries are ignored.
    DeviceDriver::Colors colors{};
    for (int i = 0; i < DeviceDriver::kColorBytes && i < src24.size(); ++i)
        colors[size_t(i)] = keyByte(src24.at(i));
    hid->driver()->setLightingColors(type, colors);
}

void myQQuickView::mouseSetProfile(uint profileNo)
{
    // The range is checked before the device. An out-of-range number is logged even with no
    // device, and a negative number cast to uint also fails here.
    if (profileNo >= uint(ProfileImage560::kCount)) {
        qDebug() << "mouseSetProfile: no profile image" << profileNo << ", nothing sent";
        return;
    }
    if (!hasDevice("mouseSetProfile"))
        return;
    hid->driver()->writeProfileImage(int(profileNo));
}

void myQQuickView::mouseReadProfile(uint profileNo)
{
    if (profileNo >= uint(ProfileImage560::kCount)) {
        qDebug() << "mouseReadProfile: no profile image" << profileNo << ", nothing read";
        return;
    }
    if (!hasDevice("mouseReadProfile"))
        return;
    hid->driver()->readProfileImage(int(profileNo));
}

QVariant myQQuickView::mouseReadCurrentProfile()
{
    // The profile starts at 0, so a missing device yields profile 0.
    uchar profile = 0;
    if (hasDevice("mouseReadCurrentProfile"))
        hid->hid560_82H_GetCurrentProfile(profile);
    return int(profile);
}

QVariantList myQQuickView::GetKeyboardoption()
{
    // All four bytes start at 0, so with no device the list is four zeros.
    uchar byte1 = 0, byte2 = 0, byte3 = 0, byte4 = 0;
    if (hasDevice("GetKeyboardoption"))
        hid->hid553_83H_GetKeyboardoption(byte1, byte2, byte3, byte4);
    return {int(byte1), int(byte2), int(byte3), int(byte4)};
}
