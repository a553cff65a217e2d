/*
 * Tests the command transport of Hid_Thread against a virtual mouse reached through a
 * MultiBackend, with a virtual clock that records every pause instead of sleeping. Each test
 * builds a Rig, calls prepare() to take the link token and fill the 9-byte command report,
 * fillData() to stage data bytes, and then hidSend() or hidSendGet(). It then compares the mouse's
 * wire trace, the recorded pauses and the buffers with the expected values. Every path, including
 * failures, is checked to leave the link token free, the device lock free and no handle open.
 * Device-lock tests hold a second DeviceLock on the same vid/pid path to act as another program.
 */
#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"
#include "multibackend.h"
#include "platform/devicelock.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// One virtual mouse attached and selected, on a virtual clock.
struct Rig
{
    // The members are built in declaration order, clock then mouse then backend then hid, so the
    // mouse gets a live clock and the backend a live mouse.
    explicit Rig(const DeviceEntry &identity) : mouse(identity, &clock), backend({&mouse})
    {
        hid.setBackend(&backend);
        hid.setClock(&clock);
        // The entry takes the mouse's command and event paths, so every open that Hid_Thread makes
        // lands on this virtual mouse.
        DeviceEntry e = identity;
        e.path = QString::fromLatin1(mouse.commandPath());
        e.path2 = QString::fromLatin1(mouse.eventPath());
        hid.setDeviceTable({e});
        hid.setCurrentIndex(0);
    }

    // Takes the link token and fills the command report from the first bytes
    // of the block (the rest zero), with its checksum.
    bool prepare(const QByteArray &block)
    {
        // Without the token nothing is written, so a failed prepare leaves the command report as
        // it was.
        if (!hid.waitLinkFree())
            return false;
        uchar *report = hid.commandReport();
        // Byte 0 stays zero, which is the leading "00" in every feature line. Bytes 1 to 7 take
        // the block, and longer blocks are cut to 7. Byte 8 is the checksum over bytes 1 to 8. For
        // example, block 10 00 18 goes out as "00 10 00 18 00 00 00 00 d7".
        std::memset(report, 0, 9);
        std::memcpy(report + 1, block.constData(), size_t(qMin(7, int(block.size()))));
        report[8] = hid.hidCS(report + 1);
        return true;
    }

    // The data buffer: 1, 2, 3, ... for the first length bytes, and behind
    // them bytes that must never reach the wire.
    void fillData(int length)
    {
        uchar *data = hid.dataBuffer();
        // 0xee marks bytes that must stay untouched. readStage expects it after the bytes read,
        // and dataStage's wire lines show none of it, since output() never contains 0xee.
        std::memset(data, 0xee, Hid_Thread::kDataBufferSize);
        // The count is capped at the buffer size, so a 129-byte request fills only kDataBufferSize
        // bytes.
        for (int i = 0; i < qMin(length, int(Hid_Thread::kDataBufferSize)); ++i)
            data[i] = uchar(i + 1);
    }

    // Empty once the transport has dropped an unplugged device.
    QString path() const { return hid.deviceTable().first().path; }

    VirtualClock clock;
    VirtualMouse mouse;
    MultiBackend backend;
    Hid_Thread hid;
};

DeviceEntry identity(int reportLength, bool isEncode = false)
{
    DeviceEntry e = sampleMouseEntry();
    e.reportLength = reportLength;
    e.isEncode = isEncode;
    return e;
}

// For example, line(128, "> output", r) gives "128 > output" followed by r as spaced hex, in the
// form the mouse's trace uses.
QString line(int ms, const char *dirAndKind, const QByteArray &bytes)
{
    return QStringLiteral("%1 %2 %3")
        .arg(ms)
        .arg(QLatin1String(dirAndKind), QString::fromLatin1(bytes.toHex(' ')));
}

