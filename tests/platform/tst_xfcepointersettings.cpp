#include "platform/linux/desktoppointersettings.h"
#include "tests/support/privatebus.h"
#include "tests/support/privatedesktop.h"

#include <QtTest>

// Xfce's pointer settings in the real xfconfd, started on demand by a
// private session bus with a temporary configuration folder, and read back
// with xfconf-query. The kernel's input devices are a small /sys tree of the
// test's making.

namespace {

constexpr quint16 kVendor = 0x1209;
constexpr quint16 kProduct = 0x0001;

PrivateSessionBus *bus = nullptr;

// One input device as the kernel lists it: ids in hexadecimal, a mouseN
// handler for a pointing one.
void addInputDevice(const QString &sysRoot, const QString &event, const QString &vendor,
                    const QString &product, const QString &name, bool pointing)
{
    const QString device = sysRoot + "/class/input/" + event + "/device";
    QDir().mkpath(device + "/id");
    if (pointing)
        QDir().mkpath(device + "/mouse3");
    const auto write = [](const QString &path, const QString &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8() + "\n");
    };
    write(device + "/id/vendor", vendor);
    write(device + "/id/product", product);
    write(device + "/name", name);
}

// xfconf-query's listing of a channel: "property value" lines.
QStringList channel(const QString &name)
{
    QProcess query;
    query.start("xfconf-query", {"--channel", name, "--list", "--verbose"});
    if (!query.waitForFinished(10000) || query.exitCode() != 0)
        return {"(xfconf-query failed)"};
    QStringList lines;
    for (const QString &line :
         QString::fromUtf8(query.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        lines << line.simplified();
    return lines;
}

} // namespace

class TestXfcePointerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void accelerationOfTheMousesDevices_data();
    void accelerationOfTheMousesDevices();
    void doubleClickTimeInXsettings();
    void noWheelLines();
    void mouseNotPlugged();

private:
    QTemporaryDir m_sys;
};

void TestXfcePointerSettings::initTestCase()
{
    QVERIFY(bus->isValid());
    QVERIFY(m_sys.isValid());
    // The mouse's pointing interface under a name Xfce must clean up, its
    // keyboard interface, and another mouse.
    addInputDevice(m_sys.path(), "event7", "1209", "0001", "TALVERN KESSRA Q718 (2.4G)", true);
    addInputDevice(m_sys.path(), "event8", "1209", "0001", "TALVERN KESSRA Q718 Keyboard", false);
    addInputDevice(m_sys.path(), "event9", "046d", "c077", "Other Mouse", true);
}

void TestXfcePointerSettings::accelerationOfTheMousesDevices_data()
{
    QTest::addColumn<uint>("speed"); // Windows units
    QTest::addColumn<QString>("stored");

    QTest::newRow("slowest") << 1u << "0.500000";
    QTest::newRow("default") << 10u << "5.000000";
    QTest::newRow("fastest") << 20u << "10.000000";
}

void TestXfcePointerSettings::accelerationOfTheMousesDevices()
{
    QFETCH(uint, speed);
    QFETCH(QString, stored);

    const std::unique_ptr<PointerSettings> settings = makeXfcePointerSettings(m_sys.path());
    settings->setMouse(kVendor, kProduct);
    QVERIFY(settings->setPointerSpeed(speed));
    // The name as Xfce's mouse settings make it; nothing for the keyboard
    // interface or the other mouse.
    QCOMPARE(channel("pointers"), QStringList{"/TALVERN_KESSRA_Q718_24G/Acceleration " + stored});
}

void TestXfcePointerSettings::doubleClickTimeInXsettings()
{
    const std::unique_ptr<PointerSettings> settings = makeXfcePointerSettings(m_sys.path());
    QVERIFY(settings->supports(PointerSettings::DoubleClickTime));
    QVERIFY(settings->setDoubleClickTime(690));
    QCOMPARE(channel("xsettings"), QStringList{"/Net/DoubleClickTime 690"});
}

void TestXfcePointerSettings::noWheelLines()
{
    const std::unique_ptr<PointerSettings> settings = makeXfcePointerSettings(m_sys.path());
    QVERIFY(!settings->supports(PointerSettings::WheelScrollLines));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Xfce has no setting for 3 wheel lines"));
    QVERIFY(!settings->setWheelScrollLines(3));
}

void TestXfcePointerSettings::mouseNotPlugged()
{
    const QStringList before = channel("pointers");
    const std::unique_ptr<PointerSettings> settings = makeXfcePointerSettings(m_sys.path());
    settings->setMouse(0x1209, 0x0002);
    QTest::ignoreMessage(QtDebugMsg, "No input device of the mouse 1209:0002");
    QVERIFY(!settings->setPointerSpeed(12));
    QCOMPARE(channel("pointers"), before);
}

int main(int argc, char *argv[])
{
    PrivateDesktopSettings desktop;
    PrivateSessionBus privateBus;
    bus = &privateBus;
    QCoreApplication app(argc, argv);
    TestXfcePointerSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xfcepointersettings.moc"
