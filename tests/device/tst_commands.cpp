// Every command slot of both families on the wire: the command block
// (checksum included), the data stage, the pauses it asks for, and the busy
// message it prints when the link stays taken.

#include "commandrig.h"
#include "forwardingbackend.h"

#include <QtTest>

#include <functional>

using Command = std::function<void(Hid_Thread &)>;
using Getter = std::function<QByteArray(Hid_Thread &)>;
// Registering the std::function aliases lets data rows carry a command or a getter as a column
// that QFETCH can read.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Getter)

namespace {
// Pause lists as the rig's clock records them. kSettle, two pauses of 64, ends most set commands.
// kNoWait, a single pause of 8, is what the 553 03H and 04H commands and the 560 01H and 02H
// commands take.
const QList<int> kSettle{64, 64};
const QList<int> kNoWait{8};

// Pauses of a command with a data stage: the settle pair, then 120 for each 32-byte chunk, then
// the settle pair again. For example, setWait(1) gives {64, 64, 120, 64, 64}, and setWait(0) gives
// only the first pair.
QList<int> setWait(int chunks)
{
    QList<int> p = kSettle;
    for (int i = 0; i < chunks; ++i)
        p << 120;
    if (chunks > 0)
        p << kSettle;
    return p;
}

// Joins n copies of p. times(kSettle, 4) is eight pauses of 64, one pair for each profile the 560
// commands repeat over.
QList<int> times(const QList<int> &p, int n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << p;
    return out;
}

// Source buffers that outlive the rows.
QByteArray &source(int n)
{
    // The buffers are static, so pointers from src stay valid while the command runs after the
    // data function has returned. n must be 0..128. Each call refills buffer n with pattern(n), so
    // the bytes sent always equal the pattern the row expects.
    static QByteArray buffers[129];
    buffers[n] = pattern(n);
    return buffers[n];
}

uchar *src(int n)
{
    return reinterpret_cast<uchar *>(source(n).data());
}

QByteArray bytesOf(const uchar *v, int n)
{
    return QByteArray(reinterpret_cast<const char *>(v), n);
}

// The mouse, except that its input reports stop coming (reads time out)
// after the first `limit` of them.
class InputReportLimit : public ForwardingBackend
{
public:
    // m_left is how many input reports may still pass. Only readTimeout is limited; read goes
    // straight through to the mouse.
    InputReportLimit(VirtualMouse &mouse, int limit) : ForwardingBackend(mouse), m_left(limit) {}

    int readTimeout(HidHandle *h, uchar *d, int l, int timeoutMs) override
    {
        // The caller sees 0 as a timeout, and the mouse is not asked, so no input line is traced.
        if (m_left == 0)
            return 0;
        --m_left;
        return ForwardingBackend::readTimeout(h, d, l, timeoutMs);
    }

private:
    int m_left;
};
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private:
    void addColumns();
    void checkRow(VirtualMouse::Family family);

private Q_SLOTS:
    void commands553_data();
    void commands553() { checkRow(VirtualMouse::Family::F553); }
    void commands560_data();
    void commands560() { checkRow(VirtualMouse::Family::F560); }
    void getCommandsWithoutDevice_data();
    void getCommandsWithoutDevice();
    void nestedCommandGivesUpAndOuterCompletes();
    void repeatedCommandKeepsTheLinkBetweenBlocks();
    void readProfileFailureKeepsCallerBytes_data();
    void readProfileFailureKeepsCallerBytes();
    void nullDataSendsNothing();
};

void TestCommands::addColumns()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("blocks"); // plain blocks on the wire, in order
    QTest::addColumn<QByteArray>("data");    // the data stage, if any
    QTest::addColumn<QList<int>>("pauses");
    QTest::addColumn<QString>("busy");
}

