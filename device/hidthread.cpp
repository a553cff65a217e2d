// The device object: wires the detector, the transport, the report listener
// and the family driver together and passes their signals on.

#include "device/hidthread.h"

#include "device/checksum.h"
#include "device/driver.h"
#include "device/scramble.h"

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent), m_driver(makeDriver(m_transport.model().family, m_transport))
{
    // Direct connections: each signal leaves on the thread its component
    // emits it on (a command's thread, or the listener's pool thread).
    connect(&m_transport, &Transport::commandFailed, this, &Hid_Thread::commandFailed,
            Qt::DirectConnection);
    connect(&m_transport, &Transport::deviceLockWaiting, this, &Hid_Thread::deviceLockWaiting,
            Qt::DirectConnection);
    connect(&m_transport, &Transport::deviceLockTimedOut, this, &Hid_Thread::deviceLockTimedOut,
            Qt::DirectConnection);
    connect(&m_listener, &ReportListener::dpiStageReported, this, &Hid_Thread::dpiStageReported,
            Qt::DirectConnection);
    connect(&m_listener, &ReportListener::deviceRemoved, this, &Hid_Thread::deviceRemoved,
            Qt::DirectConnection);
}

Hid_Thread::~Hid_Thread()
{
    // The listener task emits this object's signals; it must be gone first.
    m_listener.stopAndWait();
}

void Hid_Thread::setModel(const DeviceModel &model)
{
    m_transport.setModel(model);
    // A driver of the same family keeps what it mirrors of the device.
    if (m_driver->family() != model.family)
        m_driver = makeDriver(model.family, m_transport);
}

void Hid_Thread::loadDeviceTable(QSettings &config)
{
    m_devices.loadTable(config, *m_transport.backend());
}

void Hid_Thread::startReportListener(uint index)
{
    m_listener.stopAndWait();
    enableDpiReports();
    m_listener.start(index);
}

bool Hid_Thread::enableDpiReports()
{
    // Which options and which bit is the family's business.
    return m_driver->enableDpiReports();
}

uchar Hid_Thread::hidCS(uchar *block)
{
    return commandChecksum(block);
}

void Hid_Thread::USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[])
{
    scrambleBlock(FIFOBuf, SecrecyCode);
}

void Hid_Thread::USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[])
{
    unscrambleBlock(FIFOBuf, SecrecyCode);
}
