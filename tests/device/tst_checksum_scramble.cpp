/*
 * Checks the command checksum and the block scrambling used on the HID link, both as free
 * functions and as Hid_Thread members that must give the same results. Checksum rows supply short
 * blocks that are padded to eight bytes. Scramble rows supply a plain block, an eight-byte code
 * array and the expected result, and each block is run forwards and then back. Two seeded random
 * sweeps then check that unscrambling restores every generated block and that code bytes 0 and 7
 * make no difference.
 */
#include "device/checksum.h"
#include "device/hidthread.h"
#include "device/scramble.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A secrecy code array as the link check loads it: bytes 1..6 from the text.
QByteArray codeOf(const char *text)
{
    // Bytes 0 and 7 stay zero; the text must have at least six bytes, because exactly six are
    // copied.
    QByteArray code(8, '\0');
    std::memcpy(code.data() + 1, text, 6);
    return code;
}

// data() on a non-const QByteArray detaches, so the functions write into this array's own bytes.
uchar *u(QByteArray &b)
{
    return reinterpret_cast<uchar *>(b.data());
}

} // namespace

class TestChecksumScramble : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void scrambleKnownBlocks_data();
    void scrambleKnownBlocks();
    void unscrambleInvertsScramble();
    void codeBytesZeroAndSevenNeverUsed();
};

void TestChecksumScramble::checksum_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("expected");

    // The rows fit 0xff minus the low byte of the sum of bytes 0..6. For example, 0x01 + 0x08 =
    // 0x09 gives 0xf6, and seven 0xff bytes sum to 0x6f9, whose low byte 0xf9 gives 0x06.
    QTest::newRow("report rate 0x08") << bytes("01080000000000") << 0xf6;
    QTest::newRow("all zero") << bytes("00000000000000") << 0xff;
    QTest::newRow("sum wraps past 8 bits") << bytes("ffffffffffffff") << 0x06;
    // Byte 7 is where the checksum goes: whatever it holds is not summed.
    QTest::newRow("byte 7 ignored") << bytes("0108000000000055") << 0xf6;
}

void TestChecksumScramble::checksum()
{
    QFETCH(QByteArray, block);
    QFETCH(int, expected);
    // Seven-byte rows get a zero byte 7; the eight-byte row keeps its 0x55, which shows that byte
    // 7 is skipped.
    block.resize(8, '\0');
    const QByteArray before = block;

    QCOMPARE(int(commandChecksum(u(block))), expected);
    Hid_Thread hid;
    QCOMPARE(int(hid.hidCS(u(block))), expected);
    // Neither checksum function may write into the block, byte 7 included.
    QCOMPARE(block, before);
}

void TestChecksumScramble::scrambleKnownBlocks_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("scrambled");

    const QByteArray zero(8, '\0');
    // With nothing to swap, XOR or rotate, only the table step shows:
    // the nibble-swapped bytes of "KqWmZpTs".
    QTest::newRow("zero block, zero code")
        << bytes("0000000000000000") << zero << bytes("b41775d6a5074537");
    // B[0] goes to B[5] by the swaps; rotating left by 3 moves its top bit
    // into B[4].
    QTest::newRow("rotation goes left")
        << bytes("8000000000000000") << zero << bytes("b41775d6a9074537");
    // B[5] goes to B[0]; its three top bits wrap round into B[7].
    QTest::newRow("rotation wraps into byte 7")
        << bytes("00000000 00e00000") << zero << bytes("b41775d6a507453e");
    QTest::newRow("command block, zero code")
        << bytes("01080000000000f6") << zero << bytes("b41e25d6e50f4537");
    QTest::newRow("command block, default code")
        << bytes("01080000000000f6") << codeOf("731904") << bytes("b5d59e5f2e90e537");
    QTest::newRow("link check block")
        << bytes("0012345678000000") << codeOf("731904") << bytes("b6900e5ffe8a56d7");
    QTest::newRow("every byte set")
        << bytes("1020304050607080") << codeOf("ABCDEF") << bytes("b4a586 71c7af76ba");
}

void TestChecksumScramble::scrambleKnownBlocks()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, scrambled);

    QByteArray block = plain;
    scrambleBlock(u(block), u(code));
    // Hex with spaces makes a failure print byte by byte; fromHex skips the spaces inside some row
    // strings, so those rows still give eight bytes.
    QCOMPARE(block.toHex(' '), scrambled.toHex(' '));
    // Guards against a scramble that changes nothing, which the round trip alone would let pass.
    QVERIFY(block != plain);

    unscrambleBlock(u(block), u(code));
    QCOMPARE(block.toHex(' '), plain.toHex(' '));

    // The member functions are the same transformation.
    Hid_Thread hid;
    block = plain;
    hid.USBDataEncryption(u(block), u(code));
    QCOMPARE(block.toHex(' '), scrambled.toHex(' '));
    hid.USBDataDecipher(u(block), u(code));
    QCOMPARE(block.toHex(' '), plain.toHex(' '));
}

void TestChecksumScramble::unscrambleInvertsScramble()
{
    // A fixed seed makes any failing block reproducible; two 32-bit words fill all eight bytes of
    // each array.
    QRandomGenerator rng(0x718);
    for (int i = 0; i < 20000; ++i) {
        QByteArray plain(8, '\0');
        QByteArray code(8, '\0');
        rng.fillRange(reinterpret_cast<quint32 *>(plain.data()), 2);
        rng.fillRange(reinterpret_cast<quint32 *>(code.data()), 2);
        QByteArray block = plain;
        scrambleBlock(u(block), u(code));
        unscrambleBlock(u(block), u(code));
        if (block != plain)
            QFAIL(qPrintable(QStringLiteral("block %1 with code %2 came back as %3")
                                 .arg(QString::fromLatin1(plain.toHex(' ')),
                                      QString::fromLatin1(code.toHex(' ')),
                                      QString::fromLatin1(block.toHex(' ')))));
    }
}

void TestChecksumScramble::codeBytesZeroAndSevenNeverUsed()
{
    QRandomGenerator rng(1904);
    for (int i = 0; i < 1000; ++i) {
        QByteArray plain(8, '\0');
        QByteArray code(8, '\0');
        rng.fillRange(reinterpret_cast<quint32 *>(plain.data()), 2);
        rng.fillRange(reinterpret_cast<quint32 *>(code.data()), 2);
        QByteArray outer = code;
        // outer differs from code only in bytes 0 and 7, and inverting them makes sure they
        // differ.
        outer[0] = char(~code.at(0));
        outer[7] = char(~code.at(7));

        QByteArray a = plain;
        QByteArray b = plain;
        scrambleBlock(u(a), u(code));
        scrambleBlock(u(b), u(outer));
        QCOMPARE(a.toHex(' '), b.toHex(' '));
        // Unscrambling with outer restores the block, so the inverse ignores those bytes too.
        unscrambleBlock(u(a), u(outer));
        QCOMPARE(a.toHex(' '), plain.toHex(' '));
    }
}

QTEST_GUILESS_MAIN(TestChecksumScramble)
#include "tst_checksum_scramble.moc"
