/*
 * Tests the bridge view's device operations against a virtual mouse, comparing the command blocks,
 * data stages and mouse state that each call produces with hand-written expectations. Every test
 * builds its own BridgeRig, whose constructor runs the connect sequence and then clears the
 * records, so blocks() and data() hold only what the call under test sent. Data-driven tests carry
 * the call as an Operation and the mouse kind as a Model, so one row can pair any view call with
 * any family. On the 560 family many settings live inside profile images, so those tests read
 * images back from the virtual mouse and compare them byte by byte.
 */
#include "bridgerig.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

#include <functional>

using Model = BridgeRig::Model;
using Operation = std::function<void(myQQuickView &)>;
// Both types must be registered with the meta-type system before QTest::addColumn and QFETCH can
// store them in a row.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(BridgeRig::Model)

namespace {

// A default Model has every flag false: the 553 family, not gun, not colourful, not 55328.
Model family553()
{
    return {};
}
// Aggregate order is family560, gun, colorful, is55328, so family560(true) is a 560 gun model with
// the other flags off.
Model family560(bool gun)
{
    return {true, gun, false, false};
}

// Bytes 1 to n in order, e.g. counting(3) is 01 02 03 and counting(128) ends in 0x80; n of 0 or
// less gives an empty array. Every position holds a different value, so a shifted or truncated
// copy shows up in the hex comparison.
QByteArray counting(int n)
{
    QByteArray a;
    for (int i = 1; i <= n; ++i)
        a.append(char(i));
    return a;
}

// Goes through uchar so each byte becomes 0 to 255, e.g. 0x80 gives 128 and not -128; these are
// the numbers the view's list parameters receive from the interface.
QVariantList asList(const QByteArray &bytes)
{
    QVariantList list;
    for (char c : bytes)
        list << int(uchar(c));
    return list;
}

// Only single-digit p fits the "0%1" pattern: profileWrite(2) gives "0c 02 80 00 00 00 00", while
// p of 10 would give the three characters "010".
QString profileWrite(int p)
{
    return QStringLiteral("0c 0%1 80 00 00 00 00").arg(p);
}

} // namespace

class TestDeviceOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsTheRightCommand_data();
    void sendsTheRightCommand();
    void dpiCodesOn553_data();
    void dpiCodesOn553();
    void dpiStagesOn560_data();
    void dpiStagesOn560();
    void lightingEffectOn553_data();
    void lightingEffectOn553();
    void lightingEffectOn560_data();
    void lightingEffectOn560();
    void coloursOn553_data();
    void coloursOn553();
    void coloursOn560_data();
    void coloursOn560();
    void profileImagesInAndOut();
    void profileNumbersOutsideTheMirrorAreRefused_data();
    void profileNumbersOutsideTheMirrorAreRefused();
    void readsBackWhatTheMouseAnswers_data();
    void readsBackWhatTheMouseAnswers();
    void callsFromTheInterface();
    void factoryResetSendsAgain_data();
    void factoryResetSendsAgain();
};

// Each row pairs a model with one view call and the exact blocks that call alone must send. The
// same call can send a different number of blocks depending on the model: report rate on a 560
// that is not a gun sends four blocks, one for each of profiles 1 to 4 in the second byte, while
// the gun sends one.
void TestDeviceOperations::sendsTheRightCommand_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("blocks");

    // Both lambdas are shared across rows, so the only thing that changes between those rows is
    // the model.
    const auto rate = [](myQQuickView &v) { v.mouseSetReportRate(4); };
    const auto stage = [](myQQuickView &v) { v.mouseSetCurrentDPI(2); };
    QTest::newRow("report rate 553")
        << family553() << Operation(rate) << QStringList{"01 04 00 00 00 00 00"};
    QTest::newRow("report rate 560 gun")
        << family560(true) << Operation(rate) << QStringList{"03 01 04 00 00 00 00"};
    QTest::newRow("report rate 560") << family560(false) << Operation(rate)
                                     << QStringList{"03 01 04 00 00 00 00", "03 02 04 00 00 00 00",
                                                    "03 03 04 00 00 00 00", "03 04 04 00 00 00 00"};
    QTest::newRow("dpi stage 553")
        << family553() << Operation(stage) << QStringList{"0b 02 00 00 00 00 00"};
    QTest::newRow("dpi stage 560 gun")
        << family560(true) << Operation(stage) << QStringList{"04 01 02 00 00 00 00"};
    // The row names mark calls expected to send the same command layout on the family that is not
    // the usual one.
    QTest::newRow("keyboard options on 560 too")
        << family560(false)
        << Operation([](myQQuickView &v) { v.mouseSetKeyboardoption(1, 2, 3, 4); })
        << QStringList{"03 01 02 03 04 00 00"};
    QTest::newRow("switch matrix 553")
        << family553() << Operation([](myQQuickView &v) { v.mouseSwitchKeyMatrix(1); })
        << QStringList{"02 00 00 00 00 00 00"};
    QTest::newRow("switch matrix 560")
        << family560(false) << Operation([](myQQuickView &v) { v.mouseSwitchKeyMatrix(1); })
        << QStringList{"02 01 00 00 00 00 00"};
    QTest::newRow("profile write on 553 too")
        << family553() << Operation([](myQQuickView &v) { v.mouseSetProfile(2); })
        << QStringList{profileWrite(2)};
}

