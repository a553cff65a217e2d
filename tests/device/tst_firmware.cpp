// The virtual mouse's firmware: what each command does to the device's
// memory, what the get commands read back, and the DPI button.

#include "commandrig.h"

#include <QtTest>

#include <functional>

using Family = VirtualMouse::Family;
using Command = std::function<void(Hid_Thread &)>;
using State = std::function<QByteArray(const VirtualMouse &)>;
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(VirtualMouse::Family)

namespace {
// Wraps a single byte in a QByteArray so that scalar getters can be compared like the byte-array
// ones in the rows.
QByteArray one(uchar v)
{
    return QByteArray(1, static_cast<char>(v));
}

// Builds a QByteArray from the byte values in order, so that several out-parameters can be
// compared in one go; an empty list gives an empty array.
QByteArray raw(std::initializer_list<uchar> values)
{
    QByteArray a;
    for (uchar v : values)
        a.append(static_cast<char>(v));
    return a;
}

// Stable source buffers for the rows.
uchar *src(int n)
{
    // There is one buffer per length from 0 to 128, and n must stay in that range. They are static
    // so the pointer handed to a command stays valid after src returns. Calling src again with the
    // same n refills that buffer from pattern(n).
    static QByteArray buffers[129];
    buffers[n] = pattern(n);
    return reinterpret_cast<uchar *>(buffers[n].data());
}
} // namespace

// Drives the virtual mouse's firmware through Hid_Thread commands. Each test builds its own
// CommandRig, so device memory starts fresh for every test and every data row.
class TestFirmware : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setCommandsChangeState_data();
    void setCommandsChangeState();
    void getCommandsReadState();
    void profileImageRoundTrip_data();
    void profileImageRoundTrip();
    void freshDeviceImages();
    void dpiButton_data();
    void dpiButton();
};

