#include "kwinstandin.h"
#include "platform/linux/desktoppointersettings.h"
#include "tests/support/privatebus.h"
#include "tests/support/privatedesktop.h"

#include <QDBusConnection>
#include <QtTest>

// KDE Plasma's pointer settings on a private session bus, where a stand-in
// of KWin's input devices records what is set, and in a temporary
// configuration folder, read back with KDE's own reader (kreadconfig5): what
// it reads is what the desktop reads.

namespace {

constexpr quint16 kVendor = 0x1209;
constexpr quint16 kProduct = 0x0001;
const QString kMouseName = QStringLiteral("TALVERN KESSRA Q718");

PrivateSessionBus *bus = nullptr;

// A key as KDE reads it; groups nest from the outermost.
QString kdeValue(const QString &file, const QStringList &groups, const QString &key)
{
    QStringList arguments{"--file", file};
    for (const QString &group : groups)
        arguments << "--group" << group;
    arguments << "--key" << key;
    QProcess reader;
    reader.start("kreadconfig5", arguments);
    if (!reader.waitForFinished(10000) || reader.exitCode() != 0)
        return QStringLiteral("(kreadconfig5 failed)");
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

const QStringList kMouseGroups{"Libinput", QString::number(kVendor), QString::number(kProduct),
                               kMouseName};

} // namespace

// Counts KDE's settings-changed signals on the bus, as a KDE program would
// receive them.
class ChangeListener : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, int>> changes;
public Q_SLOTS:
    void notifyChange(int type, int category) { changes.append({type, category}); }
};

class TestKdePointerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void speedGoesToTheMousesOwnDevice_data();
    void speedGoesToTheMousesOwnDevice();
    void speedWithoutTheMouseInKWin();
    void sessionWideSettingsInKdeglobals_data();
    void sessionWideSettingsInKdeglobals();
    void oneScreenIsRefused();
    void onX11TheMouseGroupIsKept();
};

void TestKdePointerSettings::initTestCase()
{
    QVERIFY(bus->isValid());
    QVERIFY(!QStandardPaths::findExecutable("kreadconfig5").isEmpty());
    QVERIFY(!QStandardPaths::findExecutable("kwriteconfig5").isEmpty() ||
            !QStandardPaths::findExecutable("kwriteconfig6").isEmpty());
}

void TestKdePointerSettings::speedGoesToTheMousesOwnDevice_data()
{
    QTest::addColumn<uint>("speed"); // Windows units
    QTest::addColumn<QString>("stored");

    QTest::newRow("slowest") << 1u << "-0.900";
    QTest::newRow("default") << 10u << "0.000";
    QTest::newRow("fastest") << 20u << "1.000";
}

void TestKdePointerSettings::speedGoesToTheMousesOwnDevice()
{
    QFETCH(uint, speed);
    QFETCH(QString, stored);

    // The mouse's pointing interface, its keyboard interface (same ids, not
    // a pointer), a touchpad and another mouse.
    KWinStandIn kwin(QString::fromLatin1(bus->address()),
                     {{"event3", "SYNA Touchpad", 0x06cb, 0x00bd, true, true},
                      {"event7", kMouseName, kVendor, kProduct, true, false},
                      {"event8", kMouseName + " Keyboard", kVendor, kProduct, false, false},
                      {"event9", "Other Mouse", 0x046d, 0xc077, true, false}});
    QVERIFY(kwin.isRegistered());

    const std::unique_ptr<PointerSettings> settings = makeKdePointerSettings(true);
    QCOMPARE(settings->desktop(), QString("KDE Plasma, Wayland"));
    settings->setMouse(kVendor, kProduct);
    QVERIFY(settings->setPointerSpeed(speed));
    QCOMPARE(kwin.log(),
             QStringList{"event7 pointerAcceleration " + QString::number(stored.toDouble())});
    QCOMPARE(kdeValue("kcminputrc", kMouseGroups, "PointerAcceleration"), stored);
}

