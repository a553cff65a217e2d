#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

// A small stand-in of KWin's input devices on a private bus: the device
// manager listing the devices' sysfs names, and one object per device with
// the properties KWin gives them. Every property written over D-Bus is
// recorded as "sysName property value". The objects live in a thread of
// their own, so that the code under test can make blocking calls to them
// from the main thread.
class KWinInputDevice : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(QString sysName MEMBER m_sysName)
    Q_PROPERTY(QString name MEMBER m_name)
    Q_PROPERTY(uint vendor MEMBER m_vendor)
    Q_PROPERTY(uint product MEMBER m_product)
    Q_PROPERTY(bool pointer MEMBER m_pointer)
    Q_PROPERTY(bool touchpad MEMBER m_touchpad)
    Q_PROPERTY(double pointerAcceleration READ pointerAcceleration WRITE setPointerAcceleration)

public:
    KWinInputDevice(QStringList *log, QMutex *lock, const QString &sysName, const QString &name,
                    uint vendor, uint product, bool pointer, bool touchpad)
        : m_log(log), m_lock(lock), m_sysName(sysName), m_name(name), m_vendor(vendor),
          m_product(product), m_pointer(pointer), m_touchpad(touchpad)
    {
    }

    double pointerAcceleration() const { return m_acceleration; }
    void setPointerAcceleration(double value)
    {
        m_acceleration = value;
        QMutexLocker locked(m_lock);
        m_log->append(QStringLiteral("%1 pointerAcceleration %2").arg(m_sysName).arg(value));
    }

private:
    QStringList *m_log;
    QMutex *m_lock;
    QString m_sysName;
    QString m_name;
    uint m_vendor;
    uint m_product;
    bool m_pointer;
    bool m_touchpad;
    double m_acceleration = 0.0;
};

class KWinDeviceManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDeviceManager")
    Q_PROPERTY(QStringList devicesSysNames MEMBER m_sysNames)

public:
    QStringList m_sysNames;
};

class KWinStandIn
{
public:
    struct Device
    {
        QString sysName;
        QString name;
        uint vendor;
        uint product;
        bool pointer;
        bool touchpad;
    };

    // Owns org.kde.KWin on the bus at address with the devices given.
    KWinStandIn(const QString &address, const QList<Device> &devices)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("kwin-stand-in")))
    {
        m_thread.start();
        m_manager.moveToThread(&m_thread);
        for (const Device &d : devices) {
            auto *object = new KWinInputDevice(&m_log, &m_lock, d.sysName, d.name, d.vendor,
                                               d.product, d.pointer, d.touchpad);
            object->moveToThread(&m_thread);
            m_devices.append(object);
            m_manager.m_sysNames << d.sysName;
            m_bus.registerObject(QStringLiteral("/org/kde/KWin/InputDevice/") + d.sysName, object,
                                 QDBusConnection::ExportAllProperties);
        }
        m_bus.registerObject(QStringLiteral("/org/kde/KWin/InputDevice"), &m_manager,
                             QDBusConnection::ExportAllProperties);
        m_registered = m_bus.registerService(QStringLiteral("org.kde.KWin"));
    }

    ~KWinStandIn()
    {
        m_bus.unregisterService(QStringLiteral("org.kde.KWin"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kwin-stand-in"));
        m_thread.quit();
        m_thread.wait();
        qDeleteAll(m_devices);
    }

    bool isRegistered() const { return m_registered; }

    QStringList log()
    {
        QMutexLocker locked(&m_lock);
        return m_log;
    }

private:
    QDBusConnection m_bus;
    QThread m_thread;
    KWinDeviceManager m_manager;
    QList<KWinInputDevice *> m_devices;
    QStringList m_log;
    QMutex m_lock;
    bool m_registered = false;
};