// Each row pairs one set command with a getter on the mouse, and gives the bytes that getter must
// return after that single command, for the family named in the row.
void TestFirmware::setCommandsChangeState_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<Command>("command");
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("expected");

    const Family f553 = Family::F553, f560 = Family::F560;
    QTest::newRow("553 report rate")
        << f553 << Command([](Hid_Thread &h) { h.hid553_01H_SetReportRate(4); })
        << State([](const VirtualMouse &m) { return one(m.reportRate()); }) << one(4);
    QTest::newRow("553 current key matrix")
        << f553 << Command([](Hid_Thread &h) { h.hid553_02H_SetCurrentKeyMatrix(2); })
        << State([](const VirtualMouse &m) { return one(m.currentKeyMatrix()); }) << one(2);
    QTest::newRow("553 keyboard options")
        << f553 << Command([](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(1, 2, 3, 0x40); })
        << State([](const VirtualMouse &m) { return m.keyboardOptions(); })
        << hexBytes("01 02 03 40");
    // The last argument picks slot 2. Reading slot 0 as well shows that only slot 2 is written:
    // slot 0 stays 00 00 00 and slot 2 holds 5, 2, 3 in argument order.
    QTest::newRow("553 gun data of slot 2")
        << f553 << Command([](Hid_Thread &h) { h.hid553_04H_SetGunData(5, 2, 3, 2); })
        << State([](const VirtualMouse &m) { return m.gunData(0) + m.gunData(2); })
        << hexBytes("00 00 00 05 02 03");
    QTest::newRow("553 current DPI stage")
        << f553 << Command([](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(3); })
        << State([](const VirtualMouse &m) { return one(m.dpiStage()); }) << one(3);
    QTest::newRow("553 fixed LED colour")
        << f553 << Command([](Hid_Thread &h) { h.hid553_0CH_SetFixLEDColor(src(3)); })
        << State([](const VirtualMouse &m) { return m.fixedLedColor(); }) << pattern(3);
    QTest::newRow("553 lighting effect")
        << f553 << Command([](Hid_Thread &h) { h.hid553_0DH_SetRGBLedEffect(5, 0x80, 3); })
        << State([](const VirtualMouse &m) { return m.lightingEffect(); }) << hexBytes("05 80 03");
    QTest::newRow("553 zone colours")
        << f553 << Command([](Hid_Thread &h) { h.hid553_10H_SetLED8StageColor(1, src(24)); })
        << State([](const VirtualMouse &m) { return one(m.colorType()) + m.zoneColors(); })
        << one(1) + pattern(24);
    // With colour type 2 the table takes only four source bytes. Bytes 4 and 5 of the table are
    // expected to read ff 00, not the source's values.
    QTest::newRow("553 zone colours, type 2: first 4 bytes only")
        << f553 << Command([](Hid_Thread &h) { h.hid553_10H_SetLED8StageColor(2, src(24)); })
        << State([](const VirtualMouse &m) { return m.zoneColors().left(6); })
        << hexBytes("01 02 03 04 ff 00");
    QTest::newRow("553 DPI set") << f553 << Command([](Hid_Thread &h) {
        h.hid553_11H_SetDPISet(6, src(8));
    }) << State([](const VirtualMouse &m) { return one(m.dpiStageCount()) + m.dpiSet(); })
                                 << one(6) + pattern(8);
    // Appending the first byte of matrix 1 checks that writing matrix 3 left another matrix at
    // zero.
    QTest::newRow("553 key matrix 3")
        << f553 << Command([](Hid_Thread &h) { h.hid553_12H_SetKeyMatrix(src(64), 3); })
        << State([](const VirtualMouse &m) { return m.keyMatrix(3) + m.keyMatrix(1).left(1); })
        << pattern(64) + one(0);
    QTest::newRow("553 macro 12") << f553 << Command([](Hid_Thread &h) {
        h.hid553_13H_SetMacroKey(12, src(128));
    }) << State([](const VirtualMouse &m) { return m.macro(12); })
                                  << pattern(128);
    QTest::newRow("560 keyboard options")
        << f560 << Command([](Hid_Thread &h) { h.hid560_01H_SetKeyboardoption(0x09, 2); })
        << State([](const VirtualMouse &m) { return m.keyboardOptions(); }) << hexBytes("09 02");
    QTest::newRow("560 current profile")
        << f560 << Command([](Hid_Thread &h) { h.hid560_02H_SetCurrentProfile(3); })
        << State([](const VirtualMouse &m) { return one(m.currentProfile()); }) << one(3);
    // One call with rate 8 must reach the report rate of all four profiles.
    QTest::newRow("560 report rate for p = 1..4") << f560 << Command([](Hid_Thread &h) {
        h.hid560_03H_SetReportRate(8);
    }) << State([](const VirtualMouse &m) {
        return one(m.reportRate(1)) + one(m.reportRate(2)) + one(m.reportRate(3)) +
               one(m.reportRate(4));
    }) << hexBytes("08 08 08 08");
    // With the gun model set, only profile 1 takes stage 4; profiles 2 and 4 are expected to keep
    // stage 1.
    QTest::newRow("560 DPI stage, gun model: p = 1 only") << f560 << Command([](Hid_Thread &h) {
        h.setGunModel(true);
        h.hid560_04H_SetCurrentDPI(4);
    }) << State([](const VirtualMouse &m) {
        return one(m.dpiStage(1)) + one(m.dpiStage(2)) + one(m.dpiStage(4));
    }) << hexBytes("04 01 01");
    QTest::newRow("560 profile image 4")
        << f560 << Command([](Hid_Thread &h) { h.hid560_0CH_setProfile(src(128), 4); })
        << State([](const VirtualMouse &m) { return m.profileImage(4); }) << pattern(128);
    // The 64-byte source fills the first half of the 128-byte matrix, and the rest must read as
    // zeros.
    QTest::newRow("560 key matrix 2, padded")
        << f560 << Command([](Hid_Thread &h) { h.hid560_0DH_SetKeyMatrix(src(64), 2); })
        << State([](const VirtualMouse &m) { return m.keyMatrix(2); })
        << pattern(64) + QByteArray(64, '\0');
    QTest::newRow("560 macro 7") << f560 << Command([](Hid_Thread &h) {
        h.hid560_0FH_SetMacroKey(7, src(128));
    }) << State([](const VirtualMouse &m) { return m.macro(7); })
                                 << pattern(128);
    // Number 5 lies outside the images. The first byte of each image is collected and must still
    // read 00 01 02 03 04, as on a fresh device.
    QTest::newRow("560 image number out of range changes nothing")
        << f560 << Command([](Hid_Thread &h) { h.hid560_0CH_setProfile(src(128), 5); })
        << State([](const VirtualMouse &m) {
               QByteArray all;
               for (int n = 0; n < VirtualMouse::kImageCount; ++n)
                   all += m.profileImage(n).left(1);
               return all;
           })
        << hexBytes("00 01 02 03 04");
}

