#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <array>

// The mouse takes each DPI stage as a one-byte code whose meaning depends on
// its sensor. Four sensors are known; any other sensor name is treated as the
// first one.

enum class DpiSensor
{
    S4090 = 0,
    S3360 = 1,
    S3050 = 2,
    S3389 = 3
};

constexpr int kDpiStages = 8;

DpiSensor dpiSensorFromName(const QString &sensorType);

// The code of one DPI value. For the 3389 sensor this is only the low byte;
// values above 12799 also need their bit in the high-bit mask.
uchar dpiCode(DpiSensor sensor, int dpi);

struct DpiCodes
{
    std::array<uchar, kDpiStages> codes{};
    // Bit i set when stage i+1 is above 12799 DPI (3389 sensor only).
    uchar highBits = 0;
};

// Codes of the first eight values of the list; missing values count as 0.
DpiCodes dpiCodes(const QString &sensorType, const QVariantList &dpiValues);
