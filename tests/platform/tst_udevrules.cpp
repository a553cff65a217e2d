#include "platform/linux/udevrules.h"

#include <QtTest>

// The udev rules made from the USB ids of a device table.
class TestUdevRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneLinePerUsbId();
};

void TestUdevRules::oneLinePerUsbId()
{
    // The same mouse twice (the table lists it once per interface layout).
    const UsbId a{0x1209, 0x0002};
    const UsbId b{0x04d9, 0xfc3a};

    // Entries whose ids do not parse read as 0: they give no rule.
    const UsbId unparsed{0, 0};
    const UsbId halfParsed{0x1209, 0};
    const QStringList lines =
        udevRules({a, unparsed, a, halfParsed, b}).split('\n', Qt::SkipEmptyParts);
    QStringList rules;
    for (const QString &l : lines) {
        if (!l.startsWith('#'))
            rules << l;
    }
    QCOMPARE(rules,
             (QStringList{"KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"1209\", "
                          "ATTRS{idProduct}==\"0002\", TAG+=\"uaccess\"",
                          "KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"04d9\", "
                          "ATTRS{idProduct}==\"fc3a\", TAG+=\"uaccess\""}));
    // An empty table gives no rule, only the comment.
    QVERIFY(!udevRules({}).contains("TAG+="));
}

QTEST_GUILESS_MAIN(TestUdevRules)
#include "tst_udevrules.moc"