// The output report that carries data bytes from+1 .. from+n (as fillData()
// made them), zero-filled to the report length.
QByteArray output(int from, int n, int reportLength)
{
    // One byte longer than the report so that byte 0 is a zero report id. For example, output(32,
    // 8, 32) is 33 bytes: 00, then 21 to 28 in hex, then 24 zeros.
    QByteArray r(reportLength + 1, '\0');
    for (int i = 0; i < n; ++i)
        r[1 + i] = char(from + i + 1);
    return r;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Whether another talker could take the device lock of the rig's mouse now.
bool lockIsFree(const Rig &rig)
{
    // A fresh lock on the same vid/pid path. Taken means no other holder has it at the moment.
    const DeviceEntry &e = rig.hid.deviceTable().first();
    DeviceLock other(DeviceLock::pathFor(e.vid, e.pid));
    return other.tryLock() == DeviceLock::Result::Taken;
}

} // namespace

class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dataStage_data();
    void dataStage();
    void getAnswer();
    void readStage_data();
    void readStage();
    void scrambledEntry();
    void unplugBetweenCommands();
    void failureReleasesToken_data();
    void failureReleasesToken();
    void anotherTalkerKeepsTheLock_data();
    void anotherTalkerKeepsTheLock();
    void lockGivenBackInTime();
    void linkCheckWhileAnotherTalks();

private:
    // The device locks live here, not in the user's runtime folder.
    QTemporaryDir m_runtime;
};

void TestTransport::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Set before any test builds a Rig, so every DeviceLock path the tests build falls in the
    // temporary folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void TestTransport::dataStage_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<bool>("settle");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QList<int>>("pauses");

    // With settle, the first output goes out at 128 ms, after two 64 ms pauses. Each output report
    // is followed by 120 ms, so a second one goes out at 248 ms, and two 64 ms pauses end the
    // transfer. Without settle the output goes out at 0 ms and only its 120 ms remains.
    QTest::newRow("24 bytes in 32-byte reports")
        << 32 << hex("100018") << 24 << true
        << QStringList{"0 > feature 00 10 00 18 00 00 00 00 d7",
                       line(128, "> output", output(0, 24, 32))}
        << QList<int>{64, 64, 120, 64, 64};
    QTest::newRow("128 bytes in 64-byte reports")
        << 64 << hex("130180") << 128 << true
        << QStringList{"0 > feature 00 13 01 80 00 00 00 00 6b",
                       line(128, "> output", output(0, 64, 64)),
                       line(248, "> output", output(64, 64, 64))}
        << QList<int>{64, 64, 120, 120, 64, 64};
    // 40 bytes need two 32-byte reports. The second carries bytes 33 to 40, and its other 24 bytes
    // are zero.
    QTest::newRow("40 bytes in 32-byte reports: short last chunk")
        << 32 << hex("130128") << 40 << true
        << QStringList{"0 > feature 00 13 01 28 00 00 00 00 c3",
                       line(128, "> output", output(0, 32, 32)),
                       line(248, "> output", output(32, 8, 32))}
        << QList<int>{64, 64, 120, 120, 64, 64};
    QTest::newRow("8 bytes without settle") << 32 << hex("110108") << 8 << false
                                            << QStringList{"0 > feature 00 11 01 08 00 00 00 00 e5",
                                                           line(0, "> output", output(0, 8, 32))}
                                            << QList<int>{120};
    QTest::newRow("no data, settle")
        << 32 << hex("0108") << 0 << true << QStringList{"0 > feature 00 01 08 00 00 00 00 00 f6"}
        << QList<int>{64, 64};
    QTest::newRow("no data, no settle")
        << 32 << hex("0108") << 0 << false << QStringList{"0 > feature 00 01 08 00 00 00 00 00 f6"}
        << QList<int>{};
}

void TestTransport::dataStage()
{
    QFETCH(int, reportLength);
    QFETCH(QByteArray, block);
    QFETCH(int, dataLength);
    QFETCH(bool, settle);

    Rig rig(identity(reportLength));
    QVERIFY(rig.prepare(block));
    rig.fillData(dataLength);

    // dataLength is passed as the data-stage length. With 0 bytes only the feature report is sent.
    QVERIFY(rig.hid.hidSend(dataLength, settle));
    QTEST(rig.mouse.trace().lines(), "wire");
    QTEST(rig.clock.pauses(), "pauses");
    QVERIFY(rig.hid.isLinkFree());
    QVERIFY(lockIsFree(rig));
    QCOMPARE(rig.backend.openHandles(), 0);
    // Opened afresh for the feature report and for every output report.
    QCOMPARE(rig.backend.opens(), rig.mouse.trace().lines().size());
}

