/*
 * Checks how the host's key entries become device key matrices. Each entry is four bytes: a kind,
 * then three parameters. deviceKeyEntry converts one entry for either family. deviceKeyMatrix
 * builds a whole matrix from a flat script list and moves some positions. keyMatrixFromLists
 * builds one from firmware lists. gunMatrices makes the user matrix plus one matrix per gun slot.
 * The helpers flatten records, read a position back and print entries as hex.
 */
#include "keys/keymatrix.h"

#include <QtTest>

Q_DECLARE_METATYPE(KeyEntry)

namespace {

// Flattens records into one list of ints, four per record, in the shape deviceKeyMatrix reads;
// {{8,0,1,0},{4,2,3,4}} gives [8,0,1,0,4,2,3,4].
QVariantList hostList(std::initializer_list<KeyEntry> records)
{
    QVariantList list;
    for (const KeyEntry &record : records) {
        for (uchar value : record)
            list << int(value);
    }
    return list;
}

// Position n starts at byte n * 4, so position 8 is bytes 32 to 35.
KeyEntry entry(const KeyMatrixBytes &matrix, int position)
{
    return {matrix[position * 4], matrix[position * 4 + 1], matrix[position * 4 + 2],
            matrix[position * 4 + 3]};
}

// Entries are compared as spaced hex text, such as "09 00 f1 08", so a failed QCOMPARE prints the
// differing bytes.
QByteArray hex(const KeyEntry &e)
{
    return QByteArray(reinterpret_cast<const char *>(e.data()), 4).toHex(' ');
}

} // namespace

class TestKeyMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsEveryKind_data();
    void convertsEveryKind();
    void buildsMatrixWithSwappedPositions();
    void shortListsCountAsZero();
    void gunMatricesKeepFirmwareForUnknownGuns_data();
    void gunMatricesKeepFirmwareForUnknownGuns();
    void gunMatricesTakeFirePeriods();
};

// Each row gives a host entry, the family flag and the device entry it must become. Most rows only
// change the kind byte. A macro also adds one to p2 (5 becomes 6). An unknown kind 0x09 passes
// through unchanged. Sniper depends on the family: the 560 family gives {11,0,1,1}, and the other
// keeps p2 4 and sets p3 to 1.
void TestKeyMatrix::convertsEveryKind_data()
{
    QTest::addColumn<KeyEntry>("host");
    QTest::addColumn<bool>("family560");
    QTest::addColumn<KeyEntry>("device");

    // clang-format off
    QTest::newRow("left button") << KeyEntry{0x00, 0, 0xF0, 0} << false << KeyEntry{1, 0, 0xF0, 0};
    QTest::newRow("forward button") << KeyEntry{0x00, 0, 0xF4, 0} << true << KeyEntry{1, 0, 0xF4, 0};
    QTest::newRow("double click") << KeyEntry{0x00, 0xF0, 0x1E, 0x02} << false << KeyEntry{10, 0xF0, 0x1E, 0x02};
    QTest::newRow("auto-fire") << KeyEntry{0x01, 0x04, 20, 0} << true << KeyEntry{10, 0x04, 20, 0};
    QTest::newRow("combination") << KeyEntry{0x02, 0x01, 0x06, 0} << false << KeyEntry{0, 0x01, 0x06, 0};
    QTest::newRow("media") << KeyEntry{0x03, 0, 0xE9, 0x00} << false << KeyEntry{3, 0, 0xE9, 0x00};
    QTest::newRow("macro") << KeyEntry{0x04, 1, 5, 2} << true << KeyEntry{9, 1, 6, 2};
    QTest::newRow("dpi up") << KeyEntry{0x05, 0, 1, 0} << true << KeyEntry{7, 0, 1, 0};
    QTest::newRow("sniper 560") << KeyEntry{0x05, 0, 4, 0} << true << KeyEntry{11, 0, 1, 1};
    QTest::newRow("sniper 553") << KeyEntry{0x05, 0, 4, 0} << false << KeyEntry{7, 0, 4, 1};
    QTest::newRow("system key") << KeyEntry{0x06, 0x08, 0x07, 0} << false << KeyEntry{0, 0x08, 0x07, 0};
    QTest::newRow("system 0x0223") << KeyEntry{0x06, 0, 0x23, 0x02} << false << KeyEntry{3, 0, 0x23, 0x02};
    QTest::newRow("system 0x0221") << KeyEntry{0x06, 0, 0x21, 0x02} << true << KeyEntry{3, 0, 0x21, 0x02};
    QTest::newRow("system 0x0194") << KeyEntry{0x06, 0, 0x94, 0x01} << false << KeyEntry{3, 0, 0x94, 0x01};
    QTest::newRow("editing") << KeyEntry{0x07, 0, 0xE0, 0x1D} << false << KeyEntry{0, 0, 0xE0, 0x1D};
    QTest::newRow("gun") << KeyEntry{0x08, 0, 2, 0} << true << KeyEntry{8, 0, 2, 0};
    QTest::newRow("unknown kind") << KeyEntry{0x09, 1, 2, 3} << false << KeyEntry{0x09, 1, 2, 3};
    QTest::newRow("fixed") << KeyEntry{0xFF, 0, 1, 0} << false << KeyEntry{4, 0, 1, 0};
    // 33 ms and two repeats look like the usage 0x0221 but are auto-fire.
    QTest::newRow("auto-fire 33 ms x2") << KeyEntry{0x01, 0x04, 0x21, 2} << false << KeyEntry{10, 0x04, 0x21, 2};
    // clang-format on
}