// The order matters: the rig must be built, and its records cleared, before the operation runs, so
// the connect sequence's blocks never appear in the comparison.
void TestDeviceOperations::sendsTheRightCommand()
{
    QFETCH(Model, model);
    QFETCH(Operation, operation);
    QFETCH(QStringList, blocks);

    BridgeRig rig(model);
    operation(*rig.view);
    QCOMPARE(rig.blocks(), blocks);
}

// Each row gives a stage count, a sensor name, the DPI values and the eight code bytes the mouse
// must store. The 3389 row passes a double (12800.0), so the call must accept floating-point
// values as well as ints.
void TestDeviceOperations::dpiCodesOn553_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QByteArray>("codes");

    QTest::newRow("3360") << 4 << "3360"
                          << QVariantList{400, 800, 1600, 3200, 4000, 5000, 6000, 6400}
                          << QByteArray("03 07 0f 1f 80 80 80 80");
    QTest::newRow("4090 at 6000 and 5000")
        << 2 << "4090" << QVariantList{6000, 5000, 400, 400, 400, 400, 400, 400}
        << QByteArray("5e 31 80 80 80 80 80 80");
    QTest::newRow("3050 at 2100 and 250")
        << 8 << "3050" << QVariantList{2100, 250, 251, 2000, 2001, 3000, 3500, 4000}
        << QByteArray("45 01 02 08 45 46 47 48");
    QTest::newRow("3389 at 12800")
        << 1 << "3389" << QVariantList{12800.0} << QByteArray("00 80 80 80 80 80 80 80");
    // Values missing from a short list count as 0 DPI.
    QTest::newRow("short list") << 3 << "3360" << QVariantList{400}
                                << QByteArray("03 ff ff 80 80 80 80 80");
}

// The count is formatted with a leading zero into the expected block, so only counts 1 to 9 give a
// well-formed string.
void TestDeviceOperations::dpiCodesOn553()
{
    QFETCH(int, count);
    QFETCH(QString, sensor);
    QFETCH(QVariantList, values);
    QFETCH(QByteArray, codes);

    BridgeRig rig(family553());
    rig.view->mouseSetDpi(count, sensor, values);
    // One block announces the transfer, and the codes are then checked on the mouse itself rather
    // than in the data list.
    QCOMPARE(rig.blocks(), QStringList{QStringLiteral("11 0%1 08 00 00 00 00").arg(count)});
    QCOMPARE(rig.mouse.dpiSet().toHex(' '), codes);
    QCOMPARE(int(rig.mouse.dpiStageCount()), count);
}

