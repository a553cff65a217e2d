/*
 * Tests how host key matrices sent from the interface become the mouse's own matrices, for both
 * chip families, through a BridgeRig that records each block sent and keeps the mouse's matrices
 * and profile images. Each test builds a host matrix of 16 four-value records, calls
 * mouseSetKeyMatrix or mouseResetKeyMatrix on the rig's view, then compares the sent block texts
 * and the stored bytes. It also reads records back through mouseGetKeydefine. The helpers in the
 * anonymous namespace build the expected bytes: one 4-byte entry, the firmware matrix, the
 * 560-family padding and the text of one matrix write.
 */
#include "bridgerig.h"

#include <QtTest>

using Model = BridgeRig::Model;

namespace {

// Builds one 4-byte matrix entry; each value is cut to its low byte by the char conversion.
QByteArray entry(int type, int p1, int p2, int p3)
{
    QByteArray e(4, '\0');
    e[0] = char(type);
    e[1] = char(p1);
    e[2] = char(p2);
    e[3] = char(p3);
    return e;
}

// Flattens the records into the single flat list that mouseSetKeyMatrix takes, four values per
// record in order, so record n starts at index 4n.
QVariantList hostMatrix(const QList<QList<int>> &records)
{
    QVariantList list;
    for (const QList<int> &record : records) {
        for (int value : record)
            list << value;
    }
    return list;
}

// The firmware matrix of the rig's first profile.
QByteArray firmwareMatrix()
{
    QByteArray matrix;
    // Entry n is 0x20+n, 0x30+n, 0x40+n, 0x50+n, giving 64 bytes whose positions can be told apart
    // in a failed comparison.
    for (int n = 0; n < 16; ++n)
        matrix.append(entry(0x20 + n, 0x30 + n, 0x40 + n, 0x50 + n));
    return matrix;
}

QList<int> ints(const QVariantList &list)
{
    QList<int> out;
    for (const QVariant &v : list)
        out << v.toInt();
    return out;
}

// A matrix as the mouse keeps it: 64 bytes on the 553 family, padded with 64
// zero bytes on the 560 family.
QByteArray onDevice(const QByteArray &matrix, bool family560)
{
    return family560 ? matrix + QByteArray(64, '\0') : matrix;
}

// Gives the expected text of the block that writes matrix number 1 to 4; the number must be a
// single digit because it fills the second digit of "0%1".
QString matrixWrite(bool family560, int number)
{
    return family560 ? QStringLiteral("0d 0%1 80 00 00 00 00").arg(number)
                     : QStringLiteral("12 0%1 40 08 00 00 00").arg(number);
}

} // namespace

class TestKeyMatrixOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsAndSendsOneMatrix_data();
    void convertsAndSendsOneMatrix();
    void gunEntriesAddThreeGunMatrices_data();
    void gunEntriesAddThreeGunMatrices();
    void storesWithoutSending();
    void shortListsCountAsZero();
    void resetSendsTheFirmwareMatrix_data();
    void resetSendsTheFirmwareMatrix();
};

void TestKeyMatrixOperations::convertsAndSendsOneMatrix_data()
{
    QTest::addColumn<bool>("family560");
    QTest::addColumn<QByteArray>("sniper");

    QTest::newRow("553") << false << hexBytes("07 00 04 01");
    QTest::newRow("560") << true << hexBytes("0b 00 01 01");
}