void TestCommands::checkRow(VirtualMouse::Family family)
{
    QFETCH(Command, command);
    QFETCH(QStringList, blocks);
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, pauses);
    QFETCH(QString, busy);

    // A fresh rig for each row, so nothing the previous row sent or held carries over.
    CommandRig rig(family);
    QSignalSpy failed(&rig.hid, &Hid_Thread::commandFailed);
    command(rig.hid);
    QCOMPARE(failed.size(), 0);

    // Exact feature reports as they went out (report id 0, then the block).
    const QStringList features = rig.linesOf(QStringLiteral("feature"));
    // Only outgoing lines, marked > in their second field, are kept, and of those only the bytes
    // from the fourth field on.
    QStringList sent;
    for (const QString &l : features) {
        if (l.section(QLatin1Char(' '), 1, 1) == QLatin1String(">"))
            sent << l.section(QLatin1Char(' '), 3);
    }
    QCOMPARE(sent, blocks);
    // The whole pause list is compared, so an extra or missing settle fails the row just as a
    // wrong block would.
    QCOMPARE(rig.clock.pauses(), pauses);

    const QStringList outputs = rig.linesOf(QStringLiteral("output"));
    // Data goes out in 32-byte output reports, rounded up: 24 bytes make one report, 64 make two
    // and 128 make four.
    const int chunks = data.isEmpty() ? 0 : (data.size() + 31) / 32;
    QCOMPARE(outputs.size(), chunks);
    for (const QString &l : outputs) // report id + 32 bytes each
        QCOMPARE(l.section(QLatin1Char(' '), 3).split(QLatin1Char(' ')).size(), 33);
    const QList<QByteArray> stages = rig.mouse.receivedData();
    // A row without data expects an empty QByteArray, which is also what an absent stage gives.
    QCOMPARE(stages.isEmpty() ? QByteArray() : stages.first(), data);
    QVERIFY(rig.hid.isLinkFree());

    // With the link taken for the whole wait: busy message, nothing sent.
    // From an unknown state again: the mouse holds what the first call sent.
    rig.clearRecords();
    rig.hid.forgetHeld();
    // After waitLinkFree succeeds the link stays taken, so the repeated command finds it busy on
    // every attempt.
    QVERIFY(rig.hid.waitLinkFree());
    const int blocksBefore = rig.mouse.receivedBlocks().size();
    // ignoreMessage hides the busy debug line, and the row fails if that line is never printed.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(busy));
    command(rig.hid);
    QCOMPARE(failed.size(), 1);
    // The signal text adds a note about the link after the debug message, so only its start is
    // fixed.
    QVERIFY(failed.first().first().toString().startsWith(busy + QLatin1String(" (the link")));
    // No block reached the mouse and no trace line was written, so the command gives up before any
    // transfer.
    QCOMPARE(rig.mouse.receivedBlocks().size(), blocksBefore);
    QVERIFY(rig.mouse.trace().lines().isEmpty());
    // Only the link wait pauses: kLinkWaitAttempts pauses of 8, with no settle pair after them.
    QCOMPARE(rig.clock.pauses(), QList<int>(Hid_Thread::kLinkWaitAttempts, 8));
}

