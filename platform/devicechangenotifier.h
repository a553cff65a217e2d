#pragma once

#include <QObject>

// Tells the main window that the set of attached devices changed. The
// platform side decides where that comes from (udev on Linux, the window's
// WM_DEVICECHANGE on Windows); tests emit it by hand through notify().
class DeviceChangeNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void notify() { Q_EMIT devicesChanged(); }

    // The platform's notifier; it never fires where the platform has none.
    static DeviceChangeNotifier *create(QObject *parent);

Q_SIGNALS:
    void devicesChanged();
};
