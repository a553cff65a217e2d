/*
 * Tests how a device table is read from an INI configuration and how Hid_Thread uses it to find
 * and connect a mouse. Each test writes its INI text to a temporary file and opens that file with
 * QSettings. It then either reads the table directly or loads it into a Hid_Thread whose backend
 * is a MultiBackend of virtual mice sharing one VirtualClock. Loading fills each entry's path and
 * path2 from enumeration, and findAnsweringDevice then tries the entries in order and connects the
 * first one that answers. The compiled-in sample table is checked field by field at the end.
 */
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"
#include "multibackend.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The INI text of a configuration file; each row of a table carries one.
QString writeConfig(const QTemporaryDir &dir, const QString &text)
{
    // The file name is fixed; QSettings::IniFormat reads the content whatever the name.
    const QString fileName = dir.filePath(QStringLiteral("apConfig.bin"));
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(text.toUtf8());
    return fileName;
}

DeviceEntry mouseEntry(quint16 vid, quint16 pid, quint16 page, quint16 usage, quint16 page2,
                       quint16 usage2)
{
    DeviceEntry e;
    // type 1 is the same value the sample mouse entry is checked for at the end.
    e.type = 1;
    e.vid = vid;
    e.pid = pid;
    e.usagePage = page;
    e.usage = usage;
    e.usagePage2 = page2;
    e.usage2 = usage2;
    return e;
}

} // namespace

class TestDeviceTable : public QObject
{
    Q_OBJECT

private slots:
    void entryKeys_data();
    void entryKeys();
    void entryCount_data();
    void entryCount();
    void matchInterfaces_data();
    void matchInterfaces();
    void firstAnsweringEntryConnects_data();
    void firstAnsweringEntryConnects();
    void compiledInSample();
};

void TestDeviceTable::entryKeys_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("usagePage");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("usagePage2");
    QTest::addColumn<int>("usage2");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<bool>("isEncode");
    QTest::addColumn<QString>("sCode");
    QTest::addColumn<bool>("usable");

    // Ids are read as hex without 0x, so 1209 becomes 0x1209.
    QTest::newRow("lower-case hex")
        << "[common]\ndeviceCount=1\n[0]\ntype=1\nvid=1209\npid=00ff\nusagePage=ff00\n"
           "usage=ff00\nusagePage2=ff01\nusage2=ff01\nreportLength=64\nisEncode=true\n"
           "sCode=ABCDEF\n"
        << 1 << 0x1209 << 0x00ff << 0xff00 << 0xff00 << 0xff01 << 0xff01 << 64 << true << "ABCDEF"
        << true;
    // type is hex as well, so A gives 10. The missing reportLength, isEncode and sCode take the
    // defaults 32, false and 731904.
    QTest::newRow("upper-case hex")
        << "[common]\ndeviceCount=1\n[0]\ntype=A\nvid=ABCD\npid=00FF\nusagePage=FF00\n"
           "usage=FF00\nusagePage2=FF01\nusage2=FF01\n"
        << 10 << 0xabcd << 0x00ff << 0xff00 << 0xff00 << 0xff01 << 0xff01 << 32 << false << "731904"
        << true;
    // With no [0] group every key takes its default: type -1 and every id 0.
    QTest::newRow("no group: defaults")
        << "[common]\ndeviceCount=1\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << 32 << false << "731904" << true;
    QTest::newRow("some keys missing")
        << "[common]\ndeviceCount=1\n[0]\nvid=1209\nusage2=2\nisEncode=false\n"
        << -1 << 0x1209 << 0 << 0 << 0 << 0 << 2 << 32 << false << "731904" << true;
    // A value that is present but does not parse gives 0, where a missing key would give its
    // default. pid 12345 does not fit 16 bits and also gives 0, and reportLength 0 makes the entry
    // unusable.
    QTest::newRow("garbage gives 0")
        << "[common]\ndeviceCount=1\n[0]\ntype=mouse\nvid=zz12\npid=12345\nusagePage=-1\n"
           "usage=0x\nusagePage2=ff 01\nusage2=1g\nreportLength=long\n"
        << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << false << "731904" << false;
    QTest::newRow("reportLength 0")
        << "[common]\ndeviceCount=1\n[0]\nreportLength=0\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << false << "731904" << false;
    QTest::newRow("reportLength negative")
        << "[common]\ndeviceCount=1\n[0]\nreportLength=-8\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << -8 << false << "731904" << false;
    // 70000 is kept as read but marked unusable, as are 0 and -8, while 4095 stays usable.
    QTest::newRow("reportLength beyond a HID report")
        << "[common]\ndeviceCount=1\n[0]\nreportLength=70000\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << 70000 << false << "731904" << false;
    // 2^32 + 32 must not wrap round to a usable 32.
    QTest::newRow("reportLength beyond 32 bits")
        << "[common]\ndeviceCount=1\n[0]\nreportLength=4294967328\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << false << "731904" << false;
    QTest::newRow("largest reportLength")
        << "[common]\ndeviceCount=1\n[0]\nreportLength=4095\n"
        << -1 << 0 << 0 << 0 << 0 << 0 << 0 << 4095 << false << "731904" << true;
}