void TestKeyMatrix::convertsEveryKind()
{
    QFETCH(KeyEntry, host);
    QFETCH(bool, family560);
    QFETCH(KeyEntry, device);
    QCOMPARE(hex(deviceKeyEntry(host, family560)), hex(device));
}

// Every source entry is a left button with its own position in p3, so the p3 that ends up at each
// output position shows where it came from. The expected order swaps positions 3 and 4, and 6 and
// 7. The macro at position 8 stays there as kind 9, with p2 0xF0 raised to 0xF1.
void TestKeyMatrix::buildsMatrixWithSwappedPositions()
{
    QVariantList src;
    for (int n = 0; n < kKeyPositions; ++n)
        src << 0x00 << 0 << 0xF0 << n; // the position in p3 tells the entries apart
    src[8 * 4] = 0x04;                 // a macro at position 8
    const KeyMatrixBytes matrix = deviceKeyMatrix(src, false);

    const int expectedFrom[kKeyPositions] = {0, 1, 2, 4, 3, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int n = 0; n < kKeyPositions; ++n)
        QCOMPARE(int(matrix[n * 4 + 3]), expectedFrom[n]);
    QCOMPARE(hex(entry(matrix, 8)), hex(KeyEntry{9, 0, 0xF1, 8}));
    QVERIFY(!hasGunEntry(matrix));
}

void TestKeyMatrix::shortListsCountAsZero()
{
    // Two whole records and half a third: the rest are mouse-button entries
    // of zeros, not bytes from past the end of the list.
    QVariantList src = hostList({{0x08, 0, 1, 0}, {0x04, 2, 3, 4}});
    src << 0x05 << 0;
    // Traced for family 560: the gun {8,0,1,0} stays as it is, and the macro {4,2,3,4} becomes
    // {9,2,4,4}. The half record {5,0} reads as {5,0,0,0} and becomes {7,0,0,0}. Position 15 has
    // no source bytes at all and becomes a left-button entry {1,0,0,0}.
    const KeyMatrixBytes matrix = deviceKeyMatrix(src, true);
    QCOMPARE(hex(entry(matrix, 0)), hex(KeyEntry{8, 0, 1, 0}));
    QCOMPARE(hex(entry(matrix, 1)), hex(KeyEntry{9, 2, 4, 4}));
    QCOMPARE(hex(entry(matrix, 2)), hex(KeyEntry{7, 0, 0, 0}));
    QCOMPARE(hex(entry(matrix, 15)), hex(KeyEntry{1, 0, 0, 0}));
    QVERIFY(hasGunEntry(matrix));

    // Short firmware lists are padded with zeros and longer ones are cut to four bytes. {1,0}
    // gives {1,0,0,0}, and the five-byte list keeps its first four. A position with no list at all
    // is all zeros.
    const KeyMatrixBytes firmware =
        keyMatrixFromLists({{1, 0, 0xF0, 0}, {1, 0}, {}, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E}});
    QCOMPARE(hex(entry(firmware, 0)), hex(KeyEntry{1, 0, 0xF0, 0}));
    QCOMPARE(hex(entry(firmware, 1)), hex(KeyEntry{1, 0, 0, 0}));
    QCOMPARE(hex(entry(firmware, 2)), hex(KeyEntry{0, 0, 0, 0}));
    QCOMPARE(hex(entry(firmware, 3)), hex(KeyEntry{0x0A, 0x0B, 0x0C, 0x0D}));
    QCOMPARE(hex(entry(firmware, 4)), hex(KeyEntry{0, 0, 0, 0}));
}

