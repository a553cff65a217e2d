/*
 * Checks the tables from buildKeyTables. A key code, made of the scan code times 256 plus the
 * extended flag E, leads through virtualKey to a virtual key, and usage turns that into a usage.
 * The layout flag changes only the backslash key's usage. Further tests pin the number of filled
 * entries and the order of letters and digits.
 */
#include "keys/keytables.h"

#include <QtTest>

class TestKeyTables : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void entryCounts();
    void lettersAndDigitsInUsageOrder();
};

void TestKeyTables::lookup_data()
{
    QTest::addColumn<int>("key"); // scan code * 256 + E
    QTest::addColumn<bool>("layoutFlag");
    QTest::addColumn<int>("usage");

    QTest::newRow("A by scan code") << 0x1E00 << false << 0x04;
    QTest::newRow("main Enter") << 0x1C00 << false << 0x28;
    QTest::newRow("keypad Enter") << 0x1C01 << false << 0x58;
    QTest::newRow("left Ctrl") << 0x1D00 << false << 0xE0;
    QTest::newRow("right Ctrl") << 0x1D01 << false << 0xE4;
    QTest::newRow("right Shift, extended") << 0x3601 << false << 0xE5;
    QTest::newRow("right Shift, plain: absent") << 0x3600 << false << 0;
    QTest::newRow("left Windows") << 0x5B01 << false << 0xE3;
    QTest::newRow("right Windows: absent") << 0x5C01 << false << 0;
    QTest::newRow("Pause") << 0x4500 << false << 0x48;
    QTest::newRow("Num Lock") << 0x4501 << false << 0x53;
    QTest::newRow("F23") << 0x6E00 << false << 0x72;
    QTest::newRow("backslash, flag false") << 0x2B00 << false << 0x31;
    QTest::newRow("backslash, flag true") << 0x2B00 << true << 0x32;
    QTest::newRow("other keys ignore the flag") << 0x1E00 << true << 0x04;
    // The last four rows are inputs that must all come out as usage 0. For example, 0x11E00 has
    // scan code 0x11E, which would read as A (0x1E) if it were cut to a byte.
    QTest::newRow("scan code above 255") << 0x11E00 << false << 0;
    QTest::newRow("E other than 0 or 1") << 0x1E02 << false << 0;
    QTest::newRow("negative key") << -1 << false << 0;
    QTest::newRow("scan code 0") << 0x0000 << false << 0;
}

void TestKeyTables::lookup()
{
    QFETCH(int, key);
    QFETCH(bool, layoutFlag);
    QFETCH(int, usage);
    const KeyTables t = buildKeyTables(layoutFlag);
    // The lookup runs in two steps, so an absent virtual key must itself map to usage 0 for the
    // "absent" rows to pass.
    QCOMPARE(int(t.usage(t.virtualKey(key))), usage);
}

// Nonzero entries are counted over indices 0 to 255 with both flag values, and the counts must
// match. So the flag changes one value and never adds or removes an entry. Indices -1 and 256,
// just outside the table, must give 0.
void TestKeyTables::entryCounts()
{
    for (bool flag : {false, true}) {
        const KeyTables t = buildKeyTables(flag);
        int plain = 0, extended = 0, usages = 0;
        for (int scan = 0; scan < 256; ++scan) {
            plain += t.virtualKey(scan, false) != 0;
            extended += t.virtualKey(scan, true) != 0;
            usages += t.usage(scan) != 0;
        }
        QCOMPARE(plain, 86);
        QCOMPARE(extended, 19);
        QCOMPARE(usages, 121);
        QCOMPARE(int(t.usage(-1)), 0);
        QCOMPARE(int(t.usage(256)), 0);
    }
}

// Virtual keys '0'-'9' and 'A'-'Z' are their ASCII codes; the usages run A..Z,
// then 1..9, 0. A slip in either table breaks the run.
void TestKeyTables::lettersAndDigitsInUsageOrder()
{
    const KeyTables t = buildKeyTables(false);
    for (int i = 0; i < 26; ++i)
        QCOMPARE(int(t.usage('A' + i)), 0x04 + i);
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(int(t.usage('0' + i)), 0x1E + i - 1);
    // '0' comes after '9': 0x1E + 8 = 0x26 is '9', so '0' is 0x27.
    QCOMPARE(int(t.usage('0')), 0x27);
    // The top-row digit keys are scan codes 02..0B.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(int(t.usage(t.virtualKey(0x02 + i, false))), 0x1E + i);
}

QTEST_GUILESS_MAIN(TestKeyTables)
#include "tst_keytables.moc"
