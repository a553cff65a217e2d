/*
 * Watches udev for hidraw devices being added or removed. The monitor's socket is wired to drain()
 * through a socket notifier on the GUI thread. When any setup step fails, construction stops there
 * and no socket notifier is created, so the object simply never emits.
 */
#include "platform/linux/devicechangenotifier_linux.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

DeviceChangeNotifier *DeviceChangeNotifier::create(QObject *parent)
{
    return new UdevMonitor(parent);
}

UdevMonitor::UdevMonitor(QObject *parent) : DeviceChangeNotifier(parent)
{
    m_udev = udev_new();
    if (!m_udev) {
        qDebug() << "Device changes: udev is not available";
        return;
    }
    // The "udev" source delivers events after udev has finished processing them, rather than raw
    // kernel events.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor) {
        qDebug() << "Device changes: cannot open the udev monitor";
        return;
    }
    udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr);
    if (udev_monitor_enable_receiving(m_monitor) < 0) {
        qDebug() << "Device changes: the udev monitor does not receive";
        // Dropping the monitor makes isActive() report false; the udev context is kept until the
        // destructor.
        udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        return;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevMonitor::drain);
}

UdevMonitor::~UdevMonitor()
{
    // The socket notifier goes first, so the socket is no longer watched once the monitor is
    // released.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void UdevMonitor::drain()
{
    // One notification per readable burst: the window restarts its poll
    // timer anyway, so several events in a row collapse into one check.
    bool any = false;
    // The loop reads until the monitor has nothing queued, and each device is released at once
    // because only the fact of a change matters.
    while (udev_device *dev = udev_monitor_receive_device(m_monitor)) {
        udev_device_unref(dev);
        any = true;
    }
    if (any)
        notify();
}