void TestFirmware::setCommandsChangeState()
{
    QFETCH(Family, family);
    QFETCH(Command, command);
    QFETCH(State, state);
    QFETCH(QByteArray, expected);
    CommandRig rig(family);
    command(rig.hid);
    QCOMPARE(state(rig.mouse), expected);
}

// Each get command is checked against values just written by its matching set command, so a get
// that returned fixed or stale bytes would fail.
void TestFirmware::getCommandsReadState()
{
    CommandRig r553(Family::F553);
    r553.hid.hid553_03H_SetKeyboardoption(0x11, 0x22, 0x33, 0x44);
    r553.hid.hid553_0BH_SetCurrentDPI(5);
    // The out-parameters start at zero so that a get which writes nothing cannot pass by accident.
    uchar a = 0, b = 0, c = 0, d = 0;
    r553.hid.hid553_83H_GetKeyboardoption(a, b, c, d);
    QCOMPARE(raw({a, b, c, d}), hexBytes("11 22 33 44"));
    uchar stage = 0;
    r553.hid.hid553_8BH_GetCurrentDPI(stage);
    QCOMPARE(stage, uchar(5));

    CommandRig r560(Family::F560);
    r560.hid.hid560_01H_SetKeyboardoption(0x08, 0x02);
    r560.hid.hid560_02H_SetCurrentProfile(2);
    r560.hid.hid560_04H_SetCurrentDPI(6);
    a = b = 0;
    r560.hid.hid560_81H_GetKeyboardoption(a, b);
    QCOMPARE(raw({a, b}), hexBytes("08 02"));
    uchar profile = 0;
    r560.hid.hid560_82H_GetCurrentProfile(profile);
    QCOMPARE(profile, uchar(2));
    // p names the profile to ask about. It is expected back unchanged at 1, together with stage 6.
    uchar p = 1;
    stage = 0;
    r560.hid.hid560_84H_GetCurrentDPI(p, stage);
    QCOMPARE(p, uchar(1));
    QCOMPARE(stage, uchar(6));

    // The link check answers on both families.
    QVERIFY(r553.hid.chkDeviceIsEnCode(0));
    // The link check must pass with device index 0 on a rig of either family.
    QVERIFY(r560.hid.chkDeviceIsEnCode(0));
}

void TestFirmware::profileImageRoundTrip_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<bool>("encoded");
    QTest::newRow("32-byte reports") << 32 << false;
    QTest::newRow("64-byte reports, scrambled") << 64 << true;
}

