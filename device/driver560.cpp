// The driver of family 560: settings are edited in the mirror of the
// profile images and sent as whole images; report rate and DPI stage go out
// once per profile.

#include "device/driver560.h"

#include "device/dpicodes.h"
#include "device/lighting.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace Image = ProfileImage560;

namespace {

// The conversions of the key matrices know both families.
constexpr bool kFamily560 = true;

// Keyboard-option bit (byte 1) that makes the mouse report its DPI button.
constexpr uchar kReportDpiBit = 0x08;
// Third lighting byte of the models that are not colourful.
constexpr uchar kPlainLightingOption = 2;
// Image 1 of a model without guns takes this in place of it.
constexpr uchar kPlainLightingOptionImage1 = 3;
// The profile whose matrix is the user's.
constexpr uchar kUserProfile = 1;

} // namespace

bool Driver560::enableDpiReports()
{
    uchar b1 = 0, b2 = 0;
    if (!m_commands.getKeyboardOptions(b1, b2)) {
        qDebug("Keyboard options not read; DPI reports not switched on");
        return false;
    }
    m_commands.setKeyboardOptions(b1 | kReportDpiBit, b2);
    return true;
}

void Driver560::readStateOnConnect()
{
    // The images of the gun slots exist only on gun models.
    for (int p = 0; p <= lastChangedImage(); ++p)
        readProfileImage(p);
}

void Driver560::setReportRate(uchar rate)
{
    m_commands.setReportRate(rate);
}

void Driver560::setCurrentDpiStage(uchar stage)
{
    m_commands.setCurrentDpi(stage);
}

uchar Driver560::currentDpiStage()
{
    // Asks for profile 1; the stage starts at 0, which is what a silent
    // device leaves behind.
    uchar request = kUserProfile;
    uchar stage = 0;
    m_commands.getCurrentDpi(request, stage);
    return stage;
}

void Driver560::setDpiStages(int dpiCount, const QString &sensorType, const QVariantList &dpiValues)
{
    const DpiCodes dpi = dpiCodes(sensorType, dpiValues);
    uchar mask = 0;
    for (int stage = 0; stage < std::min(dpiCount, kDpiStages); ++stage)
        mask |= uchar(1u << stage);
    const bool highBits = dpiSensorFromName(sensorType) == DpiSensor::S3389;
    for (int p = Image::kFirstUserImage; p <= Image::kLastUserImage; ++p) {
        Image::Image &image = m_images[size_t(p)];
        std::memcpy(image.data() + Image::kDpiCodes, dpi.codes.data(), kDpiStages);
        std::memcpy(image.data() + Image::kDpiCodesCopy, dpi.codes.data(), kDpiStages);
        image[Image::kStageMask] = mask;
        if (highBits) {
            image[Image::kDpiHighBits] = dpi.highBits;
            image[Image::kDpiHighBits + 1] = dpi.highBits;
        }
    }
    writeUserImages();
}

void Driver560::setLightingEffect(uchar effect, uchar speedStep, uchar brightnessStep)
{
    LightingBytes bytes;
    if (colorful()) {
        bytes = colorfulLighting(effect, speedStep, brightnessStep);
    } else {
        bytes = plainLighting(effect, speedStep, brightnessStep);
        bytes.option2 = kPlainLightingOption;
    }
    for (int p = Image::kFirstUserImage; p <= Image::kLastUserImage; ++p) {
        Image::Image &image = m_images[size_t(p)];
        image[Image::kEffect] = bytes.effect;
        image[Image::kEffect + 1] = bytes.option1;
        image[Image::kEffect + 2] = bytes.option2;
    }
    // Without guns only image 1 goes out, and it wants its own third byte.
    if (!colorful() && !gunModel())
        m_images[1][Image::kEffect + 2] = kPlainLightingOptionImage1;
    writeUserImages();
}

void Driver560::setLightingColors(uchar type, const Colors &colors)
{
    // The colour table's kind means nothing to this family: where the
    // colours go depends on the lighting the model has.
    Q_UNUSED(type);
    const int p = colorful() ? 0 : 1;
    const int offset = colorful() ? Image::kZoneColors0 : Image::kZoneColors1;
    std::memcpy(m_images[size_t(p)].data() + offset, colors.data(), Image::kZoneColorBytes);
    writeProfileImage(p);
}

void Driver560::sendMacro(uchar slot, const Macro &macro)
{
    Macro buffer = macro;
    m_commands.setMacro(slot, buffer.data());
}

void Driver560::sendGunData(int slot, uchar times, uchar x, uchar y)
{
    // Gun slots 1..3 live in profile images 2..4.
    const int p = slot + 1;
    Image::Image &image = m_images[size_t(p)];
    image[Image::kGunData] = Image::kGunDataMarker;
    image[Image::kGunData + 1] = times;
    image[Image::kGunData + 2] = x;
    image[Image::kGunData + 3] = y;
    image[Image::kFlags] &= uchar(~Image::kGunDataFlagBit);
    writeProfileImage(p);
}

void Driver560::switchKeyMatrix(int indexNo)
{
    // This family keeps a matrix per profile.
    m_commands.setCurrentProfile(uchar(indexNo));
}

int Driver560::lastChangedImage() const
{
    return gunModel() ? Image::kLastUserImage : Image::kFirstUserImage;
}

void Driver560::writeUserImages()
{
    for (int p = Image::kFirstUserImage; p <= lastChangedImage(); ++p)
        writeProfileImage(p);
}

KeyMatrixBytes Driver560::userMatrix(const QVariantList &src64) const
{
    return deviceKeyMatrix(src64, kFamily560);
}

GunMatrices Driver560::makeGunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware,
                                       const QVariantList &firePeriods) const
{
    return gunMatrices(user, firmware, kFamily560, firePeriods);
}

void Driver560::writeKeyMatrix(const KeyMatrixBytes &matrix, uchar number)
{
    KeyMatrixBytes buffer = matrix;
    m_commands.setKeyMatrix(buffer.data(), number);
}

void Driver560::beforeGunMatrices(const GunMatrices &matrices)
{
    // The gun mask lives in image 0, which is written even when the mask
    // stays (and goes out when the mouse does not hold it).
    if (matrices.gunMask >= 0)
        m_images[0][Image::kGunMask] = uchar(matrices.gunMask);
    writeProfileImage(0);
}

void Driver560::afterGunMatrices()
{
    m_commands.setCurrentProfile(kUserProfile);
}