void TestTransport::getAnswer()
{
    Rig rig(identity(32));
    QVERIFY(rig.prepare(hex("0012345678")));
    // Every answer byte is preset to 0x55, so the comparison proves that all 9 bytes were
    // overwritten by the echo.
    std::memset(rig.hid.answerReport(), 0x55, 9);

    // A get with no read stage is one feature write and one feature read, with no pause between
    // them.
    QVERIFY(rig.hid.hidSendGet(0));
    const QStringList wire{"0 > feature 00 00 12 34 56 78 00 00 eb",
                           "0 < feature 00 00 12 34 56 78 00 00 eb"};
    QCOMPARE(rig.mouse.trace().lines(), wire);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.hid.answerReport()), 9).toHex(' '),
             hex("000012345678 0000eb").toHex(' '));
    QVERIFY(rig.clock.pauses().isEmpty());
    QVERIFY(rig.hid.isLinkFree());
    QCOMPARE(rig.backend.openHandles(), 0);
}

void TestTransport::readStage_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<int>("reports");

    QTest::newRow("128 bytes from 32-byte reports") << 32 << 128 << 4;
    QTest::newRow("128 bytes from 64-byte reports") << 64 << 128 << 2;
    QTest::newRow("40 bytes from 32-byte reports") << 32 << 40 << 2;
    QTest::newRow("16 bytes from one 32-byte report") << 32 << 16 << 1;
}

void TestTransport::readStage()
{
    QFETCH(int, reportLength);
    QFETCH(int, readLength);
    QFETCH(int, reports);

    Rig rig(identity(reportLength));
    // The profile image is first written with command 0c and then read back with command 8c, both
    // through this family.
    rig.mouse.setFamily(VirtualMouse::Family::F560);
    // Profile image 2 is written first, so that every byte read back is
    // told apart from every other.
    QVERIFY(rig.prepare(hex("0c0280")));
    rig.fillData(128);
    QVERIFY(rig.hid.hidSend(128, true));
    const QByteArray image = rig.mouse.profileImage(2);
    // The image holds bytes 1 to 128, so each offset holds its own value plus one.
    QCOMPARE(image, output(0, 128, 128).mid(1));
    // The trace, the pauses and the open count are reset here, so only the read-back transfer is
    // measured below.
    rig.mouse.trace().restart();
    rig.clock.clearPauses();
    const int opens = rig.backend.opens();

    QVERIFY(rig.prepare(hex("8c02")));
    // A length of 0 leaves the whole buffer at 0xee.
    rig.fillData(0);
    QVERIFY(rig.hid.hidSendGet(readLength));

    // Input reports carry no report id; the device sends whole reports.
    QStringList wire{"0 > feature 00 8c 02 00 00 00 00 00 71",
                     "0 < feature 00 8c 02 00 00 00 00 00 71"};
    // The device always sends whole reports. For example, 40 bytes from 32-byte reports take two
    // reports that carry image bytes 0 to 63, but only the first 40 of them are stored.
    for (int r = 0; r < reports; ++r)
        wire << line(0, "< input", image.mid(r * reportLength, reportLength));
    QCOMPARE(rig.mouse.trace().lines(), wire);
    QByteArray expected = image.left(readLength);
    // Past readLength the buffer must still hold 0xee, which shows that the read stage stops at
    // the requested length.
    expected.append(QByteArray(Hid_Thread::kDataBufferSize - readLength, char(0xee)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.hid.dataBuffer()),
                        Hid_Thread::kDataBufferSize)
                 .toHex(' '),
             expected.toHex(' '));
    QVERIFY(rig.clock.pauses().isEmpty());
    // Each report is opened on its own: one for the feature write, one for the feature read and
    // one for each input report.
    QCOMPARE(rig.backend.opens() - opens, 2 + reports);
    QCOMPARE(rig.backend.openHandles(), 0);
    QVERIFY(rig.hid.isLinkFree());
}

