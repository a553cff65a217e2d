#include "device/connectsequence.h"

#include "device/driver.h"
#include "device/hidthread.h"

void runConnectSequence(Hid_Thread &hid, int index, DpiReports reports)
{
    // Whatever was known of a mouse before: it may have been replugged or
    // changed by another program meanwhile.
    hid.forgetHeld();
    hid.clearHidBusy();
    if (reports == DpiReports::Follow)
        hid.startReportListener(static_cast<uint>(index)); // switches the reports on first
    else
        hid.enableDpiReports();
    hid.driver()->readStateOnConnect();
}