void TestDeviceTable::entryKeys()
{
    QFETCH(QString, ini);
    QTemporaryDir dir;
    // QSettings reads the file written just before; dir keeps it alive until the end of the test.
    QSettings config(writeConfig(dir, ini), QSettings::IniFormat);

    QFETCH(bool, usable);
    // Only unusable entries log this message, and QTest fails the row if an expected message never
    // comes.
    if (!usable)
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("entry 0 has reportLength .* not be used"));
    const QList<DeviceEntry> table = readDeviceTable(config);
    QCOMPARE(table.size(), 1);
    const DeviceEntry &e = table.first();
    QTEST(e.type, "type");
    QTEST(int(e.vid), "vid");
    QTEST(int(e.pid), "pid");
    QTEST(int(e.usagePage), "usagePage");
    QTEST(int(e.usage), "usage");
    QTEST(int(e.usagePage2), "usagePage2");
    QTEST(int(e.usage2), "usage2");
    QTEST(e.reportLength, "reportLength");
    QTEST(e.isEncode, "isEncode");
    QTEST(e.sCode, "sCode");
    QCOMPARE(hasUsableReportLength(e), usable);
    // Reading the table does not fill the paths; loadDeviceTable fills them in the tests below.
    QVERIFY(e.path.isEmpty());
    QVERIFY(e.path2.isEmpty());
}

void TestDeviceTable::entryCount_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");

    // A missing or unparsable count gives an empty table without a message; a negative count also
    // gives 0 but logs a message.
    QTest::newRow("file empty") << "" << 0 << "";
    QTest::newRow("no count") << "[0]\nvid=1209\n" << 0 << "";
    QTest::newRow("two entries") << "[common]\ndeviceCount=2\n[0]\nvid=1\n[1]\nvid=2\n" << 2 << "";
    QTest::newRow("count not a number") << "[common]\ndeviceCount=many\n" << 0 << "";
    QTest::newRow("negative count") << "[common]\ndeviceCount=-3\n" << 0 << "is negative";
    // Too large a count is cut to kMaxDeviceCount and logged, instead of producing that many
    // entries.
    QTest::newRow("huge count") << "[common]\ndeviceCount=2000000000\n"
                                << kMaxDeviceCount << "is beyond";
    // Beyond 32 bits it must not wrap round to 1.
    QTest::newRow("count beyond 32 bits") << "[common]\ndeviceCount=4294967297\n"
                                          << kMaxDeviceCount << "is beyond";
}

void TestDeviceTable::entryCount()
{
    QFETCH(QString, ini);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QSettings config(writeConfig(dir, ini), QSettings::IniFormat);

    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
    const QList<DeviceEntry> table = readDeviceTable(config);
    QTEST(int(table.size()), "count");
    // Entries without a group of their own get the defaults.
    for (int n = 2; n < table.size(); ++n)
        QCOMPARE(table.at(n).reportLength, 32);
    // No row has a group for entry 2 or later, so those entries are all defaults. In the two-entry
    // row, entry 1 took vid 2 from its own group.
    if (table.size() == 2)
        QCOMPARE(table.at(1).vid, quint16(2));
}