void TestTransport::scrambledEntry()
{
    // The entry is marked to encode, and the link check must succeed on it before a scrambled
    // exchange can be compared. The check's own traffic is dropped from the trace.
    Rig rig(identity(32, true));
    // The link check loads the entry's secrecy code ("731904").
    QVERIFY(rig.hid.chkDeviceIsEnCode(0));
    rig.mouse.trace().restart();

    QVERIFY(rig.prepare(hex("0012345678")));
    QVERIFY(rig.hid.hidSendGet(0));
    // The device answers these four bytes with the same block, so the
    // scrambled answer on the wire equals the scrambled command.
    const QStringList wire{"0 > feature 00 b6 95 36 5f fe 8a 56 d7",
                           "0 < feature 00 b6 95 36 5f fe 8a 56 d7"};
    QCOMPARE(rig.mouse.trace().lines(), wire);
    // The mouse records the block as the plain command and the answer report holds the plain echo,
    // so scrambling is undone at both ends.
    QCOMPARE(rig.mouse.receivedBlocks().last().toHex(' '), hex("0012345678 0000eb").toHex(' '));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.hid.answerReport() + 1), 8).toHex(' '),
             hex("0012345678 0000eb").toHex(' '));

    // Only the command block is scrambled; the data stage goes out plain.
    rig.mouse.trace().restart();
    QVERIFY(rig.prepare(hex("110108")));
    rig.fillData(8);
    QVERIFY(rig.hid.hidSend(8, false));
    const QStringList sent{"0 > feature 00 b5 d5 26 5f 66 10 e5 77",
                           line(0, "> output", output(0, 8, 32))};
    QCOMPARE(rig.mouse.trace().lines(), sent);
    // The command is scrambled on the wire but received plain, while the output report matches
    // output() unchanged.
    QCOMPARE(rig.mouse.receivedBlocks().last().toHex(' '), hex("11010800000000e5").toHex(' '));
}

void TestTransport::unplugBetweenCommands()
{
    Rig rig(identity(32));
    QVERIFY(rig.prepare(hex("0108")));
    // A data-stage length of 0 with no settle sends just the feature report, which gives one trace
    // line.
    QVERIFY(rig.hid.hidSend(0, false));
    QCOMPARE(rig.mouse.trace().lines().size(), 1);

    rig.mouse.unplug();
    QVERIFY(rig.prepare(hex("0108")));
    // The failed send clears the entry's path, adds nothing to the trace, makes no settle pause
    // and still gives the token back.
    QVERIFY(!rig.hid.hidSend(0, true));
    QVERIFY(rig.path().isEmpty());
    QVERIFY(rig.hid.isLinkFree());
    QCOMPARE(rig.mouse.trace().lines().size(), 1);
    QVERIFY(rig.clock.pauses().isEmpty());

    // Plugged in again, it stays gone until the next check finds it: nothing
    // is even opened.
    rig.mouse.plug();
    const int opens = rig.backend.opens();
    QVERIFY(rig.prepare(hex("0012345678")));
    // With the path empty, the get fails before any open, which shows as an unchanged open count.
    QVERIFY(!rig.hid.hidSendGet(0));
    QCOMPARE(rig.backend.opens(), opens);
    QVERIFY(rig.hid.isLinkFree());
    QCOMPARE(rig.mouse.trace().lines().size(), 1);
}