// The user matrix holds one gun entry, {8,2,9,9}, at position 5. In the 553 family its user entry
// becomes {8,0,1,9}, and each gun matrix takes only p3 from the firmware. In the 560 family the
// user entry stays as it is, and the gun matrices take p1 to p3 from the firmware.
void TestKeyMatrix::gunMatricesKeepFirmwareForUnknownGuns_data()
{
    QTest::addColumn<bool>("family560");
    QTest::addColumn<KeyEntry>("user");
    QTest::addColumn<KeyEntry>("gunEntry");

    // Firmware entry at the gun's position is [5, 6, 7, 8].
    QTest::newRow("553") << false << KeyEntry{8, 0, 1, 9} << KeyEntry{8, 0, 1, 8};
    QTest::newRow("560") << true << KeyEntry{8, 2, 9, 9} << KeyEntry{8, 6, 7, 8};
}

void TestKeyMatrix::gunMatricesKeepFirmwareForUnknownGuns()
{
    QFETCH(bool, family560);
    QFETCH(KeyEntry, user);
    QFETCH(KeyEntry, gunEntry);

    // Apart from the gun at position 5 the user matrix is all zeros, and every firmware entry is
    // [5,6,7,8]. Position 6 therefore shows that positions other than the gun's take the firmware
    // entry in every gun matrix.
    KeyMatrixBytes u{};
    const KeyEntry gun4 = {8, 2, 9, 9}; // gun number 9: not one of the three slots
    std::copy(gun4.begin(), gun4.end(), u.begin() + 5 * 4);
    KeyMatrixBytes firmware{};
    for (int n = 0; n < kKeyPositions; ++n) {
        const KeyEntry f = {5, 6, 7, 8};
        std::copy(f.begin(), f.end(), firmware.begin() + n * 4);
    }

    const GunMatrices result = gunMatrices(u, firmware, family560, {1, 2, 3});
    QCOMPARE(hex(entry(result.user, 5)), hex(user));
    for (const KeyMatrixBytes &m : result.guns) {
        QCOMPARE(hex(entry(m, 5)), hex(gunEntry));
        QCOMPARE(hex(entry(m, 6)), hex(KeyEntry{5, 6, 7, 8}));
    }
    QCOMPARE(result.gunMask, -1);
}

void TestKeyMatrix::gunMatricesTakeFirePeriods()
{
    // A gun entry at position 4 with p2 1. Position 0 of each gun matrix becomes kind 11, with p1
    // as the slot index 0 to 2 and p2 as that slot's period: 40, then 0x1FF cut to 0xFF, then the
    // missing third as 0.
    KeyMatrixBytes u{};
    u[4 * 4] = KeyTypeGun;
    u[4 * 4 + 2] = 1;
    // Periods arrive as script numbers; a missing third one counts as 0 and
    // values are cut to bytes.
    const GunMatrices result = gunMatrices(u, KeyMatrixBytes{}, true, {40.0, 0x1FF});
    QCOMPARE(hex(entry(result.guns[0], 0)), hex(KeyEntry{11, 0, 40, 0}));
    QCOMPARE(hex(entry(result.guns[1], 0)), hex(KeyEntry{11, 1, 0xFF, 0}));
    QCOMPARE(hex(entry(result.guns[2], 0)), hex(KeyEntry{11, 2, 0, 0}));
}

QTEST_APPLESS_MAIN(TestKeyMatrix)
#include "tst_keymatrix.moc"
