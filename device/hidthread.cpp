#include "device/hidthread.h"

#include "device/clock.h"
#include "device/devicetable.h"
#include "device/driver.h"
#include "device/hidapibackend.h"
#include "platform/devicelock.h"

#include <QCoreApplication>
#include <QSettings>

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent), m_backend(HidapiBackend::instance()), m_clock(RealClock::instance()),
      m_driver(makeDriver(m_model.family, *this))
{
}

Hid_Thread::~Hid_Thread()
{
    // The listener task works on this object; it must be gone first.
    m_listening = false;
    m_listenerFuture.waitForFinished();
    closeListenerHandle();
    closeCommandHandle();
}

void Hid_Thread::setModel(const DeviceModel &model)
{
    m_model = model;
    // What the mouse holds was known for another model's commands.
    m_held.forgetAll();
    // A driver of the same family keeps what it mirrors of the device.
    if (m_driver->family() != model.family)
        m_driver = makeDriver(model.family, *this);
}

void Hid_Thread::loadDeviceTable(QSettings &config)
{
    QList<DeviceEntry> table = readDeviceTable(config);
    for (DeviceEntry &e : table) {
        e.path.clear();
        e.path2.clear();
        const QList<HidInterfaceInfo> found = m_backend->enumerate(e.vid, e.pid);
        for (const HidInterfaceInfo &i : found) {
            if (i.usagePage == e.usagePage && i.usage == e.usage)
                e.path = QString::fromLocal8Bit(i.path);
            if (i.usagePage == e.usagePage2 && i.usage == e.usage2)
                e.path2 = QString::fromLocal8Bit(i.path);
        }
    }
    m_deviceTable = table;
}

int Hid_Thread::findAnsweringDevice()
{
    m_accessDenied.clear();
    for (int j = 0; j < m_deviceTable.size(); ++j) {
        if (m_deviceTable.at(j).path.isEmpty())
            continue;
        if (chkDeviceIsEnCode(j))
            return j;
    }
    return -1;
}

void Hid_Thread::processGuiEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
