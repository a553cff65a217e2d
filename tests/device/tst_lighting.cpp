/*
 * Table tests for colorfulLighting and plainLighting. Each row gives an effect number, a speed and
 * a brightness, plus the three bytes the function must return: effect, option1, option2. Both
 * tests share one column layout and compare the result as a list of ints, so rows may be written
 * in decimal or hex alike.
 */
#include "device/lighting.h"

#include <QtTest>

class TestLighting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorful_data();
    void colorful();
    void plain_data();
    void plain();
};

namespace {

// Declares the columns that both data functions use, so rows of either test have the same shape.
void addColumns()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QList<int>>("bytes");
}

// Orders the struct's fields as effect, option1, option2 to match the bytes column.
QList<int> asList(const LightingBytes &b)
{
    return {b.effect, b.option1, b.option2};
}

} // namespace

void TestLighting::colorful_data()
{
    addColumns();
    QTest::newRow("static, brightness 4") << 0 << 0 << 4 << QList<int>{1, 0xFF, 0};
    QTest::newRow("static, brightness 0") << 0 << 3 << 0 << QList<int>{1, 0, 0};
    QTest::newRow("effect 1, speed 0") << 1 << 0 << 2 << QList<int>{3, 0, 10};
    QTest::newRow("effect 2, speed 4") << 2 << 4 << 2 << QList<int>{4, 0, 1};
    QTest::newRow("effect 3") << 3 << 2 << 2 << QList<int>{0, 0, 0};
    QTest::newRow("effect 4") << 4 << 1 << 1 << QList<int>{2, 0x40, 0};
    QTest::newRow("effect 5") << 5 << 1 << 3 << QList<int>{5, 0xC0, 7};
    QTest::newRow("effect 6") << 6 << 1 << 3 << QList<int>{6, 0, 0};
    QTest::newRow("effect 7") << 7 << 1 << 2 << QList<int>{7, 0x80, 0};
    QTest::newRow("effect 8") << 8 << 2 << 1 << QList<int>{8, 0x40, 15};
    QTest::newRow("effect 9") << 9 << 3 << 1 << QList<int>{9, 0x40, 7};
    QTest::newRow("effect 10") << 10 << 4 << 4 << QList<int>{10, 0xFF, 20};
    // Speed 5 is out of range: effect 10 is kept and both options come back zero.
    QTest::newRow("speed out of range") << 10 << 5 << 9 << QList<int>{10, 0, 0};
    // An effect number past 10 yields all three bytes as zero.
    QTest::newRow("unknown effect") << 11 << 1 << 1 << QList<int>{0, 0, 0};
}

void TestLighting::colorful()
{
    QFETCH(int, effect);
    QFETCH(int, speed);
    QFETCH(int, brightness);
    QFETCH(QList<int>, bytes);
    QCOMPARE(asList(colorfulLighting(uchar(effect), uchar(speed), uchar(brightness))), bytes);
}

void TestLighting::plain_data()
{
    addColumns();
    QTest::newRow("static, brightness 2") << 0 << 4 << 2 << QList<int>{1, 5, 1};
    QTest::newRow("static, brightness 5") << 0 << 0 << 5 << QList<int>{1, 0, 1};
    QTest::newRow("effect 1") << 1 << 3 << 0 << QList<int>{2, 4, 1};
    QTest::newRow("effect 2, speed 0") << 2 << 0 << 0 << QList<int>{3, 30, 1};
    QTest::newRow("effect 2, speed 4") << 2 << 4 << 0 << QList<int>{3, 6, 1};
    // For effect 2, speed 7 gives option1 0, where speeds 0 and 4 give 30 and 6.
    QTest::newRow("effect 2, speed 7") << 2 << 7 << 0 << QList<int>{3, 0, 1};
    QTest::newRow("effect 3") << 3 << 1 << 1 << QList<int>{0, 0, 0};
    QTest::newRow("effect 4") << 4 << 2 << 0 << QList<int>{2, 3, 3};
}

void TestLighting::plain()
{
    QFETCH(int, effect);
    QFETCH(int, speed);
    QFETCH(int, brightness);
    QFETCH(QList<int>, bytes);
    QCOMPARE(asList(plainLighting(uchar(effect), uchar(speed), uchar(brightness))), bytes);
}

// No application object is created, since these functions need none.
QTEST_APPLESS_MAIN(TestLighting)
#include "tst_lighting.moc"
