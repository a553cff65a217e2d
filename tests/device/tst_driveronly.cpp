// The family drivers over a bare transport, with no device object: what
// they send, the pauses they ask for, what the transport's record of the
// mouse leaves out, and the failures it reports itself.

#include "device/clock.h"
#include "device/devicedetector.h"
#include "device/driver.h"
#include "device/sampledevices.h"
#include "device/transport.h"
#include "device/virtualmouse.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Family = VirtualMouse::Family;
using Operation = std::function<void(DeviceDriver &)>;
Q_DECLARE_METATYPE(VirtualMouse::Family)
Q_DECLARE_METATYPE(Operation)

namespace {

// A virtual mouse on a virtual clock, a table with its entry and a
// transport to it, and the driver of the family over that transport.
struct BareRig
{
    explicit BareRig(Family family, bool gun = false)
        : mouse(sampleMouseEntry(), &clock), transport(devices)
    {
        mouse.setFamily(family);
        DeviceEntry e = sampleMouseEntry();
        e.path = QString::fromLatin1(mouse.commandPath());
        e.path2 = QString::fromLatin1(mouse.eventPath());
        devices.setTable({e});
        transport.setBackend(&mouse);
        transport.setClock(&clock);
        transport.setCurrentIndex(0);
        const QString name = family == Family::F560 ? "560" : "553";
        transport.setModel(DeviceModel{name, gun});
        driver = makeDriver(name, transport);
    }

    // Command blocks received so far, without their checksum byte.
    QStringList blocks() const
    {
        QStringList out;
        for (const QByteArray &b : mouse.receivedBlocks())
            out << QString::fromLatin1(b.left(7).toHex(' '));
        return out;
    }

    VirtualClock clock;
    VirtualMouse mouse;
    DeviceDetector devices;
    Transport transport;
    std::unique_ptr<DeviceDriver> driver;
};

} // namespace

class TestDriverOnly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wireAndPauses_data();
    void wireAndPauses();
    void heldSettingIsLeftOut();
    void busyLinkIsReported();
};

void TestDriverOnly::wireAndPauses_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<bool>("gun");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QList<int>>("pauses");

    QTest::newRow("553 rate: set and wait")
        << Family::F553 << false << Operation([](DeviceDriver &d) { d.setReportRate(4); })
        << QStringList{"01 04 00 00 00 00 00"} << QList<int>{64, 64};
    QTest::newRow("560 stage: one block per profile")
        << Family::F560 << false << Operation([](DeviceDriver &d) { d.setCurrentDpiStage(2); })
        << QStringList{"04 01 02 00 00 00 00", "04 02 02 00 00 00 00", "04 03 02 00 00 00 00",
                       "04 04 02 00 00 00 00"}
        << QList<int>{64, 64, 64, 64, 64, 64, 64, 64};
    // 128 bytes in four 32-byte reports, 120 ms after each.
    QTest::newRow("553 macro: data stage")
        << Family::F553 << false << Operation([](DeviceDriver &d) { d.sendMacro(3, {}); })
        << QStringList{"13 03 80 00 00 00 00"} << QList<int>{64, 64, 120, 120, 120, 120, 64, 64};
    // The read has no pauses, the option write without wait 8 ms.
    QTest::newRow("560 dpi reports: read, then write")
        << Family::F560 << false
        << Operation([](DeviceDriver &d) { QVERIFY(d.enableDpiReports()); })
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00"} << QList<int>{8};
    QTest::newRow("560 gun connect: images 0..4 read")
        << Family::F560 << true << Operation([](DeviceDriver &d) { d.readStateOnConnect(); })
        << QStringList{"8c 00 00 00 00 00 00", "8c 01 00 00 00 00 00", "8c 02 00 00 00 00 00",
                       "8c 03 00 00 00 00 00", "8c 04 00 00 00 00 00"}
        << QList<int>();
}

void TestDriverOnly::wireAndPauses()
{
    QFETCH(Family, family);
    QFETCH(bool, gun);
    QFETCH(Operation, operation);
    QFETCH(QStringList, blocks);
    QFETCH(QList<int>, pauses);

    BareRig rig(family, gun);
    operation(*rig.driver);
    QCOMPARE(rig.blocks(), blocks);
    QCOMPARE(rig.clock.pauses(), pauses);
    QVERIFY(rig.transport.isLinkFree());
    QCOMPARE(rig.mouse.openHandles(), 0);
}

void TestDriverOnly::heldSettingIsLeftOut()
{
    BareRig rig(Family::F553);
    rig.driver->setReportRate(4);
    QVERIFY(!rig.transport.lastCommandSkipped());
    rig.driver->setReportRate(4);
    QVERIFY(rig.transport.lastCommandSkipped());
    QCOMPARE(rig.blocks(), QStringList{"01 04 00 00 00 00 00"});

    // Asked to send everything, the transport sends it again.
    rig.transport.setResendAll(true);
    rig.driver->setReportRate(4);
    QVERIFY(!rig.transport.lastCommandSkipped());
    QCOMPARE(rig.blocks(), (QStringList{"01 04 00 00 00 00 00", "01 04 00 00 00 00 00"}));
}

void TestDriverOnly::busyLinkIsReported()
{
    BareRig rig(Family::F560);
    QSignalSpy failed(&rig.transport, &Transport::commandFailed);
    // Someone holds the token: the 560 report rate gives up after the
    // attempts, under its busy message, and sends nothing.
    QVERIFY(rig.transport.waitLinkFree());
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 01");
    rig.driver->setReportRate(2);
    QCOMPARE(rig.blocks(), QStringList());
    QCOMPARE(rig.clock.pauses(), QList<int>(Transport::kLinkWaitAttempts, 8));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("cmd Failed 01 (the link stayed busy, nothing was sent)"));
}

QTEST_GUILESS_MAIN(TestDriverOnly)
#include "tst_driveronly.moc"
