/*
 * Tests the conversion of DPI values into device codes. Single values go through dpiCode after
 * dpiSensorFromName picks the sensor. A 3050 value past its range must log a debug message.
 * dpiCodes packs a list of values into eight code bytes and a separate high-bits byte.
 */
#include "device/dpicodes.h"

#include <QtTest>

class TestDpiCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeOfOneValue_data();
    void codeOfOneValue();
    void valueAboveThe3050RangeIsReported();
    void highBitsOf3389AndMissingValues();
};

void TestDpiCodes::codeOfOneValue_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("code");

    // Rows sit on both sides of boundaries, such as 5000/5001 for 4090 and 2000/2001 for 3050,
    // where the expected code jumps to a value with bit 0x40 set.
    QTest::newRow("4090 at 5000") << "4090" << 5000 << 49;
    QTest::newRow("4090 at 5001") << "4090" << 5001 << (0x40 | 25);
    QTest::newRow("4090 at 6000") << "4090" << 6000 << 0x5E;
    QTest::newRow("4090 at 100") << "4090" << 100 << 0;
    // An unknown sensor name is expected to give the same code as 4090, 0x5E at 6000.
    QTest::newRow("unknown sensor as 4090") << "9999" << 6000 << 0x5E;
    QTest::newRow("3360 at 3200") << "3360" << 3200 << 31;
    QTest::newRow("3360 at 12000") << "3360" << 12000 << 119;
    QTest::newRow("3050 at 1") << "3050" << 1 << 1;
    QTest::newRow("3050 at 250") << "3050" << 250 << 1;
    QTest::newRow("3050 at 251") << "3050" << 251 << 2;
    QTest::newRow("3050 at 2000") << "3050" << 2000 << 8;
    QTest::newRow("3050 at 2001") << "3050" << 2001 << 0x45;
    QTest::newRow("3050 at 2100") << "3050" << 2100 << 0x45;
    QTest::newRow("3050 at 4000") << "3050" << 4000 << 0x48;
    // On 3389, 12750 gives 255, but 12800 and 16000 give only 0 and 64 in the code byte. The list
    // test below shows where their extra bits go.
    QTest::newRow("3389 at 12750") << "3389" << 12750 << 255;
    QTest::newRow("3389 at 12800") << "3389" << 12800 << 0;
    QTest::newRow("3389 at 16000") << "3389" << 16000 << 64;
}

void TestDpiCodes::codeOfOneValue()
{
    QFETCH(QString, sensor);
    QFETCH(int, dpi);
    QFETCH(int, code);
    QCOMPARE(int(dpiCode(dpiSensorFromName(sensor), dpi)), code);
}

void TestDpiCodes::valueAboveThe3050RangeIsReported()
{
    // If no debug line matching both 4001 and 48 is logged, ignoreMessage fails the test. The code
    // itself must equal the one for 4000.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("4001.*48"));
    QCOMPARE(int(dpiCode(DpiSensor::S3050, 4001)), 0x48);
}

void TestDpiCodes::highBitsOf3389AndMissingValues()
{
    // Script numbers may arrive as doubles; the list is two values short.
    const DpiCodes result = dpiCodes("3389", {400, 12799, 12800.0, 50, 16000, 100});
    // Six values leave the last two code bytes at zero. highBits 0x14 has bits 2 and 4 set, the
    // positions of 12800.0 and 16000, while 12799 at position 1 sets none.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(result.codes.data()), 8).toHex(' '),
             QByteArray("08 ff 00 01 40 02 00 00"));
    QCOMPARE(int(result.highBits), 0x14);
}

QTEST_APPLESS_MAIN(TestDpiCodes)
#include "tst_dpicodes.moc"
