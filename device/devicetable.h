#pragma once

#include "device/deviceentry.h"

#include <QList>

class QSettings;

// Upper bound on common/deviceCount: a corrupt or hostile count must not make
// detection loop for ages over entries that cannot exist.
constexpr int kMaxDeviceCount = 256;

// Parses a 16-bit hexadecimal value written without prefix ("1209", "FF00");
// text that does not parse, or does not fit 16 bits, gives 0.
quint16 parseHex16(const QString &text);

// Reads entry n (the group named by its number) of a device table.
DeviceEntry readDeviceEntry(QSettings &config, int n);

// Reads the device table (common/deviceCount and the numbered entry groups)
// from an open application configuration file. Both paths stay empty.
QList<DeviceEntry> readDeviceTable(QSettings &config);