void TestKdePointerSettings::speedWithoutTheMouseInKWin()
{
    KWinStandIn kwin(QString::fromLatin1(bus->address()),
                     {{"event9", "Other Mouse", 0x046d, 0xc077, true, false}});
    QVERIFY(kwin.isRegistered());
    const std::unique_ptr<PointerSettings> settings = makeKdePointerSettings(true);
    settings->setMouse(kVendor, kProduct);
    QTest::ignoreMessage(QtDebugMsg, "KWin has no pointing device of the mouse 1209:0001");
    QVERIFY(!settings->setPointerSpeed(15));
    QCOMPARE(kwin.log(), QStringList());

    // And before any mouse is connected, nothing is asked of KWin at all.
    const std::unique_ptr<PointerSettings> unconnected = makeKdePointerSettings(true);
    QTest::ignoreMessage(QtDebugMsg, "No mouse connected to set the pointer speed of");
    QVERIFY(!unconnected->setPointerSpeed(15));
}

void TestKdePointerSettings::sessionWideSettingsInKdeglobals_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("key");

    QTest::newRow("double-click 830 ms") << true << 830u << "DoubleClickInterval";
    QTest::newRow("double-click 200 ms") << true << 200u << "DoubleClickInterval";
    QTest::newRow("7 wheel lines") << false << 7u << "WheelScrollLines";
    QTest::newRow("1 wheel line") << false << 1u << "WheelScrollLines";
}

void TestKdePointerSettings::sessionWideSettingsInKdeglobals()
{
    QFETCH(bool, doubleClick);
    QFETCH(uint, value);
    QFETCH(QString, key);

    QDBusConnection listenerBus =
        QDBusConnection::connectToBus(QString::fromLatin1(bus->address()), "kde-program");
    ChangeListener listener;
    QVERIFY(listenerBus.connect(QString(), "/KGlobalSettings", "org.kde.KGlobalSettings",
                                "notifyChange", &listener, SLOT(notifyChange(int, int))));

    const std::unique_ptr<PointerSettings> settings = makeKdePointerSettings(true);
    QVERIFY(doubleClick ? settings->setDoubleClickTime(value)
                        : settings->setWheelScrollLines(value));
    QCOMPARE(kdeValue("kdeglobals", {"KDE"}, key), QString::number(value));
    // Settings changed (3), of the mouse (0).
    QTRY_COMPARE(listener.changes, (QList<QPair<int, int>>{{3, 0}}));
    QDBusConnection::disconnectFromBus("kde-program");
}

void TestKdePointerSettings::oneScreenIsRefused()
{
    const std::unique_ptr<PointerSettings> settings = makeKdePointerSettings(true);
    QVERIFY(settings->setWheelScrollLines(4));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("KDE has no setting for 1000 wheel lines"));
    QVERIFY(!settings->setWheelScrollLines(1000));
    QCOMPARE(kdeValue("kdeglobals", {"KDE"}, "WheelScrollLines"), QString("4"));
}

void TestKdePointerSettings::onX11TheMouseGroupIsKept()
{
    // The X server of the test has no libinput device of the mouse (there
    // may be no X server at all): the stored setting is written, the one
    // applied now cannot be, and the call says so.
    const std::unique_ptr<PointerSettings> settings = makeKdePointerSettings(false);
    QCOMPARE(settings->desktop(), QString("KDE Plasma, X11"));
    settings->setMouse(kVendor, kProduct);
    QTest::ignoreMessage(
        QtDebugMsg,
        QRegularExpression("No X display|No libinput X input device of the mouse 1209:0001"));
    QVERIFY(!settings->setPointerSpeed(16));
    QCOMPARE(kdeValue("kcminputrc", {"Mouse"}, "XLbInptPointerAcceleration"), QString("0.600"));
}

int main(int argc, char *argv[])
{
    PrivateDesktopSettings desktop;
    PrivateSessionBus privateBus;
    bus = &privateBus;
    QCoreApplication app(argc, argv);
    TestKdePointerSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kdepointersettings.moc"
