// The family drivers on the virtual mouse, without any view: the driver
// chosen for a family, what each family sends for the same request, and
// where the 560 driver puts a setting in its mirror of the profile images.

#include "commandrig.h"
#include "device/dpicodes.h"
#include "device/driver.h"
#include "device/driver560.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Family = VirtualMouse::Family;
using Operation = std::function<void(DeviceDriver &)>;
// Registering Family and Operation lets QTest carry them in data columns. QList<Patch> is declared
// after the namespace for the same reason.
Q_DECLARE_METATYPE(VirtualMouse::Family)
Q_DECLARE_METATYPE(Operation)

namespace {

// A rig whose device object has the model of the given family.
struct DriverRig : CommandRig
{
    DriverRig(Family family, bool gun) : CommandRig(family)
    {
        // Any family other than 560 gets model 553, so the driver matches the rig's family. gun
        // decides whether the model has gun slots.
        hid.setModel(DeviceModel{family == Family::F560 ? "560" : "553", gun});
    }
    // hid.driver() returns a driver even before a model is set, as chooser checks, and after
    // setModel it returns that family's driver.
    DeviceDriver &driver() { return *hid.driver(); }

    // Command blocks received so far, without their checksum byte.
    QStringList blocks() const
    {
        QStringList out;
        // Blocks are kept in arrival order, so each row lists the exact sequence of commands an
        // operation sent.
        for (const QByteArray &b : mouse.receivedBlocks())
            out << QString::fromLatin1(b.left(7).toHex(' '));
        return out;
    }
    // Only each data stage's length is recorded, so rows compare how many payloads went out and
    // their sizes, not their contents.
    QList<int> dataLengths() const
    {
        QList<int> out;
        for (const QByteArray &d : mouse.receivedData())
            out << int(d.size());
        return out;
    }
};

// Bytes patched into a profile image: offset and new bytes.
struct Patch
{
    // Index into the 128-byte image where the new bytes start.
    int offset;
    // Patches are applied in list order, so a later one would overwrite an earlier one where they
    // overlap.
    QByteArray bytes;
};

// Every byte of image p, but its number, filled with 0xEE, so a byte the
// driver must not touch shows.
QByteArray filledImage(int p)
{
    QByteArray image(128, char(0xEE));
    // Byte 0 holds the profile number, so the images differ from one another and a mixed-up index
    // shows.
    image[0] = char(p);
    return image;
}

} // namespace
Q_DECLARE_METATYPE(QList<Patch>)

class TestDrivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chooser_data();
    void chooser();
    void sameFamilyKeepsTheMirror();
    void familyDifferences_data();
    void familyDifferences();
    void imageMirrorLayout_data();
    void imageMirrorLayout();
    void readThenWriteSendsWhatWasRead_data();
    void readThenWriteSendsWhatWasRead();
};

void TestDrivers::chooser_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("unknown");

    QTest::newRow("553") << "553"
                         << "553" << false;
    QTest::newRow("560") << "560"
                         << "560" << false;
    // Matching uses the whole name, so "5600" does not get the 560 driver. An unknown or empty
    // family falls back to 553 and logs "Unknown command family".
    QTest::newRow("5600 is not 560") << "5600"
                                     << "553" << true;
    QTest::newRow("missing") << ""
                             << "553" << true;
}

void TestDrivers::chooser()
{
    QFETCH(QString, family);
    QFETCH(QString, chosen);
    QFETCH(bool, unknown);

    Hid_Thread hid;
    // Until a model is set the device object speaks family 553.
    QCOMPARE(hid.driver()->family(), QStringLiteral("553"));
    // The expected message must be registered before the call that logs it; for known families no
    // message is allowed.
    if (unknown)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknown command family"));
    const std::unique_ptr<DeviceDriver> driver = makeDriver(family, hid.transport());
    QCOMPARE(driver->family(), chosen);
    // dynamic_cast checks that a 560 family really gets the Driver560 type, not just a driver
    // reporting "560".
    QCOMPARE(dynamic_cast<Driver560 *>(driver.get()) != nullptr, chosen == "560");

    // The device object's own switch on setModel must pick the same family as makeDriver did.
    hid.setModel(DeviceModel{family});
    QCOMPARE(hid.driver()->family(), chosen);
}

