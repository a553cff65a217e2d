/*
 * Checks, through a BridgeRig holding the view and a virtual mouse, how the macro and gun
 * operations reach the device: which seven-byte command block is sent, what data follows it, and
 * what the mouse then stores. The first Model field picks family 560 over 553 and the second marks
 * a model with guns, as the rows use them. blocks() and data() give what was sent, as hex text and
 * as raw data.
 */
#include "bridgerig.h"

#include <QtTest>

using Model = BridgeRig::Model;
// Lets Model serve as a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(BridgeRig::Model)

class TestTransferOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void macroGoesIntoItsSlot_data();
    void macroGoesIntoItsSlot();
    void gunDataOn553_data();
    void gunDataOn553();
    void gunDataOn560();
    void gunDataOnlyForGunModels_data();
    void gunDataOnlyForGunModels();
};

void TestTransferOperations::macroGoesIntoItsSlot_data()
{
    QTest::addColumn<bool>("family560");
    QTest::addColumn<QVariantList>("macro");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QByteArray>("data");

    const QVariantList macro{0, 1, 0x81, 4, 1, 4, 0, 0};
    // A slot holds 128 bytes, so the 8 macro bytes are followed by 120 zero bytes.
    const QByteArray padded = hexBytes("00 01 81 04 01 04 00 00") + QByteArray(120, '\0');
    // 200 values 1..200 against a 128-byte slot: cut holds only the first 128, which is all the
    // device gets.
    QVariantList tooLong;
    for (int i = 0; i < 200; ++i)
        tooLong << (i + 1);
    QByteArray cut;
    for (int i = 0; i < 128; ++i)
        cut.append(char(i + 1));

    QTest::newRow("553 slot 1") << false << macro << QVariant(0) << "13 01 80 00 00 00 00"
                                << padded;
    QTest::newRow("560 slot 1") << true << macro << QVariant(0) << "0f 01 80 00 00 00 00" << padded;
    // An index of 11.0 works like 11: the block's second byte is the index plus one, so 0 gives
    // 01, 5 gives 06 and 11 gives 0c.
    QTest::newRow("index as script number")
        << true << macro << QVariant(11.0) << "0f 0c 80 00 00 00 00" << padded;
    QTest::newRow("longer than a slot")
        << false << tooLong << QVariant(5) << "13 06 80 00 00 00 00" << cut;
    // Index 12 (slot 13) and -1 still answer true but send no block at all.
    QTest::newRow("slot 13 ignored") << false << macro << QVariant(12) << QString() << QByteArray();
    QTest::newRow("negative ignored") << true << macro << QVariant(-1) << QString() << QByteArray();
}

void TestTransferOperations::macroGoesIntoItsSlot()
{
    QFETCH(bool, family560);
    QFETCH(QVariantList, macro);
    QFETCH(QVariant, index);
    QFETCH(QString, block);
    QFETCH(QByteArray, data);

    BridgeRig rig(Model{family560, false, false, false});
    QCOMPARE(rig.view->mouseSendMacroData(macro, index), QVariant(true));
    if (block.isEmpty()) {
        QVERIFY(rig.blocks().isEmpty());
        return;
    }
    QCOMPARE(rig.blocks(), QStringList{block});
    QCOMPARE(rig.data(), QList<QByteArray>{data});
    // Slots on the mouse are numbered from 1, so index 0 is read back as macro(1).
    QCOMPARE(rig.mouse.macro(index.toInt() + 1), data);
}

void TestTransferOperations::gunDataOn553_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QVariantList>("gun");
    QTest::addColumn<QString>("block");

    // With options 00 00 01 00 the third gun value 5 goes out as fb (-5); with 00 00 00 40 it
    // stays 05.
    QTest::newRow("Y negated") << hexBytes("00 00 01 00") << QVariantList{0, 3, 5}
                               << "04 00 00 03 fb 01 00";
    QTest::newRow("Y as it is") << hexBytes("00 00 00 40") << QVariantList{0, 3, 5}
                                << "04 00 00 03 05 01 00";
    // A short record counts its missing steps as 0.
    QTest::newRow("short record") << hexBytes("00 00 01 00") << QVariantList{7}
                                  << "04 00 07 00 00 01 00";
}

void TestTransferOperations::gunDataOn553()
{
    QFETCH(QByteArray, options);
    QFETCH(QVariantList, gun);
    QFETCH(QString, block);

    BridgeRig rig(Model{false, true, false, false});
    rig.mouse.setKeyboardOptions(options);
    rig.view->mouseSendGundata(2, gun);
    // On 553 the block 83 with six zero bytes is recorded first, before the gun block.
    QCOMPARE(rig.blocks(), (QStringList{"83 00 00 00 00 00 00", block}));
}

void TestTransferOperations::gunDataOn560()
{
    BridgeRig rig(Model{true, true, false, false});
    // Byte 65 is set to FF and the profile read into the view first; clearRecords then drops the
    // reading, so only the gun send is compared.
    QByteArray image = rig.mouse.profileImage(2);
    image[65] = char(0xFF);
    rig.mouse.setProfileImage(2, image);
    rig.view->mouseReadProfile(2);
    rig.clearRecords();

    rig.view->mouseSendGundata(1, {10, 2, 6});
    // After sending gun slot 1, bytes 78..81 hold f0 0a 02 06 and byte 65 drops from FF to FB (bit
    // 0x04 cleared), all in one block for profile 2.
    image.replace(78, 4, hexBytes("f0 0a 02 06"));
    image[65] = char(0xFB);
    QCOMPARE(rig.blocks(), QStringList{"0c 02 80 00 00 00 00"});
    QCOMPARE(rig.mouse.profileImage(2).toHex(' '), image.toHex(' '));
}

void TestTransferOperations::gunDataOnlyForGunModels_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("message");

    QTest::newRow("553 without guns") << Model{false, false, false, false} << 1 << QString();
    QTest::newRow("560 without guns") << Model{true, false, false, false} << 1 << QString();
    // Slots 4 and 0 are refused with a debug message even on gun models; models without guns send
    // nothing and print nothing.
    QTest::newRow("560 slot 4") << Model{true, true, false, false} << 4 << "no gun slot 4";
    QTest::newRow("560 slot 0") << Model{true, true, false, false} << 0 << "no gun slot 0";
    QTest::newRow("553 slot 0") << Model{false, true, false, false} << 0 << "no gun slot 0";
}

void TestTransferOperations::gunDataOnlyForGunModels()
{
    QFETCH(Model, model);
    QFETCH(int, slot);
    QFETCH(QString, message);

    BridgeRig rig(model);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
    rig.view->mouseSendGundata(slot, {10, 2, 6});
    QVERIFY(rig.blocks().isEmpty());
}

QTEST_MAIN(TestTransferOperations)
#include "tst_transferoperations.moc"
