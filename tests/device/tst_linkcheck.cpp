/*
 * Tests chkDeviceIsEnCode and the secrecy code command against one virtual mouse on a virtual
 * clock. A Rig gives the host a device table entry that points at the mouse's command and event
 * paths, so the host's scrambling flag and code can differ from the device's. Each check is judged
 * by the feature reports in the mouse's trace, the blocks it received and the pauses taken. It is
 * also judged by whether the link token and backend handles are released afterwards.
 */
#include "device/checksum.h"
#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"
#include "multibackend.h"

#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// Starts from the sample entry and overrides only the scrambling flag and the code.
DeviceEntry identity(bool isEncode, const QString &sCode)
{
    DeviceEntry e = sampleMouseEntry();
    e.isEncode = isEncode;
    e.sCode = sCode;
    return e;
}

// One virtual mouse attached; the host's entry may differ from the mouse's
// own identity in its scrambling flag and secrecy code.
struct Rig
{
    // The members are built in declaration order: clock comes before mouse, which is given its
    // address, and mouse comes before backend, which takes a pointer to it.
    Rig(const DeviceEntry &host, const DeviceEntry &device)
        : mouse(device, &clock), backend({&mouse})
    {
        hid.setBackend(&backend);
        hid.setClock(&clock);
        DeviceEntry e = host;
        // The paths are taken from the mouse, so the host's table addresses it whatever paths the
        // host entry carried.
        e.path = QString::fromLatin1(mouse.commandPath());
        e.path2 = QString::fromLatin1(mouse.eventPath());
        hid.setDeviceTable({e});
    }

    VirtualClock clock;
    VirtualMouse mouse;
    MultiBackend backend;
    Hid_Thread hid;
};

// Reproduces the four low bytes std::rand gives after seeding with t, as one candidate for what
// the check sent.
QByteArray drawsSeededWith(std::time_t t)
{
    std::srand(static_cast<unsigned>(t));
    QByteArray r;
    for (int i = 0; i < 4; ++i)
        r.append(char(std::rand() & 0xff));
    return r;
}

} // namespace

class TestLinkCheck : public QObject
{
    Q_OBJECT

private slots:
    void linkCheck_data();
    void linkCheck();
    void sendsTimeSeededBytes();
    void busyLinkPasses();
    void secrecyCodeCommand();
    void linkWaitRunsEvents();
};

// reports counts trace lines: a send and its answer make 2, a send with no answer makes 1, and a
// refused open makes 0.
void TestLinkCheck::linkCheck_data()
{
    QTest::addColumn<bool>("isEncode");
    QTest::addColumn<QString>("hostCode");
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("reports"); // feature reports on the wire

    const int none = int(VirtualMouse::Fault::None);
    QTest::newRow("plain") << false << "731904"
                           << "731904" << none << true << 2;
    QTest::newRow("plain: the code plays no part") << false << "111111"
                                                   << "731904" << none << true << 2;
    QTest::newRow("scrambled") << true << "731904"
                               << "731904" << none << true << 2;
    QTest::newRow("scrambled, own code") << true << "Q7x!0z"
                                         << "Q7x!0z" << none << true << 2;
    QTest::newRow("wrong secrecy code") << true << "111111"
                                        << "731904" << none << false << 2;
    // A five-character code is not loaded, so the host keeps zeros and the check fails against the
    // device's code.
    QTest::newRow("code of wrong length: the loaded zeros stay") << true << "73190"
                                                                 << "731904" << none << false << 2;
    // A seven-character host code is not loaded either; against a device with an empty code, the
    // check is expected to pass.
    QTest::newRow("code of wrong length, device without code") << true << "7319045"
                                                               << "" << none << true << 2;
    QTest::newRow("no answer") << false << "731904"
                               << "731904" << int(VirtualMouse::Fault::NoAnswer) << false << 1;
    QTest::newRow("wrong answer") << true << "731904"
                                  << "731904" << int(VirtualMouse::Fault::WrongAnswer) << false
                                  << 2;
    QTest::newRow("open refused") << false << "731904"
                                  << "731904" << int(VirtualMouse::Fault::RefuseOpen) << false << 0;
}

void TestLinkCheck::linkCheck()
{
    QFETCH(bool, isEncode);
    QFETCH(QString, hostCode);
    QFETCH(QString, deviceCode);
    QFETCH(int, fault);

    Rig rig(identity(isEncode, hostCode), identity(isEncode, deviceCode));
    rig.mouse.setFault(VirtualMouse::Fault(fault));
    // A nonzero index set beforehand shows that the check sets the current index to 0.
    rig.hid.setCurrentIndex(5);

    QTEST(rig.hid.chkDeviceIsEnCode(0), "passes");
    QCOMPARE(rig.hid.currentIndex(), 0);
    QTEST(int(rig.mouse.trace().lines().size()), "reports");
    // Whatever the outcome, the link token must be free, no handle may stay open and no pause may
    // have been taken.
    QVERIFY(rig.hid.isLinkFree());
    QCOMPARE(rig.backend.openHandles(), 0);
    QVERIFY(rig.clock.pauses().isEmpty());

    // Only a code of exactly six characters is loaded, into bytes 1..6.
    QByteArray expectedCode(8, '\0');
    if (hostCode.size() == 6)
        expectedCode.replace(1, 6, hostCode.toLatin1());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.hid.secrecyCode()), 8).toHex(' '),
             expectedCode.toHex(' '));

    QFETCH(bool, passes);
    if (passes) {
        // What the device understood: code 0x00, four bytes, zeros, checksum.
        const QByteArray block = rig.mouse.receivedBlocks().first();
        QCOMPARE(block.at(0), '\0');
        QCOMPARE(block.mid(5, 2), QByteArray(2, '\0'));
        QCOMPARE(uchar(block.at(7)),
                 commandChecksum(reinterpret_cast<const uchar *>(block.data())));
    }
}

