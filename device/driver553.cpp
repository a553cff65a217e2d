// The driver of family 553: every setting is a command of its own.

#include "device/driver553.h"

#include "device/dpicodes.h"
#include "device/lighting.h"
#include "device/transport.h"

#include <QDebug>

#include <algorithm>

namespace {

// The conversions of the key matrices know both families.
constexpr bool kFamily560 = false;

// Keyboard-option bit (byte 4) that makes the mouse report its DPI button.
constexpr uchar kReportDpiBit = 0x40;
// Code of a DPI stage that is not in use.
constexpr uchar kUnusedStage = 0x80;
// Third lighting byte of the models that are neither colourful nor 55328.
constexpr uchar kPlainLightingOption = 2;
// Colour-table kind the 55328 variant is sent its zones with.
constexpr uchar k55328ColorType = 0;

} // namespace

bool Driver553::enableDpiReports()
{
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (!m_commands.getKeyboardOptions(b1, b2, b3, b4)) {
        qDebug("Keyboard options not read; DPI reports not switched on");
        return false;
    }
    m_commands.setKeyboardOptions(b1, b2, b3, b4 | kReportDpiBit);
    return true;
}

void Driver553::setReportRate(uchar rate)
{
    m_commands.setReportRate(rate);
}

void Driver553::setCurrentDpiStage(uchar stage)
{
    m_commands.setCurrentDpi(stage);
}

uchar Driver553::currentDpiStage()
{
    // Starts at 0, which is what a silent device leaves behind.
    uchar stage = 0;
    m_commands.getCurrentDpi(stage);
    return stage;
}

void Driver553::setDpiStages(int dpiCount, const QString &sensorType, const QVariantList &dpiValues)
{
    DpiCodes dpi = dpiCodes(sensorType, dpiValues);
    // Stages not in use are marked for the mouse.
    for (int stage = std::max(dpiCount, 0); stage < kDpiStages; ++stage)
        dpi.codes[stage] = kUnusedStage;
    m_commands.setDpiSet(uchar(dpiCount), dpi.codes.data());
}

void Driver553::setLightingEffect(uchar effect, uchar speedStep, uchar brightnessStep)
{
    if (colorful()) {
        const LightingBytes bytes = colorfulLighting(effect, speedStep, brightnessStep);
        m_commands.setLightingEffect(bytes.effect, bytes.option1, bytes.option2);
        return;
    }
    const LightingBytes bytes = plainLighting(effect, speedStep, brightnessStep);
    m_commands.setLightingEffect(bytes.effect, bytes.option1,
                                 variant55328() ? bytes.option2 : kPlainLightingOption);
}

void Driver553::setLightingColors(uchar type, const Colors &colors)
{
    Colors table = colors;
    if (!variant55328()) {
        // Twice in a row, as this family is sent its colour table. The pair
        // is one write: when the mouse holds the table neither goes out,
        // otherwise both do, although it holds the table after the first.
        m_commands.setColorTable(type, table.data());
        if (m_transport.lastCommandSkipped())
            return;
        const bool resendAll = m_transport.resendAll();
        m_transport.setResendAll(true);
        m_commands.setColorTable(type, table.data());
        m_transport.setResendAll(resendAll);
        return;
    }
    // The 55328 variant only takes the 8-zone table when zone 8 is lit;
    // otherwise it shows one fixed colour, the first zone's.
    if (table[21] || table[22] || table[23])
        m_commands.setColorTable(k55328ColorType, table.data());
    else
        m_commands.setFixedColor(table.data());
}

void Driver553::sendMacro(uchar slot, const Macro &macro)
{
    Macro buffer = macro;
    m_commands.setMacro(slot, buffer.data());
}

void Driver553::sendGunData(int slot, uchar times, uchar x, uchar y)
{
    // A mouse whose third keyboard option is set counts Y the other way.
    uchar option1 = 0, option2 = 0, option3 = 0, option4 = 0;
    m_commands.getKeyboardOptions(option1, option2, option3, option4);
    const uchar sentY = option3 != 0 ? uchar(-int(y)) : y;
    // The mouse counts its gun slots from 0.
    m_commands.setGunData(times, x, sentY, uchar(slot - 1));
}

void Driver553::switchKeyMatrix(int indexNo)
{
    // This family counts its matrices from 0.
    m_commands.setCurrentKeyMatrix(uchar(indexNo - 1));
}

KeyMatrixBytes Driver553::userMatrix(const QVariantList &src64) const
{
    return deviceKeyMatrix(src64, kFamily560);
}

GunMatrices Driver553::makeGunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware,
                                       const QVariantList &firePeriods) const
{
    return gunMatrices(user, firmware, kFamily560, firePeriods);
}

void Driver553::writeKeyMatrix(const KeyMatrixBytes &matrix, uchar number)
{
    KeyMatrixBytes buffer = matrix;
    m_commands.setKeyMatrix(buffer.data(), number);
}

void Driver553::afterGunMatrices()
{
    m_commands.setCurrentKeyMatrix(1);
}