void TestTransport::failureReleasesToken_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("get");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("opened"); // opens the transfer made
    QTest::addColumn<bool>("pathCleared");
    QTest::addColumn<int>("elapsedMs");

    // The column "opened" counts the handles the transfer opened, and "elapsedMs" is the virtual
    // clock afterwards. For example, a failed write has already taken the two 64 ms pauses, 128 ms
    // in total, before its output report. The validation rows fail with 0 opens and log a message.
    const int none = int(VirtualMouse::Fault::None);
    QTest::newRow("no answer") << int(VirtualMouse::Fault::NoAnswer) << 32 << 0 << true << 0 << ""
                               << 2 << false << 0;
    QTest::newRow("short read") << int(VirtualMouse::Fault::ShortRead) << 32 << 0 << true << 128
                                << "" << 3 << false << 0;
    QTest::newRow("read never comes")
        << int(VirtualMouse::Fault::ReadNeverComes) << 32 << 0 << true << 32 << "" << 3 << false
        << int(Hid_Thread::kReadStageTimeoutMs);
    QTest::newRow("write fails") << int(VirtualMouse::Fault::FailWrite) << 32 << 0 << false << 24
                                 << "" << 2 << false << 128;
    QTest::newRow("open refused, set")
        << int(VirtualMouse::Fault::RefuseOpen) << 32 << 0 << false << 24 << "" << 1 << true << 0;
    QTest::newRow("open refused, get")
        << int(VirtualMouse::Fault::RefuseOpen) << 32 << 0 << true << 0 << "" << 1 << true << 0;
    QTest::newRow("index past the table")
        << none << 32 << 1 << false << 0 << "no device entry 1 in a table of 1" << 0 << false << 0;
    QTest::newRow("negative index")
        << none << 32 << -1 << true << 0 << "no device entry -1" << 0 << false << 0;
    QTest::newRow("reportLength 0")
        << none << 0 << 0 << false << 24 << "entry 0 has reportLength 0" << 0 << false << 0;
    QTest::newRow("reportLength negative")
        << none << -4 << 0 << true << 32 << "entry 0 has reportLength -4" << 0 << false << 0;
    QTest::newRow("reportLength too large")
        << none << 5000 << 0 << false << 128 << "entry 0 has reportLength 5000" << 0 << false << 0;
    QTest::newRow("data stage past the buffer")
        << none << 32 << 0 << false << 129 << "data stage of 129 bytes" << 0 << false << 0;
    QTest::newRow("read stage past the buffer")
        << none << 32 << 0 << true << 129 << "read stage of 129 bytes" << 0 << false << 0;
}

void TestTransport::failureReleasesToken()
{
    QFETCH(int, fault);
    QFETCH(int, reportLength);
    QFETCH(int, index);
    QFETCH(bool, get);
    QFETCH(int, length);
    QFETCH(QString, message);

    Rig rig(identity(reportLength));
    rig.mouse.setFamily(VirtualMouse::Family::F560);
    rig.mouse.setFault(VirtualMouse::Fault(fault));
    // The index may point past the table; prepare() still succeeds because the token does not
    // depend on the entry.
    rig.hid.setCurrentIndex(index);
    // The first block byte names the command in the failure text, as 0c for a set and 8c for a
    // get.
    QVERIFY(rig.prepare(get ? hex("8c01") : hex("0c0180")));
    QVERIFY(!rig.hid.isLinkFree());
    rig.fillData(length);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));

    QSignalSpy failed(&rig.hid, &Hid_Thread::commandFailed);
    const bool ok = get ? rig.hid.hidSendGet(length) : rig.hid.hidSend(length, true);
    QVERIFY(!ok);
    // The failure is reported, naming the command.
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().startsWith(get ? "command 8c failed: "
                                                             : "command 0c failed: "));
    QVERIFY(rig.hid.isLinkFree());
    QVERIFY(lockIsFree(rig));
    QCOMPARE(rig.backend.openHandles(), 0);
    QTEST(rig.backend.opens(), "opened");
    QTEST(rig.path().isEmpty(), "pathCleared");
    // The virtual clock advances only by the pauses taken, so a failure before any pause leaves it
    // at 0.
    QTEST(int(rig.clock.nowMs()), "elapsedMs");
}

void TestTransport::anotherTalkerKeepsTheLock_data()
{
    QTest::addColumn<bool>("get");
    QTest::addColumn<QStringList>("wireOnceFree");

    QTest::newRow("data stage") << false
                                << QStringList{"0 > feature 00 0c 01 80 00 00 00 00 72",
                                               line(128, "> output", output(0, 24, 32))};
    QTest::newRow("answer") << true
                            << QStringList{"0 > feature 00 8c 01 00 00 00 00 00 72",
                                           "0 < feature 00 00 00 00 00 00 00 00 00"};
}