// The seed is the wall-clock second, which may tick during the check, so every second from before
// to after is tried.
void TestLinkCheck::sendsTimeSeededBytes()
{
    Rig rig(identity(false, "731904"), identity(false, "731904"));
    const std::time_t before = std::time(nullptr);
    QVERIFY(rig.hid.chkDeviceIsEnCode(0));
    const std::time_t after = std::time(nullptr);

    const QByteArray sent = rig.mouse.receivedBlocks().first().mid(1, 4);
    QList<QByteArray> candidates;
    for (std::time_t t = before; t <= after; ++t)
        candidates << drawsSeededWith(t);
    QVERIFY2(candidates.contains(sent), sent.toHex(' ').constData());
}

// With the token held elsewhere, the check waits kLinkWaitAttempts pauses of 8 and logs a failure.
// It then passes without opening the device.
void TestLinkCheck::busyLinkPasses()
{
    Rig rig(identity(true, "731904"), identity(true, "731904"));
    QVERIFY(rig.hid.waitLinkFree()); // another command holds the link

    // A command is on its way to the device, so it is there: the check
    // passes without an exchange.
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
    QVERIFY(rig.hid.chkDeviceIsEnCode(0));
    QCOMPARE(rig.hid.currentIndex(), 0);
    QCOMPARE(rig.clock.pauses(), QList<int>(Hid_Thread::kLinkWaitAttempts, 8));
    QVERIFY(rig.mouse.trace().lines().isEmpty());
    QCOMPARE(rig.backend.opens(), 0);
    // The token stays with the command that holds it.
    QVERIFY(!rig.hid.isLinkFree());
}

void TestLinkCheck::secrecyCodeCommand()
{
    Rig rig(identity(false, "731904"), identity(false, "731904"));
    rig.hid.setCurrentIndex(0);

    uchar b1 = 0x12, b2 = 0x34, b3 = 0x56, b4 = 0x78;
    rig.hid.hid553_00H_GetSecrecyCode(b1, b2, b3, b4);
    QCOMPARE(rig.mouse.trace().lines(), QStringList({"0 > feature 00 00 12 34 56 78 00 00 eb",
                                                     "0 < feature 00 00 12 34 56 78 00 00 eb"}));
    // The answer echoes the four bytes, so the out-parameters read back unchanged.
    QCOMPARE(QList<int>({b1, b2, b3, b4}), QList<int>({0x12, 0x34, 0x56, 0x78}));

    // Busy: nothing is sent and the arguments keep their values.
    QVERIFY(rig.hid.waitLinkFree());
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
    rig.hid.hid553_00H_GetSecrecyCode(b1, b2, b3, b4);
    QCOMPARE(QList<int>({b1, b2, b3, b4}), QList<int>({0x12, 0x34, 0x56, 0x78}));
    QCOMPARE(rig.mouse.trace().lines().size(), 2);
    rig.hid.clearHidBusy();

    // No device: the answer reads as zeros.
    rig.mouse.unplug();
    rig.hid.hid553_00H_GetSecrecyCode(b1, b2, b3, b4);
    QCOMPARE(QList<int>({b1, b2, b3, b4}), QList<int>({0, 0, 0, 0}));
    QVERIFY(rig.hid.isLinkFree());
}

// No mouse or backend is needed here, only the link token and the clock.
void TestLinkCheck::linkWaitRunsEvents()
{
    VirtualClock clock;
    Hid_Thread hid;
    hid.setClock(&clock);
    QVERIFY(hid.waitLinkFree());
    QVERIFY(!hid.isLinkFree());

    // The command holding the link finishes in an event handled while the
    // next one waits: the wait ends after one pause.
    QMetaObject::invokeMethod(
        &hid, [&hid] { hid.clearHidBusy(); }, Qt::QueuedConnection);
    // The queued call runs while waitLinkFree handles events between pauses. The token is
    // therefore released after one pause of 8 and then taken by the waiter.
    QVERIFY(hid.waitLinkFree());
    QCOMPARE(clock.pauses(), QList<int>{8});
    QVERIFY(!hid.isLinkFree());
}

QTEST_GUILESS_MAIN(TestLinkCheck)
#include "tst_linkcheck.moc"