// On the 560 family the stages are written into profile images: codes at 84 and again at 92, the
// stage mask at 100 and any high bits at 82 and 83. writes lists which images are sent right away.
void TestDeviceOperations::dpiStagesOn560_data()
{
    QTest::addColumn<bool>("gun");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("highBits"); // bytes 82 and 83 after the write
    QTest::addColumn<int>("mask");

    // four is what a gun model sends, and one is what the others send.
    const QStringList four{profileWrite(1), profileWrite(2), profileWrite(3), profileWrite(4)};
    const QStringList one{profileWrite(1)};
    // 12800 and 16000 are above the 3389's low byte: high bits 1 and 2.
    const QByteArray codes3389 = hexBytes("08 00 40 10 00 00 00 00");
    QTest::newRow("gun model writes images 1 to 4")
        << true << four << 3 << "3389" << codes3389 << hexBytes("06 06") << 0x07;
    QTest::newRow("other models write image 1")
        << false << one << 3 << "3389" << codes3389 << hexBytes("06 06") << 0x07;
    // Other sensors have no high bits: bytes 82 and 83 keep what the mouse
    // had there.
    const QByteArray codes3360 = hexBytes("03 7f 9f 07 ff ff ff ff"); // 0 DPI: 0xff
    QTest::newRow("3360 leaves the high bits")
        << false << one << 3 << "3360" << codes3360 << hexBytes("a5 5a") << 0x07;
    QTest::newRow("4090 leaves the high bits")
        << true << four << 3 << "4090" << hexBytes("03 40 50 07 ff ff ff ff") << hexBytes("a5 5a")
        << 0x07;
    // The stage mask for one stage, all eight, and more than eight.
    QTest::newRow("one stage") << false << one << 1 << "3360" << codes3360 << hexBytes("a5 5a")
                               << 0x01;
    // Eight and nine stages both expect mask 0xff, so the mask is capped at eight bits.
    QTest::newRow("eight stages") << false << one << 8 << "3360" << codes3360 << hexBytes("a5 5a")
                                  << 0xff;
    QTest::newRow("nine stages: eight at most")
        << false << one << 9 << "3360" << codes3360 << hexBytes("a5 5a") << 0xff;
}

void TestDeviceOperations::dpiStagesOn560()
{
    QFETCH(bool, gun);
    QFETCH(QStringList, writes);
    QFETCH(int, count);
    QFETCH(QString, sensor);
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, highBits);
    QFETCH(int, mask);

    // The reads make the host's mirror hold the seeded a5 5a; without them the mirror would not
    // know those bytes, and the "leaves the high bits" rows could not tell keeping them from
    // overwriting them.
    BridgeRig rig(family560(gun));
    // The mouse has something in bytes 82 and 83 of every image.
    for (uint p = 1; p <= 4; ++p) {
        QByteArray image = rig.mouse.profileImage(int(p));
        image.replace(82, 2, hexBytes("a5 5a"));
        rig.mouse.setProfileImage(int(p), image);
        rig.view->mouseReadProfile(p);
    }
    // Clearing here keeps the read commands out of the compared blocks.
    rig.clearRecords();
    // Index 0 is kept so that expected[p] lines up with profile number p; image 0 is never patched
    // and must stay as the mouse held it.
    QList<QByteArray> expected;
    for (int p = 0; p <= 4; ++p)
        expected << rig.mouse.profileImage(p);
    // All four images are patched, not only the ones written now, because image 4 is compared
    // again after a later write.
    for (int p = 1; p <= 4; ++p) {
        expected[p].replace(82, 2, highBits);
        expected[p].replace(84, 8, codes);
        expected[p].replace(92, 8, codes);
        expected[p][100] = char(mask);
    }

    // Only four DPI values are given, so the rows with 8 and 9 stages also check how the missing
    // stages are filled.
    rig.view->mouseSetDpi(count, sensor, {400, 12800, 16000, 800});
    QCOMPARE(rig.blocks(), writes);
    // Only the images named in writes are checked here; on models that write one image, images 2
    // to 4 on the mouse are still old at this point.
    for (int p = 1; p <= writes.size(); ++p)
        QCOMPARE(rig.mouse.profileImage(p).toHex(' '), expected[p].toHex(' '));

    // Images that were not written still changed in the mirror: the next
    // write of one of them carries the new stages.
    rig.view->mouseSetProfile(4);
    // Writing profile 4 has to carry the stages the DPI call put into the mirror earlier.
    QCOMPARE(rig.mouse.profileImage(4).toHex(' '), expected[4].toHex(' '));
    QCOMPARE(rig.mouse.profileImage(0).toHex(' '), expected[0].toHex(' '));
}

// Each row gives the three effect arguments and the three bytes expected both in the block after
// 0d and in the mouse's stored effect. The 55328 flag alone changes the bytes for the same
// arguments: 02 03 02 against 02 03 03.
void TestDeviceOperations::lightingEffectOn553_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<int>>("arguments");
    QTest::addColumn<QByteArray>("effect");

    QTest::newRow("colourful") << Model{false, false, true, false} << QList<int>{8, 2, 1}
                               << QByteArray("08 40 0f");
    QTest::newRow("plain") << Model{false, false, false, false} << QList<int>{4, 2, 0}
                           << QByteArray("02 03 02");
    QTest::newRow("plain 55328, effect 4")
        << Model{false, false, false, true} << QList<int>{4, 2, 0} << QByteArray("02 03 03");
    QTest::newRow("plain 55328, effect 0")
        << Model{false, false, false, true} << QList<int>{0, 0, 4} << QByteArray("01 0a 01");
}