void TestTransport::anotherTalkerKeepsTheLock()
{
    QFETCH(bool, get);

    Rig rig(identity(32));
    const DeviceEntry &e = rig.hid.deviceTable().first();
    DeviceLock other(DeviceLock::pathFor(e.vid, e.pid));
    // Holding the lock first forces the rig to wait for it, and the 60 ms bound makes that wait
    // end in failure.
    QCOMPARE(other.tryLock(), DeviceLock::Result::Taken);
    rig.hid.setDeviceLockWaitMs(60);
    QSignalSpy waiting(&rig.hid, &Hid_Thread::deviceLockWaiting);
    QSignalSpy timedOut(&rig.hid, &Hid_Thread::deviceLockTimedOut);
    QSignalSpy failed(&rig.hid, &Hid_Thread::commandFailed);
    // The same lambda is run once while the lock is held and again after it is given back.
    const auto transfer = [&rig, get] {
        if (!rig.prepare(get ? hex("8c01") : hex("0c0180")))
            return false;
        rig.fillData(24);
        return get ? rig.hid.hidSendGet(0) : rig.hid.hidSend(24, true);
    };

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Device lock: another program kept"));
    QElapsedTimer waited;
    waited.start();
    // The wait runs in real time, hence the QElapsedTimer. The virtual clock records no pause and
    // the mouse sees no open.
    QVERIFY(!transfer());
    // It waited the bound in real time; nothing reached the device and the
    // protocol's clock did not move.
    QVERIFY(waited.elapsed() >= 60);
    QVERIFY(rig.mouse.trace().lines().isEmpty());
    QCOMPARE(rig.backend.opens(), 0);
    QVERIFY(rig.clock.pauses().isEmpty());
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(timedOut.size(), 1);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(),
             QStringLiteral("command %1 failed: another program kept the device busy, nothing "
                            "was sent")
                 .arg(get ? "8c" : "0c"));
    QVERIFY(rig.hid.isLinkFree());

    // Given back, the same transfer goes through and gives it back again.
    other.unlock();
    QVERIFY(transfer());
    QTEST(rig.mouse.trace().lines(), "wireOnceFree");
    // The second transfer got the lock without a new time-out.
    QCOMPARE(timedOut.size(), 1);
    QVERIFY(lockIsFree(rig));
}

void TestTransport::lockGivenBackInTime()
{
    Rig rig(identity(32));
    const DeviceEntry &e = rig.hid.deviceTable().first();
    DeviceLock other(DeviceLock::pathFor(e.vid, e.pid));
    QCOMPARE(other.tryLock(), DeviceLock::Result::Taken);
    QSignalSpy waiting(&rig.hid, &Hid_Thread::deviceLockWaiting);
    QSignalSpy timedOut(&rig.hid, &Hid_Thread::deviceLockTimedOut);
    // The wait turns the event loop, where the other talker ends its
    // transfer; nothing of this one may reach the device before that.
    bool released = false;
    // The timer fires 50 ms in, during the rig's wait for the lock. The wait does not time out
    // first, because the test expects no time-out.
    QTimer::singleShot(50, [&] {
        QVERIFY(rig.mouse.trace().lines().isEmpty());
        other.unlock();
        released = true;
    });

    QVERIFY(rig.prepare(hex("0108")));
    QVERIFY(rig.hid.hidSend(0, true));
    // This is true only if hidSend waited for the unlock before it returned.
    QVERIFY(released);
    QCOMPARE(rig.mouse.trace().lines(), QStringList{"0 > feature 00 01 08 00 00 00 00 00 f6"});
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(timedOut.size(), 0);
}

void TestTransport::linkCheckWhileAnotherTalks()
{
    // A device another program is talking to is there: the check passes
    // without a report, and the device is not dropped.
    Rig rig(identity(32));
    const DeviceEntry &e = rig.hid.deviceTable().first();
    DeviceLock other(DeviceLock::pathFor(e.vid, e.pid));
    QCOMPARE(other.tryLock(), DeviceLock::Result::Taken);
    rig.hid.setDeviceLockWaitMs(20);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Device lock: another program kept"));

    // The check returns true with no traffic and keeps the path, so a busy device is not treated
    // as gone.
    QVERIFY(rig.hid.chkDeviceIsEnCode(0));
    QVERIFY(rig.mouse.trace().lines().isEmpty());
    QVERIFY(!rig.path().isEmpty());

    // With the lock free, an unplugged mouse fails the check as before.
    other.unlock();
    rig.mouse.unplug();
    // Once the lock is free, the check reaches the device and fails for the unplugged mouse.
    QVERIFY(!rig.hid.chkDeviceIsEnCode(0));
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