// Writes a 128-byte image to profile 2 and reads it back with the read command. This runs once
// with plain 32-byte reports and once with scrambled 64-byte reports.
void TestFirmware::profileImageRoundTrip()
{
    QFETCH(int, reportLength);
    QFETCH(bool, encoded);
    CommandRig rig(Family::F560, reportLength, encoded);
    // The rig is expected to be linked exactly when scrambling is on.
    QCOMPARE(rig.linked, encoded);

    QByteArray image = pattern(128);
    // The reversed pattern is what must come back, byte for byte.
    std::reverse(image.begin(), image.end());
    rig.hid.hid560_0CH_setProfile(reinterpret_cast<uchar *>(image.data()), 2);
    QByteArray back(128, '\0');
    rig.hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(back.data()), 2);
    QCOMPARE(back, image);
    // The 128-byte read arrives in 128 / reportLength input reports: 4 with 32-byte reports, 2
    // with 64-byte ones.
    QCOMPARE(rig.linesOf(QStringLiteral("input")).size(), 128 / reportLength);

    // Family 553 keeps no images; its own settings make the round trip.
    CommandRig r553(Family::F553, reportLength, encoded);
    r553.hid.hid553_03H_SetKeyboardoption(0xa1, 0xb2, 0xc3, 0xd4);
    uchar a = 0, b = 0, c = 0, d = 0;
    r553.hid.hid553_83H_GetKeyboardoption(a, b, c, d);
    QCOMPARE(raw({a, b, c, d}), hexBytes("a1 b2 c3 d4"));
}

// Reads images 1 and 0 of a fresh 560 device and checks bytes at fixed offsets against the
// contents the virtual mouse starts with.
void TestFirmware::freshDeviceImages()
{
    CommandRig rig(Family::F560);
    QByteArray image1(128, '\0');
    rig.hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(image1.data()), 1);
    QCOMPARE(image1.at(0), char(1));
    QCOMPARE(image1.mid(71, 3), hexBytes("01 ff 00"));
    QCOMPARE(image1.mid(84, 8), hexBytes("03 07 0f 1f 80 80 80 80"));
    // Bytes 92..99 of image 1 repeat bytes 84..91.
    QCOMPARE(image1.mid(92, 8), image1.mid(84, 8));
    QCOMPARE(image1.at(100), char(0x0f));
    QCOMPARE(image1.mid(104, 3), hexBytes("ff 00 00"));
    QByteArray image0(128, '\0');
    rig.hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(image0.data()), 0);
    // Image 0 holds at 24..47 the same 24 bytes that image 1 holds at 104..127. Unlike image 1,
    // its bytes 84..91 are zero.
    QCOMPARE(image0.mid(24, 24), image1.mid(104, 24));
    QCOMPARE(image0.mid(84, 8), QByteArray(8, '\0'));
}

void TestFirmware::dpiButton_data()
{
    QTest::addColumn<Family>("family");
    QTest::newRow("553") << Family::F553;
    QTest::newRow("560") << Family::F560;
}

// Runs for both families. A DPI button press must produce one event report and change the stage
// that the family's get command reads.
void TestFirmware::dpiButton()
{
    QFETCH(Family, family);
    CommandRig rig(family);
    // Advancing the virtual clock to 30 gives the trace line its time stamp of 30.
    rig.clock.advance(30);
    rig.mouse.pressDpiButton(4);

    HidHandle *h = rig.mouse.open(rig.mouse.eventPath());
    QVERIFY(h);
    uchar report[4] = {};
    // With a 500 ms limit, readTimeout must return all 4 bytes of the report.
    QCOMPARE(rig.mouse.readTimeout(h, report, 4, 500), 4);
    rig.mouse.close(h);
    QCOMPARE(rig.mouse.trace().lines(), QStringList{"30 < event 06 07 00 04"});

    uchar stage = 0;
    if (family == Family::F553) {
        rig.hid.hid553_8BH_GetCurrentDPI(stage);
    } else {
        // On family 560 the stage of profile 1 is asked for.
        uchar p = 1;
        rig.hid.hid560_84H_GetCurrentDPI(p, stage);
    }
    QCOMPARE(stage, uchar(4));

    // Once unplugged, the event interface cannot be opened.
    rig.mouse.unplug();
    // Once the mouse is unplugged, open returns null.
    QVERIFY(!rig.mouse.open(rig.mouse.eventPath()));
}

QTEST_GUILESS_MAIN(TestFirmware)
#include "tst_firmware.moc"