void TestDrivers::sameFamilyKeepsTheMirror()
{
    DriverRig rig(Family::F560, false);
    // Filling image 1 lets the mirror read on connect be told apart from an empty one.
    rig.mouse.setProfileImage(1, filledImage(1));
    rig.driver().readStateOnConnect();
    DeviceDriver *first = rig.hid.driver();

    // A model change within the family (here: gun slots) keeps the driver
    // and what it read; another family replaces it.
    rig.hid.setModel(DeviceModel{"560", true});
    // Pointer equality proves the driver object was not rebuilt, so its mirror of image 1 is the
    // one read before.
    QCOMPARE(rig.hid.driver(), first);
    const auto *driver = dynamic_cast<Driver560 *>(rig.hid.driver());
    QVERIFY(driver);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(driver->image(1).data()), 128).toHex(' '),
             filledImage(1).toHex(' '));
    // The model change still takes effect even though the driver was kept.
    QVERIFY(rig.hid.isGunModel());

    rig.hid.setModel(DeviceModel{"553"});
    QCOMPARE(rig.hid.driver()->family(), QStringLiteral("553"));
}

void TestDrivers::familyDifferences_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<bool>("gun");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QList<int>>("data");

    // none marks operations that send only command blocks and no data stage.
    const QList<int> none;
    const Operation rate = [](DeviceDriver &d) { d.setReportRate(4); };
    QTest::newRow("rate 553") << Family::F553 << false << rate
                              << QStringList{"01 04 00 00 00 00 00"} << none;
    // With a gun model, the 560 rate goes out once, for profile 1. The stage command below goes
    // out for each of profiles 1 to 4.
    QTest::newRow("rate 560 gun: profile 1 only")
        << Family::F560 << true << rate << QStringList{"03 01 04 00 00 00 00"} << none;

    const Operation stage = [](DeviceDriver &d) { d.setCurrentDpiStage(2); };
    QTest::newRow("stage 553") << Family::F553 << false << stage
                               << QStringList{"0b 02 00 00 00 00 00"} << none;
    QTest::newRow("stage 560: every profile")
        << Family::F560 << false << stage
        << QStringList{"04 01 02 00 00 00 00", "04 02 02 00 00 00 00", "04 03 02 00 00 00 00",
                       "04 04 02 00 00 00 00"}
        << none;

    // The 553 sends one block with an 8-byte data stage. The 560 gun model instead rewrites the
    // whole 128-byte images 1 to 4.
    const Operation dpi = [](DeviceDriver &d) { d.setDpiStages(2, "3360", {400, 800}); };
    QTest::newRow("dpi stages 553: own command")
        << Family::F553 << false << dpi << QStringList{"11 02 08 00 00 00 00"} << QList<int>{8};
    QTest::newRow("dpi stages 560 gun: four images")
        << Family::F560 << true << dpi
        << QStringList{"0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00", "0c 03 80 00 00 00 00",
                       "0c 04 80 00 00 00 00"}
        << QList<int>{128, 128, 128, 128};

    const Operation colours = [](DeviceDriver &d) { d.setLightingColors(1, {}); };
    // The 553 sends its 24-byte colour table twice under the same block. The 560 rewrites only
    // image 1.
    QTest::newRow("colours 553: table twice")
        << Family::F553 << false << colours
        << QStringList{"10 01 18 00 00 00 00", "10 01 18 00 00 00 00"} << QList<int>{24, 24};
    QTest::newRow("colours 560: image 1") << Family::F560 << false << colours
                                          << QStringList{"0c 01 80 00 00 00 00"} << QList<int>{128};

    const Operation macro = [](DeviceDriver &d) { d.sendMacro(3, {}); };
    QTest::newRow("macro 553") << Family::F553 << false << macro
                               << QStringList{"13 03 80 00 00 00 00"} << QList<int>{128};
    QTest::newRow("macro 560") << Family::F560 << false << macro
                               << QStringList{"0f 03 80 00 00 00 00"} << QList<int>{128};

    const Operation gun = [](DeviceDriver &d) { d.sendGunData(2, 5, 6, 7); };
    // Slot 2 shows up as 01 in the 553 block, after an options read (83). On the 560 the same slot
    // is image 3.
    QTest::newRow("gun data 553: options, then slot 1")
        << Family::F553 << true << gun
        << QStringList{"83 00 00 00 00 00 00", "04 00 05 06 07 01 00"} << none;
    QTest::newRow("gun data 560: image 3")
        << Family::F560 << true << gun << QStringList{"0c 03 80 00 00 00 00"} << QList<int>{128};

    const Operation matrices = [](DeviceDriver &d) {
        // The matrix list is empty and the builder returns an empty KeyMatrixBytes, so only the
        // sizes are compared: 64 bytes for the 553 and 128 for the 560.
        d.sendKeyMatrices(QVariantList(), [] { return KeyMatrixBytes{}; }, {});
    };
    QTest::newRow("user matrix 553: 64 bytes")
        << Family::F553 << false << matrices << QStringList{"12 01 40 08 00 00 00"}
        << QList<int>{64};
    QTest::newRow("user matrix 560: 128 bytes")
        << Family::F560 << false << matrices << QStringList{"0d 01 80 00 00 00 00"}
        << QList<int>{128};

    // Both families rewrite matrices 2 to 4 and leave matrix 1 alone.
    const Operation reset = [](DeviceDriver &d) { d.resetGunMatrices(KeyMatrixBytes{}); };
    QTest::newRow("reset 553") << Family::F553 << true << reset
                               << QStringList{"12 02 40 08 00 00 00", "12 03 40 08 00 00 00",
                                              "12 04 40 08 00 00 00"}
                               << QList<int>{64, 64, 64};
    QTest::newRow("reset 560") << Family::F560 << true << reset
                               << QStringList{"0d 02 80 00 00 00 00", "0d 03 80 00 00 00 00",
                                              "0d 04 80 00 00 00 00"}
                               << QList<int>{128, 128, 128};

    const Operation select = [](DeviceDriver &d) { d.switchKeyMatrix(2); };
    // switchKeyMatrix(2) becomes 01 on the 553 and 02 on the 560.
    QTest::newRow("switch 553 counts from 0")
        << Family::F553 << false << select << QStringList{"02 01 00 00 00 00 00"} << none;
    QTest::newRow("switch 560 by profile")
        << Family::F560 << false << select << QStringList{"02 02 00 00 00 00 00"} << none;

    // QVERIFY inside the lambda fails the row if enableDpiReports returns false. Each family reads
    // its options (83 or 81) before writing an options block.
    const Operation reports = [](DeviceDriver &d) { QVERIFY(d.enableDpiReports()); };
    QTest::newRow("dpi reports 553")
        << Family::F553 << false << reports
        << QStringList{"83 00 00 00 00 00 00", "03 00 00 00 40 00 00"} << none;
    QTest::newRow("dpi reports 560")
        << Family::F560 << false << reports
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00"} << none;

    const Operation connect = [](DeviceDriver &d) { d.readStateOnConnect(); };
    // The 553 keeps no mirror, so connecting sends nothing. The 560 reads images 0 and 1, or all
    // five with a gun model.
    QTest::newRow("connect 553: nothing to mirror")
        << Family::F553 << true << connect << QStringList() << none;
    QTest::newRow("connect 560: images 0 and 1")
        << Family::F560 << false << connect
        << QStringList{"8c 00 00 00 00 00 00", "8c 01 00 00 00 00 00"} << none;
    QTest::newRow("connect 560 gun: images 0..4")
        << Family::F560 << true << connect
        << QStringList{"8c 00 00 00 00 00 00", "8c 01 00 00 00 00 00", "8c 02 00 00 00 00 00",
                       "8c 03 00 00 00 00 00", "8c 04 00 00 00 00 00"}
        << none;
}