void TestDeviceOperations::lightingEffectOn553()
{
    QFETCH(Model, model);
    QFETCH(QList<int>, arguments);
    QFETCH(QByteArray, effect);

    BridgeRig rig(model);
    rig.view->mouseSetRGBEffect(uchar(arguments[0]), uchar(arguments[1]), uchar(arguments[2]));
    // The block is the seven bytes 0d, the effect and three zeros.
    QCOMPARE(rig.blocks(), QStringList{QString::fromLatin1("0d " + effect + " 00 00 00")});
    QCOMPARE(rig.mouse.lightingEffect().toHex(' '), effect);
}

// The effect lands at bytes 71 to 73 of the profile images; writes is 4 for the gun models and 1
// for the others. In the plain row that is not a gun, image 1 is expected to hold a different
// third byte from images 2 to 4.
void TestDeviceOperations::lightingEffectOn560_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<int>>("arguments");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QByteArray>("image1");
    QTest::addColumn<QByteArray>("images2to4");

    QTest::newRow("plain") << family560(false) << QList<int>{0, 0, 2} << 1 << QByteArray("01 05 03")
                           << QByteArray("01 05 02");
    QTest::newRow("plain gun") << family560(true) << QList<int>{0, 0, 2} << 4
                               << QByteArray("01 05 02") << QByteArray("01 05 02");
    QTest::newRow("colourful") << Model{true, false, true, false} << QList<int>{5, 1, 3} << 1
                               << QByteArray("05 c0 07") << QByteArray("05 c0 07");
    QTest::newRow("colourful gun") << Model{true, true, true, false} << QList<int>{8, 2, 1} << 4
                                   << QByteArray("08 40 0f") << QByteArray("08 40 0f");
}

void TestDeviceOperations::lightingEffectOn560()
{
    QFETCH(Model, model);
    QFETCH(QList<int>, arguments);
    QFETCH(int, writes);
    QFETCH(QByteArray, image1);
    QFETCH(QByteArray, images2to4);

    BridgeRig rig(model);
    rig.view->mouseSetRGBEffect(uchar(arguments[0]), uchar(arguments[1]), uchar(arguments[2]));
    QCOMPARE(rig.blocks().size(), writes);
    QCOMPARE(rig.mouse.profileImage(1).mid(71, 3).toHex(' '), image1);
    // Images 2 to 4 are checked only after mouseSetProfile writes each of them, so this compares
    // what the mirror holds at that point.
    for (uint p = 2; p <= 4; ++p) {
        rig.view->mouseSetProfile(p);
        QCOMPARE(rig.mouse.profileImage(int(p)).mid(71, 3).toHex(' '), images2to4);
    }
}

// Colour values come as 0 to 255 numbers. The model that is not 55328 is expected to send the same
// block and data stage twice; with 55328 and only 21 values, the call is expected to send a single
// 0c block carrying the first zone's colour and no data stage.
void TestDeviceOperations::coloursOn553_data()
{
    QTest::addColumn<bool>("is55328");
    QTest::addColumn<QVariantList>("colours");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QList<QByteArray>>("data");

    QTest::newRow("eight zones, twice")
        << false << asList(counting(24))
        << QStringList{"10 01 18 00 00 00 00", "10 01 18 00 00 00 00"}
        << QList<QByteArray>{counting(24), counting(24)};
    QTest::newRow("55328 with zone 8 lit")
        << true << asList(counting(24)) << QStringList{"10 00 18 00 00 00 00"}
        << QList<QByteArray>{counting(24)};
    QTest::newRow("55328 with zone 8 blue")
        << true << asList(counting(21) + hexBytes("00 00 05"))
        << QStringList{"10 00 18 00 00 00 00"}
        << QList<QByteArray>{counting(21) + hexBytes("00 00 05")};
    // 21 values: zone 8 counts as dark, the first zone becomes the colour.
    QTest::newRow("55328 with zone 8 dark")
        << true << asList(counting(21)) << QStringList{"0c 01 02 03 00 00 00"}
        << QList<QByteArray>{};
}