// Two mice are attached. A: 1209:0002 with interfaces ff00/ff00 and ff01/ff01.
// B: abcd:0001 with interfaces ff00/ff00 (the same as A's command interface)
// and 000c/0001.
void TestDeviceTable::matchInterfaces_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("unplugA");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("path2");

    QTest::newRow("ids in lower case")
        << "vid=1209\npid=0002\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n"
        << false << "A cmd"
        << "A event";
    QTest::newRow("ids in upper case")
        << "vid=ABCD\npid=0001\nusagePage=FF00\nusage=FF00\nusagePage2=000C\nusage2=0001\n"
        << false << "B cmd"
        << "B event";
    // Zero vid and pid match every device. Both mice have ff00/ff00 and B is enumerated after A,
    // so B's command path replaces A's, while only A has ff01/ff01.
    QTest::newRow("zero ids match every device, later match wins")
        << "usagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n"
        << false << "B cmd"
        << "A event";
    // A second interface that is not found leaves path2 empty and keeps path.
    QTest::newRow("second interface absent")
        << "vid=1209\npid=0002\nusagePage=ff00\nusage=ff00\nusagePage2=ff05\nusage2=0001\n"
        << false << "A cmd"
        << "";
    // The ff00/ff01 pair matches neither mouse, although each half appears somewhere, so both
    // paths stay empty.
    QTest::newRow("usage page and usage must both match")
        << "vid=1209\npid=0002\nusagePage=ff00\nusage=ff01\nusagePage2=000c\nusage2=ff01\n"
        << false << ""
        << "";
    // An unplugged A enumerates nothing, so both paths stay empty.
    QTest::newRow("listed device not attached")
        << "vid=1209\npid=0002\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n"
        << true << ""
        << "";
}

void TestDeviceTable::matchInterfaces()
{
    QFETCH(QString, entry);
    QFETCH(bool, unplugA);
    QFETCH(QString, path);
    QFETCH(QString, path2);

    VirtualClock clock;
    VirtualMouse a(mouseEntry(0x1209, 0x0002, 0xff00, 0xff00, 0xff01, 0xff01), &clock);
    VirtualMouse b(mouseEntry(0xabcd, 0x0001, 0xff00, 0xff00, 0x000c, 0x0001), &clock);
    if (unplugA)
        a.unplug();
    // The order A then B is the enumeration order that decides which later match wins.
    MultiBackend backend({&a, &b});
    // A blank label is not a key, so value() gives an empty QString, which is the path expected
    // when nothing matched.
    const QHash<QString, QString> names = {
        {"A cmd", QString::fromLatin1(a.commandPath())},
        {"A event", QString::fromLatin1(a.eventPath())},
        {"B cmd", QString::fromLatin1(b.commandPath())},
        {"B event", QString::fromLatin1(b.eventPath())},
    };

    QTemporaryDir dir;
    QSettings config(writeConfig(dir, "[common]\ndeviceCount=1\n[0]\n" + entry),
                     QSettings::IniFormat);
    Hid_Thread hid;
    hid.setBackend(&backend);
    hid.setClock(&clock);
    hid.loadDeviceTable(config);

    QCOMPARE(hid.deviceTable().size(), 1);
    QCOMPARE(hid.deviceTable().first().path, names.value(path));
    QCOMPARE(hid.deviceTable().first().path2, names.value(path2));
    // An entry whose command interface was found is connected, second
    // interface or not; one without it is never tried.
    QCOMPARE(hid.findAnsweringDevice(), path.isEmpty() ? -1 : 0);
    // Without a command path the search opens nothing at all.
    QCOMPARE(backend.opens() > 0, !path.isEmpty());
}

void TestDeviceTable::firstAnsweringEntryConnects_data()
{
    QTest::addColumn<int>("firstFault");
    QTest::addColumn<QString>("firstCode"); // the secrecy code A really uses
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("firstExchanges"); // feature reports A saw

    // Entry 0 in the file turns on scrambling without an sCode, so the default code is used.
    // firstCode sets the code A really answers with.
    const int none = int(VirtualMouse::Fault::None);
    QTest::newRow("both answer: the first wins") << none << "731904" << 0 << 2;
    QTest::newRow("first gives no answer")
        << int(VirtualMouse::Fault::NoAnswer) << "731904" << 1 << 1;
    QTest::newRow("first answers wrongly")
        << int(VirtualMouse::Fault::WrongAnswer) << "731904" << 1 << 2;
    // A scrambles with a different code, so its answer fails the check and B is connected instead.
    QTest::newRow("first uses another secrecy code") << none << "112233" << 1 << 2;
    // An open failure leaves A with no exchanges, whereas a mouse that never answers still saw the
    // one request.
    QTest::newRow("first refuses to open")
        << int(VirtualMouse::Fault::RefuseOpen) << "731904" << 1 << 0;
    QTest::newRow("first may not be opened by this user")
        << int(VirtualMouse::Fault::DenyAccess) << "731904" << 1 << 0;
}

