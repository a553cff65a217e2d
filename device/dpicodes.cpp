/*
 * Turns DPI values into the one-byte stage codes the mouse takes, with the encoding chosen by
 * sensor name. dpiCodes walks all eight stages, reading missing values as 0, and for the 3389
 * sensor also collects the high-bit mask.
 */
#include "device/dpicodes.h"

#include <QDebug>

namespace {

constexpr int k3389HighThreshold = 12799;

uchar code4090(int dpi)
{
    // Above 5000 the sensor counts in steps of 200 and flags it with 0x40.
    if (dpi > 5000)
        return uchar((dpi / 200) | 0x40);
    return uchar(dpi / 100 - 1);
}

uchar code3050(int dpi)
{
    struct Step
    {
        int upTo;
        uchar code;
    };
    static const Step steps[] = {{250, 1},     {500, 2},     {750, 3},     {1000, 4},
                                 {1250, 5},    {1500, 6},    {1750, 7},    {2000, 8},
                                 {2500, 0x45}, {3000, 0x46}, {3500, 0x47}, {4000, 0x48}};
    // Steps are checked in rising order, so the first bound at or above the value wins: 1100 DPI
    // falls to the 1250 step, code 5.
    for (const Step &step : steps) {
        if (dpi <= step.upTo)
            return step.code;
    }
    qDebug() << "DPI" << dpi << "is above the 3050 sensor's range, code" << Qt::hex << 0x48;
    return 0x48;
}

} // namespace

DpiSensor dpiSensorFromName(const QString &sensorType)
{
    if (sensorType == QLatin1String("3360"))
        return DpiSensor::S3360;
    if (sensorType == QLatin1String("3050"))
        return DpiSensor::S3050;
    if (sensorType == QLatin1String("3389"))
        return DpiSensor::S3389;
    return DpiSensor::S4090;
}

uchar dpiCode(DpiSensor sensor, int dpi)
{
    switch (sensor) {
    case DpiSensor::S3360:
        return uchar(dpi / 100 - 1);
    case DpiSensor::S3050:
        return code3050(dpi);
    case DpiSensor::S3389:
        // The cast keeps only the low byte: 13000 DPI gives 260, code 4, and dpiCodes sets that
        // stage's high bit.
        return uchar(dpi / 50);
    case DpiSensor::S4090:
        break;
    }
    return code4090(dpi);
}

DpiCodes dpiCodes(const QString &sensorType, const QVariantList &dpiValues)
{
    const DpiSensor sensor = dpiSensorFromName(sensorType);
    DpiCodes result;
    for (int stage = 0; stage < kDpiStages; ++stage) {
        const int dpi = stage < dpiValues.size() ? dpiValues.at(stage).toInt() : 0;
        result.codes[stage] = dpiCode(sensor, dpi);
        if (sensor == DpiSensor::S3389 && dpi > k3389HighThreshold)
            result.highBits |= uchar(1u << stage);
    }
    return result;
}