void TestDeviceOperations::coloursOn553()
{
    QFETCH(bool, is55328);
    QFETCH(QVariantList, colours);
    QFETCH(QStringList, blocks);
    QFETCH(QList<QByteArray>, data);

    BridgeRig rig(Model{false, false, false, is55328});
    rig.view->mouseSetRGBColor(1, colours);
    QCOMPARE(rig.blocks(), blocks);
    QCOMPARE(rig.data(), data);
}

// The 560 family keeps the 24 colour bytes in a profile image: image 0 at offset 24 on colourful
// models, image 1 at offset 104 on the others.
void TestDeviceOperations::coloursOn560_data()
{
    QTest::addColumn<bool>("colorful");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("offset");

    QTest::newRow("colourful: image 0") << true << 0 << 24;
    QTest::newRow("other: image 1") << false << 1 << 104;
}

void TestDeviceOperations::coloursOn560()
{
    QFETCH(bool, colorful);
    QFETCH(int, image);
    QFETCH(int, offset);

    // This is a 560 gun model; only the colorful flag changes between the rows.
    BridgeRig rig(Model{true, true, colorful, false});
    // The expected image starts from what the mouse holds, so any byte outside the 24 colour bytes
    // that changes makes the comparison fail.
    QByteArray expected = rig.mouse.profileImage(image);
    // Colours beyond the 24th are not used.
    QVariantList colours = asList(counting(24));
    // The two extra values, 99 and 98, must not land anywhere in the image.
    colours << 99 << 98;
    expected.replace(offset, 24, counting(24));

    rig.view->mouseSetRGBColor(0, colours);
    QCOMPARE(rig.blocks(), QStringList{profileWrite(image)});
    QCOMPARE(rig.mouse.profileImage(image).toHex(' '), expected.toHex(' '));
}

void TestDeviceOperations::profileImagesInAndOut()
{
    BridgeRig rig(family560(false));
    // 128 distinct bytes make any byte placed at the wrong position visible.
    const QByteArray image = counting(128);
    rig.mouse.setProfileImage(3, image);

    // The read sends a block with 0x80 added to 0c and the profile in the second byte: 8c 03.
    rig.view->mouseReadProfile(3);
    QCOMPARE(rig.blocks(), QStringList{"8c 03 00 00 00 00 00"});
    // Changed behind the host's back, which only sending everything makes
    // up for: otherwise the host knows the mouse holds what it read.
    rig.mouse.setProfileImage(3, QByteArray(128, '\0'));
    rig.clearRecords();
    // With resend-all on, the write sends the image the host read, even though the mouse now holds
    // zeros.
    rig.hid.setResendAll(true);
    rig.view->mouseSetProfile(3);
    QCOMPARE(rig.blocks(), QStringList{profileWrite(3)});
    // The pause total traced: 128 after the command, 4 × 120 = 480 for the reports and 128 after
    // the data, 736 ms in all.
    QCOMPARE(rig.data(), QList<QByteArray>{image});
    // Data stage in four 32-byte reports, each followed by 120 ms, inside
    // the 128 ms pauses after the command and after the data.
    QCOMPARE(rig.clock.pausedMs(), qint64(128 + 4 * 120 + 128));
}

// uint(-1) wraps to 4294967295, so the read row also covers a number that was negative in the
// interface.
void TestDeviceOperations::profileNumbersOutsideTheMirrorAreRefused_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<uint>("profile");

    QTest::newRow("write 5") << false << 5u;
    QTest::newRow("read 5") << true << 5u;
    QTest::newRow("read -1") << true << uint(-1);
}

void TestDeviceOperations::profileNumbersOutsideTheMirrorAreRefused()
{
    QFETCH(bool, read);
    QFETCH(uint, profile);

    BridgeRig rig(family560(false));
    // QTest also fails the row if no debug message matching this pattern is printed, so the
    // refusal must be logged as well as silent on the wire.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no profile image"));
    if (read)
        rig.view->mouseReadProfile(profile);
    else
        rig.view->mouseSetProfile(profile);
    // Refused means that not even the command block goes out.
    QVERIFY(rig.blocks().isEmpty());
}

