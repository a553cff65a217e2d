#pragma once

#include <QString>
#include <QtGlobal>

// One supported USB device of the device table, with the paths of its two
// interfaces once detection has found them attached.
struct DeviceEntry
{
    int type = -1;         // 0 keyboard, 1 mouse; kept, not used by detection
    quint16 vid = 0;       // USB vendor id
    quint16 pid = 0;       // USB product id
    quint16 usagePage = 0; // command interface
    quint16 usage = 0;
    quint16 usagePage2 = 0; // second (event) interface
    quint16 usage2 = 0;
    int reportLength = 32;                    // report size without the report id byte
    bool isEncode = false;                    // command traffic is scrambled
    QString sCode = QStringLiteral("731904"); // secrecy code, 6 characters
    QString path;                             // command interface; empty when absent or unusable
    QString path2;                            // event interface; empty when absent or lost
};

// Largest report a transfer accepts: what a hidraw report can hold, less the
// report id byte. Entries outside 1..kMaxReportLength are never used.
constexpr int kMaxReportLength = 4095;

inline bool hasUsableReportLength(const DeviceEntry &e)
{
    return e.reportLength >= 1 && e.reportLength <= kMaxReportLength;
}