void TestCommands::commands553_data()
{
    addColumns();
    // Each block is report id 0, then seven bytes, then 0xff minus the low byte of their sum. Here
    // 01 + 08 = 09, which gives f6.
    QTest::newRow("01H report rate")
        << Command([](Hid_Thread &h) { h.hid553_01H_SetReportRate(8); })
        << QStringList{"00 01 08 00 00 00 00 00 f6"} << QByteArray() << kSettle << "cmd Failed 01";
    QTest::newRow("02H current key matrix")
        << Command([](Hid_Thread &h) { h.hid553_02H_SetCurrentKeyMatrix(1); })
        << QStringList{"00 02 01 00 00 00 00 00 fc"} << QByteArray() << kSettle << "cmd Failed 02";
    QTest::newRow("03H keyboard options")
        << Command([](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(1, 2, 3, 4); })
        << QStringList{"00 03 01 02 03 04 00 00 f2"} << QByteArray() << kNoWait << "cmd Failed 03";
    // Byte 1 stays zero and the four arguments fill block bytes 2..5 in order.
    QTest::newRow("04H gun data starts at byte 2")
        << Command([](Hid_Thread &h) { h.hid553_04H_SetGunData(5, 2, 3, 0); })
        << QStringList{"00 04 00 05 02 03 00 00 f1"} << QByteArray() << kNoWait << "cmd Failed 04";
    QTest::newRow("0BH current DPI")
        << Command([](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(3); })
        << QStringList{"00 0b 03 00 00 00 00 00 f1"} << QByteArray() << kSettle << "cmd Failed 0B";
    QTest::newRow("0CH fixed LED colour") << Command([](Hid_Thread &h) {
        uchar rgb[3] = {0x10, 0x20, 0x30};
        h.hid553_0CH_SetFixLEDColor(rgb);
    }) << QStringList{"00 0c 10 20 30 00 00 00 93"}
                                          << QByteArray() << kSettle << "cmd Failed 0C";
    QTest::newRow("0DH lighting effect")
        << Command([](Hid_Thread &h) { h.hid553_0DH_SetRGBLedEffect(5, 1, 2); })
        << QStringList{"00 0d 05 01 02 00 00 00 ea"} << QByteArray() << kSettle << "cmd Failed 0D";
    // The length byte 0x18 is 24 bytes, which fit in one output report, hence setWait(1).
    QTest::newRow("10H zone colours")
        << Command([](Hid_Thread &h) { h.hid553_10H_SetLED8StageColor(0, src(24)); })
        << QStringList{"00 10 00 18 00 00 00 00 d7"} << pattern(24) << setWait(1)
        << "cmd Failed 10";
    // Type 2 cuts the stage to 4 bytes and the length byte follows, so the checksum becomes ff -
    // (10 + 02 + 04) = e9.
    QTest::newRow("10H type 2 sends 4 bytes")
        << Command([](Hid_Thread &h) { h.hid553_10H_SetLED8StageColor(2, src(24)); })
        << QStringList{"00 10 02 04 00 00 00 00 e9"} << pattern(4) << setWait(1) << "cmd Failed 10";
    QTest::newRow("11H DPI set") << Command([](Hid_Thread &h) {
        h.hid553_11H_SetDPISet(4, src(8));
    }) << QStringList{"00 11 04 08 00 00 00 00 e2"}
                                 << pattern(8) << setWait(1) << "cmd Failed 11";
    // 0x40 is the 64 bytes, which go out in two output reports.
    QTest::newRow("12H key matrix, 64 bytes")
        << Command([](Hid_Thread &h) { h.hid553_12H_SetKeyMatrix(src(64), 2); })
        << QStringList{"00 12 02 40 08 00 00 00 a3"} << pattern(64) << setWait(2)
        << "cmd Failed 12";
    QTest::newRow("13H macro") << Command([](Hid_Thread &h) {
        h.hid553_13H_SetMacroKey(3, src(128));
    }) << QStringList{"00 13 03 80 00 00 00 00 69"}
                               << pattern(128) << setWait(4) << "cmd Failed 13";
    // Getters have no data stage and record no pauses, not even the settle pair.
    QTest::newRow("83H get keyboard options") << Command([](Hid_Thread &h) {
        uchar a = 9, b = 9, c = 9, d = 9;
        h.hid553_83H_GetKeyboardoption(a, b, c, d);
    }) << QStringList{"00 83 00 00 00 00 00 00 7c"}
                                              << QByteArray() << QList<int>() << "cmd Failed 83";
    QTest::newRow("8BH get current DPI") << Command([](Hid_Thread &h) {
        uchar a = 9;
        h.hid553_8BH_GetCurrentDPI(a);
    }) << QStringList{"00 8b 00 00 00 00 00 00 74"}
                                         << QByteArray() << QList<int>() << "cmd Failed 8BH";
    // Unlike the other getters, 00H sends the entry values of its four out-parameters in block
    // bytes 1..4: ff - (1 + 2 + 3 + 4) = f5.
    QTest::newRow("00H secrecy code") << Command([](Hid_Thread &h) {
        uchar a = 1, b = 2, c = 3, d = 4;
        h.hid553_00H_GetSecrecyCode(a, b, c, d);
    }) << QStringList{"00 00 01 02 03 04 00 00 f5"}
                                      << QByteArray() << QList<int>() << "cmd Failed 00";
}