// The mouse answers DPI stage 3 when plugged in. Profile is expected to be 0 on the 553 and 1 on
// the 560. Options come back as 1 2 3 4 only on the 553, and zeros on the 560 although it was
// given two option bytes; once unplugged, every read is expected to give zeros.
void TestDeviceOperations::readsBackWhatTheMouseAnswers_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QVariantList>("options");

    const QVariantList options{1, 2, 3, 4};
    const QVariantList none{0, 0, 0, 0};
    QTest::newRow("553") << family553() << true << 3 << 0 << options;
    QTest::newRow("560") << family560(false) << true << 3 << 1 << none;
    QTest::newRow("553 gone") << family553() << false << 0 << 0 << none;
    QTest::newRow("560 gone") << family560(false) << false << 0 << 0 << none;
}

void TestDeviceOperations::readsBackWhatTheMouseAnswers()
{
    QFETCH(Model, model);
    QFETCH(bool, plugged);
    QFETCH(int, stage);
    QFETCH(int, profile);
    QFETCH(QVariantList, options);

    BridgeRig rig(model);
    rig.mouse.pressDpiButton(3);
    // The 560 is given two option bytes and the 553 four.
    rig.mouse.setKeyboardOptions(hexBytes(model.family560 ? "01 02" : "01 02 03 04"));
    if (!plugged)
        rig.mouse.unplug();

    QCOMPARE(rig.view->mouseGetCurrentDPI(), QVariant(stage));
    QCOMPARE(rig.view->mouseReadCurrentProfile(), QVariant(profile));
    // The keyboard options are read with the 553 command on both families.
    QCOMPARE(rig.view->GetKeyboardoption(), options);
}

void TestDeviceOperations::callsFromTheInterface()
{
    // Script numbers and arrays reach the byte and list parameters intact.
    BridgeRig rig(family553());
    // Exposing the view as ui_View lets the script call it as the interface would.
    QQmlContext *context = rig.view->engine()->rootContext();
    context->setContextProperty("ui_View", rig.view.get());
    QQmlExpression calls(context, nullptr,
                         "ui_View.mouseSetDpi(4, '3360', [400, 800, 1600, 3200]);"
                         "ui_View.mouseSetRGBEffect(4, 2, 0);"
                         "ui_View.mouseSetRGBColor(1, [255, 0, 128.0]);"
                         "ui_View.GetKeyboardoption().concat([ui_View.mouseGetCurrentDPI()])");
    // The last statement's value is the result: the four option bytes followed by the current DPI
    // stage.
    const QVariant result = calls.evaluate();
    // Checked before the comparisons so that a script error is reported with its own message.
    QVERIFY2(!calls.hasError(), qPrintable(calls.error().toString()));
    QCOMPARE(rig.mouse.dpiSet().toHex(' '), QByteArray("03 07 0f 1f 80 80 80 80"));
    QCOMPARE(rig.mouse.lightingEffect().toHex(' '), QByteArray("02 03 02"));
    // Only three colour values were passed; the other 21 zone bytes are expected to be zero, and
    // 128.0 is expected to arrive as 0x80.
    QCOMPARE(rig.mouse.zoneColors().toHex(' '),
             (hexBytes("ff 00 80") + QByteArray(21, '\0')).toHex(' '));
    // The options as the connect sequence left them: the DPI button reports
    // switched on (bit 0x40 of the fourth byte).
    QCOMPARE(result.toList(), (QVariantList{0, 0, 0, 0x40, 1}));
}

// offset 0 resets the profile in use and 1 resets another one; sent is how many identical rate
// blocks are expected in total.
void TestDeviceOperations::factoryResetSendsAgain_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("sent");
    QTest::newRow("profile in use: the rate goes out again") << 0 << 2;
    QTest::newRow("another profile: the mouse still holds the rate") << 1 << 1;
}

// An identical second call is expected to send nothing unless the reset touched the profile in
// use, so sent is 2 only for offset 0. QStringList(sent, block) repeats the same block sent times.
void TestDeviceOperations::factoryResetSendsAgain()
{
    QFETCH(int, offset);
    QFETCH(int, sent);
    BridgeRig rig(family553());
    rig.view->mouseSetReportRate(4);
    rig.view->resetProfile(rig.view->currentProfileIndex() + offset);
    rig.view->mouseSetReportRate(4);
    QCOMPARE(rig.blocks(), QStringList(sent, "01 04 00 00 00 00 00"));
}

QTEST_MAIN(TestDeviceOperations)
#include "tst_deviceoperations.moc"
