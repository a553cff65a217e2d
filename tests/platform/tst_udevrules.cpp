#include "platform/linux/udevrules.h"

#include <QtTest>

// The udev rules made from a device table.
class TestUdevRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneLinePerUsbId();
};

void TestUdevRules::oneLinePerUsbId()
{
    DeviceEntry a;
    a.vid = 0x1209;
    a.pid = 0x0002;
    DeviceEntry sameIds = a; // another interface layout of the same mouse
    sameIds.usagePage = 0xff01;
    DeviceEntry b;
    b.vid = 0x04d9;
    b.pid = 0xfc3a;

    const QStringList lines = udevRules({a, sameIds, b}).split('\n', Qt::SkipEmptyParts);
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