void TestCommands::commands560_data()
{
    addColumns();
    QTest::newRow("01H keyboard options")
        << Command([](Hid_Thread &h) { h.hid560_01H_SetKeyboardoption(9, 2); })
        << QStringList{"00 01 09 02 00 00 00 00 f3"} << QByteArray() << kNoWait << "cmd Failed 03";
    QTest::newRow("02H current profile")
        << Command([](Hid_Thread &h) { h.hid560_02H_SetCurrentProfile(3); })
        << QStringList{"00 02 03 00 00 00 00 00 fa"} << QByteArray() << kNoWait << "cmd Failed 02";
    // With setGunModel(true), 03H goes to profile 1 only. Without it, the same block goes out once
    // for each profile 1..4, each followed by its own settle pair.
    QTest::newRow("03H report rate, gun model: p = 1 only") << Command([](Hid_Thread &h) {
        h.setGunModel(true);
        h.hid560_03H_SetReportRate(4);
    }) << QStringList{"00 03 01 04 00 00 00 00 f7"} << QByteArray()
                                                            << kSettle << "cmd Failed 01";
    QTest::newRow("03H report rate, p = 1..4")
        << Command([](Hid_Thread &h) { h.hid560_03H_SetReportRate(4); })
        << QStringList{"00 03 01 04 00 00 00 00 f7", "00 03 02 04 00 00 00 00 f6",
                       "00 03 03 04 00 00 00 00 f5", "00 03 04 04 00 00 00 00 f4"}
        << QByteArray() << times(kSettle, 4) << "cmd Failed 01";
    QTest::newRow("04H current DPI, p = 1..4")
        << Command([](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(2); })
        << QStringList{"00 04 01 02 00 00 00 00 f8", "00 04 02 02 00 00 00 00 f7",
                       "00 04 03 02 00 00 00 00 f6", "00 04 04 02 00 00 00 00 f5"}
        << QByteArray() << times(kSettle, 4) << "cmd Failed 04";
    QTest::newRow("04H current DPI, gun model") << Command([](Hid_Thread &h) {
        h.setGunModel(true);
        h.hid560_04H_SetCurrentDPI(2);
    }) << QStringList{"00 04 01 02 00 00 00 00 f8"}
                                                << QByteArray() << kSettle << "cmd Failed 04";
    QTest::newRow("0CH profile image")
        << Command([](Hid_Thread &h) { h.hid560_0CH_setProfile(src(128), 1); })
        << QStringList{"00 0c 01 80 00 00 00 00 72"} << pattern(128) << setWait(4)
        << "cmd Failed 0C";
    // The 64 bytes given are followed by 64 zeros, so the stage is 128 bytes and takes four
    // reports.
    QTest::newRow("0DH key matrix padded to 128")
        << Command([](Hid_Thread &h) { h.hid560_0DH_SetKeyMatrix(src(64), 2); })
        << QStringList{"00 0d 02 80 00 00 00 00 70"} << pattern(64) + QByteArray(64, '\0')
        << setWait(4) << "cmd Failed 12";
    QTest::newRow("0FH macro") << Command([](Hid_Thread &h) {
        h.hid560_0FH_SetMacroKey(5, src(128));
    }) << QStringList{"00 0f 05 80 00 00 00 00 6b"}
                               << pattern(128) << setWait(4) << "cmd Failed 0F";
    QTest::newRow("81H get keyboard options") << Command([](Hid_Thread &h) {
        uchar a = 9, b = 9;
        h.hid560_81H_GetKeyboardoption(a, b);
    }) << QStringList{"00 81 00 00 00 00 00 00 7e"}
                                              << QByteArray() << QList<int>() << "cmd Failed 81";
    QTest::newRow("82H get current profile") << Command([](Hid_Thread &h) {
        uchar a = 9;
        h.hid560_82H_GetCurrentProfile(a);
    }) << QStringList{"00 82 00 00 00 00 00 00 7d"}
                                             << QByteArray() << QList<int>() << "cmd Failed 82";
    // The entry value of the first out-parameter goes out in byte 1; the second out-parameter's
    // value is not sent.
    QTest::newRow("84H get current DPI sends byte1") << Command([](Hid_Thread &h) {
        uchar a = 1, b = 9;
        h.hid560_84H_GetCurrentDPI(a, b);
    }) << QStringList{"00 84 01 00 00 00 00 00 7a"} << QByteArray()
                                                     << QList<int>() << "cmd Failed 84";
    // 8CH reads the image back through input reports rather than a data stage, so the data column
    // stays empty.
    QTest::newRow("8CH read profile") << Command([](Hid_Thread &h) {
        uchar image[128] = {};
        h.hid560_8CH_readProfile(image, 2);
    }) << QStringList{"00 8c 02 00 00 00 00 00 71"}
                                      << QByteArray() << QList<int>() << "cmd Failed 8c";
}