// Without a gun record only matrix 1 is written, and the sent bytes differ from the host values.
// In this trace, host type 0x00 becomes 01, and 0x00 with 0xF0 in the second value becomes 0a.
// Type 0x04 becomes 09 with its 5 raised to 6, 0x06 becomes 03, 0x02 becomes 00, an all-zero
// record becomes 01 00 00 00 and 0xFF becomes 04.
void TestKeyMatrixOperations::convertsAndSendsOneMatrix()
{
    QFETCH(bool, family560);
    QFETCH(QByteArray, sniper);

    BridgeRig rig(Model{family560, true, false, false});
    const QVariantList host = hostMatrix({
        {0x00, 0, 0xF0, 0},    // left
        {0x00, 0xF0, 0x1E, 2}, // double click
        {0x04, 1, 5, 2},       // macro of button 5
        {0x00, 0, 0xF4, 0},    // forward, kept by the mouse at 4
        {0x00, 0, 0xF3, 0},    // back, kept by the mouse at 3
        {0x06, 0, 0x23, 2},    // system function, consumer usage 0x0223
        {0x06, 0, 0x94, 1},    // consumer usage 0x0194, kept at 7
        {0x05, 0, 4, 0},       // sniper, kept at 6
        {0x02, 1, 6, 0},       // Ctrl+C
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0xFF, 0, 1, 0},
        {0xFF, 0, 2, 0},
    });
    // Device positions 3/4 and 6/7 hold host records 4/3 and 7/6, so the expected bytes are in the
    // mouse's order, not the host's.
    const QByteArray expected = hexBytes("01 00 f0 00  0a f0 1e 02  09 01 06 02  01 00 f3 00"
                                         "01 00 f4 00  03 00 23 02") +
                                sniper +
                                hexBytes("03 00 94 01  00 01 06 00  01 00 00 00  01 00 00 00"
                                         "01 00 00 00  01 00 00 00  01 00 00 00  04 00 01 00"
                                         "04 00 02 00");

    rig.view->mouseSetKeyMatrix(host, true, {40, 50, 60});
    // No gun entry: the user's matrix alone, and no switch.
    QCOMPARE(rig.blocks(), QStringList{matrixWrite(family560, 1)});
    QCOMPARE(rig.mouse.keyMatrix(1).toHex(' '), onDevice(expected, family560).toHex(' '));
    // The getter returns the host record as given, not its converted device form.
    QCOMPARE(ints(rig.view->mouseGetKeydefine(7, false)), (QList<int>{5, 0, 4, 0}));
}

void TestKeyMatrixOperations::gunEntriesAddThreeGunMatrices_data()
{
    QTest::addColumn<bool>("family560");
    QTest::addColumn<int>("gun");
    QTest::addColumn<QByteArray>("userEntry");
    // The mask is only checked on the 560 family; -1 on the 553 rows is never used.
    QTest::addColumn<QList<QByteArray>>("gunEntries"); // position 9 of matrices 2..4
    QTest::addColumn<int>("mask");

    const auto e = [](const char *text) { return hexBytes(text); };
    // On the 553 family, gun matrix i (0 to 2) gets i+2 in the last byte of position 9 while i is
    // below gun-1, and 00 otherwise. Gun 3, for example, gives 02, 03, 00.
    QTest::newRow("553 gun 1") << false << 1 << e("08 00 01 01")
                               << QList<QByteArray>{e("08 00 01 00"), e("08 00 01 00"),
                                                    e("08 00 01 00")}
                               << -1;
    QTest::newRow("553 gun 2") << false << 2 << e("08 00 01 01")
                               << QList<QByteArray>{e("08 00 01 02"), e("08 00 01 00"),
                                                    e("08 00 01 00")}
                               << -1;
    QTest::newRow("553 gun 3") << false << 3 << e("08 00 01 01")
                               << QList<QByteArray>{e("08 00 01 02"), e("08 00 01 03"),
                                                    e("08 00 01 00")}
                               << -1;
    // On the 560 family the user entry ends in 00, and the gun entries carry 03 in the third byte
    // under the same rule as on the 553 family. The profile mask grows from 0x07 to 0x1F with the
    // gun number.
    QTest::newRow("560 gun 1") << true << 1 << e("08 00 01 00")
                               << QList<QByteArray>{e("08 39 00 59"), e("08 39 00 59"),
                                                    e("08 39 00 59")}
                               << 0x07;
    QTest::newRow("560 gun 2") << true << 2 << e("08 00 01 00")
                               << QList<QByteArray>{e("08 39 03 59"), e("08 39 00 59"),
                                                    e("08 39 00 59")}
                               << 0x0F;
    QTest::newRow("560 gun 3") << true << 3 << e("08 00 01 00")
                               << QList<QByteArray>{e("08 39 03 59"), e("08 39 03 59"),
                                                    e("08 39 00 59")}
                               << 0x1F;
}