void TestDeviceTable::firstAnsweringEntryConnects()
{
    QFETCH(int, firstFault);
    QFETCH(QString, firstCode);
    QFETCH(int, connected);
    QFETCH(int, firstExchanges);

    VirtualClock clock;
    DeviceEntry identityA = mouseEntry(0x1209, 0x0002, 0xff00, 0xff00, 0xff01, 0xff01);
    identityA.isEncode = true;
    identityA.sCode = firstCode;
    VirtualMouse a(identityA, &clock);
    a.setFault(VirtualMouse::Fault(firstFault));
    VirtualMouse b(mouseEntry(0x1209, 0x0003, 0xff00, 0xff00, 0xff01, 0xff01), &clock);
    MultiBackend backend({&a, &b});

    QTemporaryDir dir;
    QSettings config(writeConfig(dir, "[common]\ndeviceCount=2\n"
                                      "[0]\nvid=1209\npid=0002\nusagePage=ff00\nusage=ff00\n"
                                      "usagePage2=ff01\nusage2=ff01\nisEncode=true\n"
                                      "[1]\nvid=1209\npid=0003\nusagePage=ff00\nusage=ff00\n"
                                      "usagePage2=ff01\nusage2=ff01\n"),
                     QSettings::IniFormat);
    Hid_Thread hid;
    hid.setBackend(&backend);
    hid.setClock(&clock);
    hid.loadDeviceTable(config);
    // Both entries matched before the search, so a path that is empty afterwards was cleared by
    // the search.
    QVERIFY(!hid.deviceTable().at(0).path.isEmpty());
    QVERIFY(!hid.deviceTable().at(1).path.isEmpty());

    QCOMPARE(hid.findAnsweringDevice(), connected);
    // A command interface that cannot be opened counts as gone.
    const bool notOpened = firstFault == int(VirtualMouse::Fault::RefuseOpen) ||
                           firstFault == int(VirtualMouse::Fault::DenyAccess);
    // Both open failures clear entry 0's path; the search then moves on to entry 1.
    QCOMPARE(hid.deviceTable().at(0).path.isEmpty(), notOpened);
    // Only a missing permission is kept for the user to hear about, with the
    // path that was refused.
    if (firstFault == int(VirtualMouse::Fault::DenyAccess)) {
        // The DenyAccess record keeps entry 0's pid and the command path that was refused.
        QCOMPARE(hid.accessDenied().size(), 1);
        QCOMPARE(hid.accessDenied().first().pid, quint16(0x0002));
        QCOMPARE(hid.accessDenied().first().path, QString::fromLatin1(a.commandPath()));
    } else {
        QVERIFY(hid.accessDenied().isEmpty());
    }
    QCOMPARE(hid.currentIndex(), connected);
    // B is tried only when A did not connect, and then B shows two exchanges.
    QCOMPARE(a.trace().lines().size(), firstExchanges);
    // The search stops at the first device that answers.
    QCOMPARE(b.trace().lines().size(), connected == 1 ? 2 : 0);
    QVERIFY(hid.isLinkFree());
    // The search closes every handle it opened, including the handle of the device it connected.
    QCOMPARE(backend.openHandles(), 0);
}

void TestDeviceTable::compiledInSample()
{
    // The sample keeps the count as "total" and one scrambling flag for all.
    const QList<DeviceEntry> sample = sampleDeviceTable();
    // The keyboard entry uses 64-byte reports; the mouse entry uses 32, the same as the default
    // for a configured entry.
    QCOMPARE(sample.size(), 2);
    const DeviceEntry &keyboard = sample.at(0);
    QCOMPARE(keyboard.type, 0);
    QCOMPARE(keyboard.vid, quint16(0x1209));
    QCOMPARE(keyboard.pid, quint16(0x0001));
    QCOMPARE(keyboard.usagePage, quint16(0xff01));
    QCOMPARE(keyboard.usage, quint16(0x0001));
    QCOMPARE(keyboard.usagePage2, quint16(0xff02));
    QCOMPARE(keyboard.usage2, quint16(0x0001));
    QCOMPARE(keyboard.reportLength, 64);
    const DeviceEntry mouse = sampleMouseEntry();
    QCOMPARE(mouse.type, 1);
    QCOMPARE(mouse.pid, quint16(0x0002));
    QCOMPARE(mouse.usagePage, quint16(0xff00));
    QCOMPARE(mouse.usage2, quint16(0xff01));
    QCOMPARE(mouse.reportLength, 32);
    QVERIFY(!mouse.isEncode);
    QCOMPARE(mouse.sCode, QStringLiteral("731904"));
}

QTEST_GUILESS_MAIN(TestDeviceTable)
#include "tst_devicetable.moc"