void TestCommands::getCommandsWithoutDevice_data()
{
    // Each getter calls with known entry values and returns what the
    // out-parameters hold afterwards.
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("83H keeps entry values") << Getter([](Hid_Thread &h) {
        uchar v[4] = {0x11, 0x22, 0x33, 0x44};
        h.hid553_83H_GetKeyboardoption(v[0], v[1], v[2], v[3]);
        return bytesOf(v, 4);
    }) << hexBytes("11 22 33 44");
    QTest::newRow("8BH keeps entry value") << Getter([](Hid_Thread &h) {
        uchar v = 0x05;
        h.hid553_8BH_GetCurrentDPI(v);
        return bytesOf(&v, 1);
    }) << hexBytes("05");
    QTest::newRow("81H keeps entry values") << Getter([](Hid_Thread &h) {
        uchar v[2] = {0x0a, 0x0b};
        h.hid560_81H_GetKeyboardoption(v[0], v[1]);
        return bytesOf(v, 2);
    }) << hexBytes("0a 0b");
    QTest::newRow("82H keeps entry value") << Getter([](Hid_Thread &h) {
        uchar v = 0x03;
        h.hid560_82H_GetCurrentProfile(v);
        return bytesOf(&v, 1);
    }) << hexBytes("03");
    QTest::newRow("84H keeps entry values") << Getter([](Hid_Thread &h) {
        uchar v[2] = {0x01, 0x06};
        h.hid560_84H_GetCurrentDPI(v[0], v[1]);
        return bytesOf(v, 2);
    }) << hexBytes("01 06");
    QTest::newRow("00H gives zeros") << Getter([](Hid_Thread &h) {
        uchar v[4] = {0x11, 0x22, 0x33, 0x44};
        h.hid553_00H_GetSecrecyCode(v[0], v[1], v[2], v[3]);
        return bytesOf(v, 4);
    }) << hexBytes("00 00 00 00");
}

void TestCommands::getCommandsWithoutDevice()
{
    QFETCH(Getter, getter);
    QFETCH(QByteArray, expected);
    // Both ways a device can fail to answer must leave the out-parameters as the row expects and
    // must free the link.
    for (bool unplugged : {true, false}) {
        CommandRig rig(VirtualMouse::Family::F553);
        // Gone entirely, or present but never answering.
        if (unplugged)
            rig.mouse.unplug();
        else
            rig.mouse.setFault(VirtualMouse::Fault::NoAnswer);
        QCOMPARE(getter(rig.hid), expected);
        QVERIFY(rig.hid.isLinkFree());
    }
}

void TestCommands::nestedCommandGivesUpAndOuterCompletes()
{
    CommandRig rig(VirtualMouse::Family::F553);
    // A GUI event that starts a command while the outer one is sending.
    QMetaObject::invokeMethod(
        &rig.hid, [&rig] { rig.hid.hid553_01H_SetReportRate(4); }, Qt::QueuedConnection);
    // The queued call runs only when the outer command's pause turns the event loop, while the
    // outer command holds the link.
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 01");
    rig.hid.hid553_0BH_SetCurrentDPI(2);

    QCOMPARE(rig.linesOf(QStringLiteral("feature")),
             QStringList{"2040 > feature 00 0b 02 00 00 00 00 00 f2"});
    // The 255 pauses of 8 are the nested call waiting for the link before it gives up; the outer
    // call's own settle pair follows them.
    QCOMPARE(rig.clock.pauses(), QList<int>(255, 8) + kSettle);
    QCOMPARE(rig.mouse.dpiStage(), uchar(2));
    QCOMPARE(rig.mouse.reportRate(), uchar(1)); // untouched
    QVERIFY(rig.hid.isLinkFree());
}

// A clock that runs a hook at its first pause: a GUI event is queued while
// the first block of a repeated command is out.
class HookClock : public VirtualClock
{
public:
    std::function<void()> hook;
    void sleepMs(int ms) override
    {
        VirtualClock::sleepMs(ms);
        // exchange clears the hook before calling it, so it fires at the first pause only, even if
        // the hook itself causes a pause.
        if (hook)
            std::exchange(hook, nullptr)();
    }
};