void TestDrivers::familyDifferences()
{
    QFETCH(Family, family);
    QFETCH(bool, gun);
    QFETCH(Operation, operation);
    QFETCH(QStringList, blocks);
    QFETCH(QList<int>, data);

    // A fresh rig per row means blocks and lengths count only what this one operation sent.
    DriverRig rig(family, gun);
    operation(rig.driver());
    QCOMPARE(rig.blocks(), blocks);
    QCOMPARE(rig.dataLengths(), data);
}

void TestDrivers::imageMirrorLayout_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<int>>("images");
    QTest::addColumn<QList<Patch>>("patches");

    // Stage 3 above 12799 DPI sets its bit in the high-bit bytes.
    const QVariantList values{400, 800, 13000};
    // The expected bytes come from dpiCodes itself, so the row checks where the driver places
    // them, not the conversion.
    const DpiCodes dpi = dpiCodes("3389", values);
    // If 13000 set no high bit, the patch at 82 would not show where highBits lands.
    QVERIFY(dpi.highBits != 0);
    const QByteArray codes(reinterpret_cast<const char *>(dpi.codes.data()), 8);
    // The high-bits byte appears twice, at offsets 82 and 83.
    const QByteArray high(2, char(dpi.highBits));
    // In each of images 1 to 4, the eight codes are written at 84 and again at 92, and 0x07 is
    // written at 100 for three stages.
    QTest::newRow("dpi stages: codes twice, high bits twice, stage mask")
        << Operation([values](DeviceDriver &d) { d.setDpiStages(3, "3389", values); })
        << QList<int>{1, 2, 3, 4}
        << QList<Patch>{{82, high}, {84, codes}, {92, codes}, {100, QByteArray(1, 0x07)}};

    // Slot 2 touches only image 3. Byte 65 becomes 0xEA, the 0xEE background with 0x04 cleared,
    // and offset 78 gets f0 then 5, 6, 7.
    QTest::newRow("gun slot 2: image 3, flag bit 0x04 cleared")
        << Operation([](DeviceDriver &d) { d.sendGunData(2, 5, 6, 7); }) << QList<int>{3}
        << QList<Patch>{{65, QByteArray(1, char(0xEA))}, {78, hexBytes("f0 05 06 07")}};

    DeviceDriver::Colors colours{};
    // Colours 1 to 24 make every byte distinct, so a shifted or truncated copy at offset 104 shows
    // against pattern(24).
    for (int i = 0; i < 24; ++i)
        colours[size_t(i)] = uchar(i + 1);
    QTest::newRow("zone colours: image 1 from 104")
        << Operation([colours](DeviceDriver &d) { d.setLightingColors(0, colours); })
        << QList<int>{1} << QList<Patch>{{104, pattern(24)}};
}

