// Device settings operations of the bridge: report rate, DPI stages, keyboard
// options, lighting and the profile images. Each picks the command family of
// the model; on the 560 family most settings are edited in the profile-image
// mirror and sent as whole images.

#include "bridge/dpicodes.h"
#include "bridge/lighting.h"
#include "bridge/myqquickview.h"
#include "device/hidthread.h"
#include "keys/keymatrix.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

// Offsets in a profile image.
constexpr int kImageZoneColors0 = 24; // image 0, colourful models
constexpr int kImageEffect = 71;      // effect, option 1, option 2
constexpr int kImageDpiHighBits = 82; // and 83
constexpr int kImageDpiCodes = 84;    // and again at 92
constexpr int kImageStageMask = 100;
constexpr int kImageZoneColors1 = 104; // image 1, other models

constexpr int kColorBytes = 24;
constexpr int kFirstUserImage = 1;
constexpr int kLastUserImage = 4;

// Third lighting byte of the models that are neither colourful nor 55328.
constexpr uchar kPlainLightingOption = 2;
// Image 1 of a 560 model without guns takes this in place of it.
constexpr uchar kPlainLightingOptionImage1 = 3;

} // namespace

bool myQQuickView::hasDevice(const char *operation) const
{
    if (hid)
        return true;
    qDebug() << operation << ": no device object, nothing sent";
    return false;
}

void myQQuickView::writeProfileImage(int p)
{
    hid->hid560_0CH_setProfile(profileImage[p], uchar(p));
}

void myQQuickView::writeProfileImages()
{
    writeProfileImage(1);
    if (!isGun)
        return;
    for (int p = 2; p <= kLastUserImage; ++p)
        writeProfileImage(p);
}

void myQQuickView::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!hasDevice("mouseSetKeyboardoption"))
        return;
    hid->hid553_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

void myQQuickView::mouseSetReportRate(uchar rate)
{
    if (!hasDevice("mouseSetReportRate"))
        return;
    if (isFamily560())
        hid->hid560_03H_SetReportRate(rate);
    else
        hid->hid553_01H_SetReportRate(rate);
}

void myQQuickView::mouseSetCurrentDPI(uchar currentDPI)
{
    if (!hasDevice("mouseSetCurrentDPI"))
        return;
    if (isFamily560())
        hid->hid560_04H_SetCurrentDPI(currentDPI);
    else
        hid->hid553_0BH_SetCurrentDPI(currentDPI);
}

QVariant myQQuickView::mouseGetCurrentDPI()
{
    // Both start at 0, which is what a silent device leaves behind.
    uchar stage = 0;
    if (!hasDevice("mouseGetCurrentDPI"))
        return 0;
    if (isFamily560()) {
        uchar request = 1;
        hid->hid560_84H_GetCurrentDPI(request, stage);
    } else {
        hid->hid553_8BH_GetCurrentDPI(stage);
    }
    return int(stage);
}

