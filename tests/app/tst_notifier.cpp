#include "app/notifier.h"
#include "tests/support/privatebus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

// Desktop notices through the freedesktop notification service of a private
// session bus (a stand-in service that records what it is asked), and the
// tray's balloon where no service is there.
class TestNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesInsteadOfStacking();
    void withoutServiceTheTraySays();
};

namespace {

// The service as a desktop runs it: each notice gets a new id unless it
// replaces one.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        uint replaces;
        QString summary;
        QString body;
        int timeout;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &, uint replaces, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int timeout)
    {
        calls << Call{replaces, summary, body, timeout};
        return replaces ? replaces : ++m_next;
    }

private:
    uint m_next = 40;
};

} // namespace

void TestNotifier::replacesInsteadOfStacking()
{
    NotificationService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    QStringList balloons;
    Notifier notifier([&](const QString &t, const QString &x) { balloons << t + ": " + x; });
    notifier.show(QStringLiteral("Profile"), QStringLiteral("Game"));
    // Two more before the first is answered: only the latest follows, and
    // it replaces the first.
    notifier.show(QStringLiteral("DPI"), QStringLiteral("800"));
    notifier.show(QStringLiteral("DPI"), QStringLiteral("1600"));
    QTRY_COMPARE(service.calls.size(), 2);
    QTRY_COMPARE(notifier.shownId(), 41u);
    QCOMPARE(service.calls.at(0).replaces, 0u);
    QCOMPARE(service.calls.at(0).summary, QStringLiteral("Profile"));
    QCOMPARE(service.calls.at(0).body, QStringLiteral("Game"));
    QCOMPARE(service.calls.at(0).timeout, Notifier::kTimeoutMs);
    QCOMPARE(service.calls.at(1).replaces, 41u);
    QCOMPARE(service.calls.at(1).body, QStringLiteral("1600"));
    QVERIFY(balloons.isEmpty());

    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void TestNotifier::withoutServiceTheTraySays()
{
    QStringList balloons;
    Notifier notifier([&](const QString &t, const QString &x) { balloons << t + ": " + x; });
    notifier.show(QStringLiteral("Profile"), QStringLiteral("Work"));
    QCOMPARE(balloons, QStringList{QStringLiteral("Profile: Work")});
}

int main(int argc, char *argv[])
{
    // Never the notices of the desktop running the test.
    PrivateSessionBus bus;
    QCoreApplication app(argc, argv);
    if (!bus.isValid())
        qFatal("no private session bus: is dbus-daemon installed?");
    TestNotifier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notifier.moc"