void TestDrivers::imageMirrorLayout()
{
    QFETCH(Operation, operation);
    QFETCH(QList<int>, images);
    QFETCH(QList<Patch>, patches);

    // The gun model makes connect read all five images, 0 to 4, so the whole mirror is filled
    // before the operation.
    DriverRig rig(Family::F560, true);
    // Every image starts as the 0xEE fill, so any byte the operation should leave alone can be
    // checked.
    for (int p = 0; p < 5; ++p)
        rig.mouse.setProfileImage(p, filledImage(p));
    rig.driver().readStateOnConnect();
    operation(rig.driver());

    const auto &driver = dynamic_cast<Driver560 &>(rig.driver());
    for (int p = 0; p < 5; ++p) {
        QByteArray expected = filledImage(p);
        // Only the row's listed images get the patches; every other image must come through
        // unchanged.
        if (images.contains(p)) {
            for (const Patch &patch : patches)
                expected.replace(patch.offset, patch.bytes.size(), patch.bytes);
        }
        // image(p) exposes the 560 driver's mirror. Comparing it as hex makes a mismatch show its
        // offsets.
        const QByteArray mirror(reinterpret_cast<const char *>(driver.image(p).data()), 128);
        QCOMPARE(mirror.toHex(' '), expected.toHex(' '));
        // What went out is the mirror, whole; the rest stayed on the mouse.
        QCOMPARE(rig.mouse.profileImage(p).toHex(' '), expected.toHex(' '));
    }
}

void TestDrivers::readThenWriteSendsWhatWasRead_data()
{
    QTest::addColumn<Family>("family");
    QTest::newRow("553") << Family::F553;
    QTest::newRow("560") << Family::F560;
}

void TestDrivers::readThenWriteSendsWhatWasRead()
{
    QFETCH(Family, family);

    // The interface's image read followed by its image write hands the
    // image back as it came. The virtual 553 mouse never answers an image
    // read, so the mouse here is given firmware that does: the driver is
    // still the model's.
    DriverRig rig(family, false);
    rig.mouse.setFamily(Family::F560);
    rig.mouse.setProfileImage(2, filledImage(2));
    // Both drivers are expected to read with 8c 02 and write with 0c 02, so the 553 driver uses
    // the same image commands here.
    rig.driver().readProfileImage(2);
    // Changed behind the host's back, which only sending everything makes
    // up for: otherwise the host knows the mouse holds what it read.
    rig.mouse.setProfileImage(2, QByteArray(128, '\0'));
    // Without this, the write would count as already held on the mouse, and nothing would go out
    // to undo the zeroing.
    rig.hid.setResendAll(true);
    rig.driver().writeProfileImage(2);

    QCOMPARE(rig.driver().family(), family == Family::F560 ? "560" : "553");
    QCOMPARE(rig.blocks(), (QStringList{"8c 02 00 00 00 00 00", "0c 02 80 00 00 00 00"}));
    // Exactly one data stage goes out, holding the image as it was read rather than the zeros now
    // on the mouse. The mouse ends up holding the read image again.
    QCOMPARE(rig.mouse.receivedData().size(), 1);
    QCOMPARE(rig.mouse.receivedData().at(0).toHex(' '), filledImage(2).toHex(' '));
    QCOMPARE(rig.mouse.profileImage(2).toHex(' '), filledImage(2).toHex(' '));
}

QTEST_MAIN(TestDrivers)
#include "tst_drivers.moc"