void myQQuickView::mouseSetDpi(int dpiCount, QString sensorType, QVariantList dpiValueArray)
{
    if (!hasDevice("mouseSetDpi"))
        return;
    DpiCodes dpi = dpiCodes(sensorType, dpiValueArray);

    if (!isFamily560()) {
        // Stages not in use are marked for the mouse.
        for (int stage = std::max(dpiCount, 0); stage < kDpiStages; ++stage)
            dpi.codes[stage] = 0x80;
        hid->hid553_11H_SetDPISet(uchar(dpiCount), dpi.codes.data());
        return;
    }

    uchar mask = 0;
    for (int stage = 0; stage < std::min(dpiCount, kDpiStages); ++stage)
        mask |= uchar(1u << stage);
    const bool highBits = dpiSensorFromName(sensorType) == DpiSensor::S3389;
    for (int p = kFirstUserImage; p <= kLastUserImage; ++p) {
        uchar *image = profileImage[p];
        std::memcpy(image + kImageDpiCodes, dpi.codes.data(), kDpiStages);
        std::memcpy(image + kImageDpiCodes + kDpiStages, dpi.codes.data(), kDpiStages);
        image[kImageStageMask] = mask;
        if (highBits) {
            image[kImageDpiHighBits] = dpi.highBits;
            image[kImageDpiHighBits + 1] = dpi.highBits;
        }
    }
    writeProfileImages();
}

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    if (!hasDevice("mouseSetRGBEffect"))
        return;
    LightingBytes bytes;
    if (isColorful) {
        bytes = colorfulLighting(effect, option1, option2);
        if (!isFamily560()) {
            hid->hid553_0DH_SetRGBLedEffect(bytes.effect, bytes.option1, bytes.option2);
            return;
        }
    } else {
        bytes = plainLighting(effect, option1, option2);
        if (!isFamily560()) {
            hid->hid553_0DH_SetRGBLedEffect(bytes.effect, bytes.option1,
                                            is55328 ? bytes.option2 : kPlainLightingOption);
            return;
        }
        bytes.option2 = kPlainLightingOption;
    }

    for (int p = kFirstUserImage; p <= kLastUserImage; ++p) {
        profileImage[p][kImageEffect] = bytes.effect;
        profileImage[p][kImageEffect + 1] = bytes.option1;
        profileImage[p][kImageEffect + 2] = bytes.option2;
    }
    // Without guns only image 1 goes out, and it wants its own third byte.
    if (!isColorful && !isGun)
        profileImage[1][kImageEffect + 2] = kPlainLightingOptionImage1;
    writeProfileImages();
}

void myQQuickView::mouseSetRGBColor(uchar type, QVariantList src24)
{
    if (!hasDevice("mouseSetRGBColor"))
        return;
    uchar colors[kColorBytes] = {};
    for (int i = 0; i < kColorBytes && i < src24.size(); ++i)
        colors[i] = keyByte(src24.at(i));

    if (isFamily560()) {
        const int p = isColorful ? 0 : 1;
        const int offset = isColorful ? kImageZoneColors0 : kImageZoneColors1;
        std::memcpy(profileImage[p] + offset, colors, kColorBytes);
        writeProfileImage(p);
        return;
    }

    if (!is55328) {
        // Twice in a row, as this family is sent its colour table.
        hid->hid553_10H_SetLED8StageColor(type, colors);
        hid->hid553_10H_SetLED8StageColor(type, colors);
        return;
    }
    // The 55328 variant only takes the 8-zone table when zone 8 is lit;
    // otherwise it shows one fixed colour, the first zone's.
    if (colors[21] || colors[22] || colors[23])
        hid->hid553_10H_SetLED8StageColor(0, colors);
    else
        hid->hid553_0CH_SetFixLEDColor(colors);
}

void myQQuickView::mouseSetProfile(uint profileNo)
{
    if (profileNo >= uint(kProfileImageCount)) {
        qDebug() << "mouseSetProfile: no profile image" << profileNo << ", nothing sent";
        return;
    }
    if (!hasDevice("mouseSetProfile"))
        return;
    writeProfileImage(int(profileNo));
}

void myQQuickView::mouseReadProfile(uint profileNo)
{
    if (profileNo >= uint(kProfileImageCount)) {
        qDebug() << "mouseReadProfile: no profile image" << profileNo << ", nothing read";
        return;
    }
    if (!hasDevice("mouseReadProfile"))
        return;
    hid->hid560_8CH_readProfile(profileImage[profileNo], uchar(profileNo));
}

QVariant myQQuickView::mouseReadCurrentProfile()
{
    uchar profile = 0;
    if (hasDevice("mouseReadCurrentProfile"))
        hid->hid560_82H_GetCurrentProfile(profile);
    return int(profile);
}

QVariantList myQQuickView::GetKeyboardoption()
{
    uchar byte1 = 0, byte2 = 0, byte3 = 0, byte4 = 0;
    if (hasDevice("GetKeyboardoption"))
        hid->hid553_83H_GetKeyboardoption(byte1, byte2, byte3, byte4);
    return {int(byte1), int(byte2), int(byte3), int(byte4)};
}