void TestKeyMatrixOperations::gunEntriesAddThreeGunMatrices()
{
    QFETCH(bool, family560);
    QFETCH(int, gun);
    QFETCH(QByteArray, userEntry);
    QFETCH(QList<QByteArray>, gunEntries);
    QFETCH(int, mask);

    BridgeRig rig(Model{family560, true, false, false});
    // Every position holds the left-button record except position 9, which holds the gun record
    // with its gun number.
    QList<QList<int>> records(16, QList<int>{0x00, 0, 0xF0, 0});
    records[9] = {0x08, 0, gun, 0};
    // Kept so that later only byte 2 of profile image 0 may differ from it.
    const QByteArray imageBefore = rig.mouse.profileImage(0);

    rig.view->mouseSetKeyMatrix(hostMatrix(records), true, {40, 50, 60});

    QStringList blocks;
    // Only the 560 family sends this extra block before the four matrix writes.
    if (family560)
        blocks << "0c 00 80 00 00 00 00";
    for (int n = 1; n <= 4; ++n)
        blocks << matrixWrite(family560, n);
    // Then the switch: to profile 1 (560), to matrix number 1 (553).
    blocks << "02 01 00 00 00 00 00";
    QCOMPARE(rig.blocks(), blocks);

    QByteArray user;
    for (int n = 0; n < 16; ++n)
        user += n == 9 ? userEntry : hexBytes("01 00 f0 00");
    QCOMPARE(rig.mouse.keyMatrix(1).toHex(' '), onDevice(user, family560).toHex(' '));

    const int periods[3] = {40, 50, 60};
    for (int i = 0; i < 3; ++i) {
        QByteArray expected = firmwareMatrix();
        // Entry 0 of gun matrix i holds 0x0B, i and that matrix's fire period taken from the third
        // argument of mouseSetKeyMatrix.
        expected.replace(0, 4, entry(0x0B, i, periods[i], 0));
        expected.replace(9 * 4, 4, gunEntries[i]);
        QCOMPARE(rig.mouse.keyMatrix(i + 2).toHex(' '), onDevice(expected, family560).toHex(' '));
    }

    if (family560) {
        QByteArray image = imageBefore;
        image[2] = char(mask);
        QCOMPARE(rig.mouse.profileImage(0).toHex(' '), image.toHex(' '));
    }
}

void TestKeyMatrixOperations::storesWithoutSending()
{
    BridgeRig rig(Model{true, true, false, false});
    QList<QList<int>> records(16, QList<int>{0x08, 0, 1, 0});
    records[2] = {0x04, 2, 2, 7};
    // With isSendData false the records are stored but no block goes out, even though they contain
    // gun records.
    rig.view->mouseSetKeyMatrix(hostMatrix(records), false, {40, 50, 60});
    QVERIFY(rig.blocks().isEmpty());
    QCOMPARE(ints(rig.view->mouseGetKeydefine(2, false)), (QList<int>{4, 2, 2, 7}));
    QCOMPARE(ints(rig.view->mouseGetKeydefine(15, false)), (QList<int>{8, 0, 1, 0}));
}

void TestKeyMatrixOperations::shortListsCountAsZero()
{
    // One gun record and no fire periods: the other positions and the
    // periods are zeros, nothing is read past the ends.
    BridgeRig rig(Model{false, true, false, false});
    // The list holds three values, so record 0 lacks its fourth value and records 1 to 15 are
    // absent.
    rig.view->mouseSetKeyMatrix({0x08, 0, 1}, true, {});
    QCOMPARE(ints(rig.view->mouseGetKeydefine(0, false)), (QList<int>{8, 0, 1, 0}));
    QCOMPARE(ints(rig.view->mouseGetKeydefine(15, false)), (QList<int>{0, 0, 0, 0}));
    // Four matrix writes and the switch on the 553 family, because the gun record at position 0
    // triggers the gun matrices.
    QCOMPARE(rig.blocks().size(), 5);
    QCOMPARE(rig.mouse.keyMatrix(1).left(8).toHex(' '), QByteArray("08 00 01 01 01 00 00 00"));
    // With an empty period list the fire period in entry 0 of gun matrix 2 is zero.
    QCOMPARE(rig.mouse.keyMatrix(2).left(4).toHex(' '), QByteArray("0b 00 00 00"));
}

void TestKeyMatrixOperations::resetSendsTheFirmwareMatrix_data()
{
    QTest::addColumn<bool>("family560");
    QTest::newRow("553") << false;
    QTest::newRow("560") << true;
}

void TestKeyMatrixOperations::resetSendsTheFirmwareMatrix()
{
    QFETCH(bool, family560);

    BridgeRig rig(Model{family560, true, false, false});
    // A reset rewrites only the three gun matrices, numbers 2 to 4, with the firmware matrix and
    // sends no switch.
    rig.view->mouseResetKeyMatrix();
    QCOMPARE(rig.blocks(), (QStringList{matrixWrite(family560, 2), matrixWrite(family560, 3),
                                        matrixWrite(family560, 4)}));
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(rig.mouse.keyMatrix(n).toHex(' '),
                 onDevice(firmwareMatrix(), family560).toHex(' '));
    // Matrix 1 keeps the rig's initial zero bytes, which the reset does not touch.
    QCOMPARE(rig.mouse.keyMatrix(1), onDevice(QByteArray(64, '\0'), family560));
}

QTEST_MAIN(TestKeyMatrixOperations)
#include "tst_keymatrixoperations.moc"
