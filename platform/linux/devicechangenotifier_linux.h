#pragma once

#include "platform/devicechangenotifier.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

// Watches udev for hidraw devices coming and going. Reads happen on the GUI
// thread when the monitor's socket is readable; without a udev daemon the
// monitor opens but never fires, and nothing fails.
class UdevMonitor : public DeviceChangeNotifier
{
    Q_OBJECT

public:
    explicit UdevMonitor(QObject *parent = nullptr);
    ~UdevMonitor() override;

    bool isActive() const { return m_monitor != nullptr; }

private:
    void drain();

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