void TestCommands::repeatedCommandKeepsTheLinkBetweenBlocks()
{
    // Built by hand rather than through CommandRig, so that one HookClock drives both the mouse
    // and Hid_Thread.
    HookClock clock;
    VirtualMouse mouse(CommandRig::mouseEntry(), &clock);
    mouse.setFamily(VirtualMouse::Family::F560);
    Hid_Thread hid;
    hid.setBackend(&mouse);
    hid.setClock(&clock);
    DeviceEntry e = CommandRig::mouseEntry();
    e.path = QString::fromLatin1(mouse.commandPath());
    hid.setDeviceTable({e});
    hid.setCurrentIndex(0);

    // The queued 02H lands during a pause of the four-block 03H.
    clock.hook = [&hid] {
        QMetaObject::invokeMethod(
            &hid, [&hid] { hid.hid560_02H_SetCurrentProfile(3); }, Qt::QueuedConnection);
    };
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 02");
    hid.hid560_03H_SetReportRate(2);

    QStringList blocks;
    for (const QByteArray &b : mouse.receivedBlocks())
        blocks << QString::fromLatin1(b.toHex(' '));
    // The four profile blocks arrive in order with nothing between them, so the nested 02H got no
    // turn while 03H kept the link.
    QCOMPARE(blocks, (QStringList{"03 01 02 00 00 00 00 f9", "03 02 02 00 00 00 00 f8",
                                  "03 03 02 00 00 00 00 f7", "03 04 02 00 00 00 00 f6"}));
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(mouse.reportRate(p), uchar(2));
    // The nested request to set profile 3 never reached the mouse.
    QCOMPARE(mouse.currentProfile(), uchar(1));
    QVERIFY(hid.isLinkFree());
}

void TestCommands::readProfileFailureKeepsCallerBytes_data()
{
    QTest::addColumn<int>("reportsDelivered");
    QTest::newRow("the read stage never comes") << 0;
    QTest::newRow("it breaks off after the first report") << 1;
    QTest::newRow("it breaks off before the last report") << 3;
}

void TestCommands::readProfileFailureKeepsCallerBytes()
{
    QFETCH(int, reportsDelivered);
    CommandRig rig(VirtualMouse::Family::F560);
    // A known image in profile 3 lets a complete read be told apart from a partial one.
    const QByteArray deviceImage = pattern(128);
    rig.mouse.setProfileImage(3, deviceImage);
    QByteArray callers(128, char(0xee));

    // The caller's image stays as it was, not partly overwritten.
    InputReportLimit limited(rig.mouse, reportsDelivered);
    rig.hid.setBackend(&limited);
    rig.hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(callers.data()), 3);
    // Each report the limiter let through appears as one input line, and then the read gives up.
    QCOMPARE(rig.linesOf(QStringLiteral("input")).size(), reportsDelivered);
    // Every byte is still 0xee, so nothing that arrived before the break was copied in.
    QCOMPARE(callers, QByteArray(128, char(0xee)));
    QVERIFY(rig.hid.isLinkFree());

    // Back on the plain mouse, the same rig reads the full image in four input reports of 32 bytes
    // each.
    rig.hid.setBackend(&rig.mouse);
    rig.clearRecords();
    rig.hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(callers.data()), 3);
    QCOMPARE(callers, deviceImage);
    QCOMPARE(rig.linesOf(QStringLiteral("input")).size(), 4);
}

void TestCommands::nullDataSendsNothing()
{
    CommandRig rig(VirtualMouse::Family::F560);
    // The messages are expected in order; each null call must log its message and return before
    // the device is touched.
    QTest::ignoreMessage(QtDebugMsg, "hid560_0CH_setProfile: no data given, nothing sent");
    rig.hid.hid560_0CH_setProfile(nullptr, 1);
    QTest::ignoreMessage(QtDebugMsg, "hid553_12H_SetKeyMatrix: no data given, nothing sent");
    rig.hid.hid553_12H_SetKeyMatrix(nullptr, 1);
    // An empty trace shows that neither call opened the device or sent a block.
    QVERIFY(rig.mouse.trace().lines().isEmpty());
    QVERIFY(rig.hid.isLinkFree());
}

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
