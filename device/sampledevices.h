#pragma once

#include "device/deviceentry.h"

#include <QList>

// The sample device table compiled into the program (":/DevInfo.ini"): a
// keyboard (entry 0) and the mouse (entry 1). Nothing detects devices from
// it; it is the reference identity for the virtual mouse in tests, the
// benchmarks and the tools.
QList<DeviceEntry> sampleDeviceTable();

// Entry 1 of the sample table, the mouse: vid 1209, pid 0002, command
// interface ff00/ff00, event interface ff01/ff01, 32-byte reports.
DeviceEntry sampleMouseEntry();
