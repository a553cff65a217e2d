// The report listener on the virtual mouse: DPI-switch reports reach the GUI
// as a stage, in order; other reports are ignored; removal
// disables the view and clears the event path and the listening flag.

#include "commandrig.h"
#include "forwardingbackend.h"

#include <QtTest>

using Family = VirtualMouse::Family;
Q_DECLARE_METATYPE(VirtualMouse::Family)

namespace {
// What reached the GUI thread, in arrival order.
struct Recorder : QObject
{
    explicit Recorder(Hid_Thread &hid)
    {
        connect(&hid, &Hid_Thread::dpiStageReported, this,
                [this](int stage) { log << QStringLiteral("stage %1").arg(stage); });
        connect(&hid, &Hid_Thread::deviceRemoved, this,
                [this] { log << QStringLiteral("removed"); });
    }
    QStringList log;
};

// Passes every call on to the mouse and notes the length and time-out of
// each read with a time-out (the listener's reads run on its pool thread).
class ReadRecorder : public ForwardingBackend
{
public:
    explicit ReadRecorder(VirtualMouse &mouse) : ForwardingBackend(mouse) {}

    QList<QPair<int, int>> reads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }

    int readTimeout(HidHandle *h, uchar *d, int l, int timeoutMs) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_reads.append({l, timeoutMs});
        }
        return ForwardingBackend::readTimeout(h, d, l, timeoutMs);
    }

private:
    mutable QMutex m_mutex;
    QList<QPair<int, int>> m_reads;
};

// Ends the listener: the flag goes down and the read in progress times out.
void stopListener(CommandRig &rig)
{
    rig.hid.stopReportListener();
    rig.clock.advance(Hid_Thread::kListenerReadTimeoutMs);
    QTRY_VERIFY(!rig.hid.isListenerRunning());
}
} // namespace

class TestListener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startSwitchesDpiReportsOn_data();
    void startSwitchesDpiReportsOn();
    void unreadOptionsAreNotOverwritten();
    void reports_data();
    void reports();
    void readsFourBytesWithinHalfASecond();
    void removal();
    void noEventInterface();
    void secondStartWaitsForTheFirstTask();
};

void TestListener::startSwitchesDpiReportsOn_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("553: bit 0x40 of byte 4")
        << Family::F553 << hexBytes("01 02 03 04")
        << QStringList{"83 00 00 00 00 00 00 7c", "03 01 02 03 44 00 00 b2"}
        << hexBytes("01 02 03 44");
    QTest::newRow("560: bit 0x08 of byte 1")
        << Family::F560 << hexBytes("81 02")
        << QStringList{"81 00 00 00 00 00 00 7e", "01 89 02 00 00 00 00 73"} << hexBytes("89 02");
}

void TestListener::startSwitchesDpiReportsOn()
{
    QFETCH(Family, family);
    QFETCH(QByteArray, options);
    QFETCH(QStringList, blocks);
    QFETCH(QByteArray, after);
    CommandRig rig(family);
    rig.mouse.setKeyboardOptions(options);
    rig.hid.startReportListener(0);
    QVERIFY(rig.hid.isListening());

    QStringList sent;
    for (const QByteArray &b : rig.mouse.receivedBlocks())
        sent << QString::fromLatin1(b.toHex(' '));
    QCOMPARE(sent, blocks);
    QCOMPARE(rig.mouse.keyboardOptions(), after);
    QCOMPARE(rig.clock.pauses(), QList<int>{8});
    stopListener(rig);
    QVERIFY(!rig.hid.isListening());
}

void TestListener::unreadOptionsAreNotOverwritten()
{
    // Writing back options that were never read would zero the device's.
    CommandRig rig(Family::F553);
    rig.mouse.setKeyboardOptions(hexBytes("01 02 03 04"));
    rig.mouse.setFault(VirtualMouse::Fault::NoAnswer);
    QTest::ignoreMessage(QtDebugMsg, "Keyboard options not read; DPI reports not switched on");
    rig.hid.startReportListener(0);
    QCOMPARE(rig.mouse.receivedBlocks().size(), 1);
    QCOMPARE(rig.mouse.keyboardOptions(), hexBytes("01 02 03 04"));
    // The listener still runs: removal must be noticed.
    QVERIFY(rig.hid.isListening());
    stopListener(rig);
}

void TestListener::reports_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("expected"); // before the closing report's lines
    const QStringList none;
    QTest::newRow("stage 3") << hexBytes("06 07 05 03") << QStringList{"stage 3"};
    QTest::newRow("stage 1") << hexBytes("06 07 00 01") << QStringList{"stage 1"};
    QTest::newRow("stage 7") << hexBytes("06 07 00 07") << QStringList{"stage 7"};
    QTest::newRow("stage 0 as sent") << hexBytes("06 07 00 00") << QStringList{"stage 0"};
    QTest::newRow("stage 9 as sent") << hexBytes("06 07 00 09") << QStringList{"stage 9"};
    QTest::newRow("3 bytes ignored") << hexBytes("06 07 03") << none;
    QTest::newRow("06 08 ignored") << hexBytes("06 08 00 03") << none;
    QTest::newRow("other report ignored") << hexBytes("01 07 00 03") << none;
}

void TestListener::reports()
{
    QFETCH(QByteArray, report);
    QFETCH(QStringList, expected);
    CommandRig rig(Family::F553);
    Recorder rec(rig.hid);
    rig.hid.startReportListener(0);

    rig.mouse.sendEvent(report);
    // A press behind it shows that the report before it has been handled.
    rig.mouse.pressDpiButton(2);
    expected << "stage 2";
    QTRY_COMPARE(rec.log, expected);
    stopListener(rig);
    QCOMPARE(rec.log, expected);
}

void TestListener::readsFourBytesWithinHalfASecond()
{
    CommandRig rig(Family::F553);
    ReadRecorder recorder(rig.mouse);
    rig.hid.setBackend(&recorder);
    Recorder rec(rig.hid);
    rig.hid.startReportListener(0);

    // A read that times out is followed by the next one.
    QTRY_VERIFY(!recorder.reads().isEmpty());
    rig.clock.advance(500);
    QTRY_VERIFY(recorder.reads().size() >= 2);
    rig.mouse.pressDpiButton(4);
    QTRY_COMPARE(rec.log, (QStringList{"stage 4"}));
    stopListener(rig);
    const QList<QPair<int, int>> reads = recorder.reads();
    QVERIFY(reads.size() >= 3);
    for (const auto &read : reads)
        QCOMPARE(read, (QPair<int, int>(4, 500)));
}

void TestListener::removal()
{
    CommandRig rig(Family::F560);
    Recorder rec(rig.hid);
    rig.hid.startReportListener(0);
    QVERIFY(rig.hid.isListening());

    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    rig.mouse.unplug();
    QTRY_COMPARE(rec.log, QStringList{"removed"});
    QTRY_VERIFY(rig.hid.deviceTable().at(0).path2.isEmpty());
    QVERIFY(!rig.hid.isListening());
    QTRY_VERIFY(!rig.hid.isListenerRunning());

    // Nothing listens again until detection finds the event interface.
    rig.mouse.plug();
    QTest::ignoreMessage(QtDebugMsg,
                         "Report listener not started: the device has no event interface");
    rig.hid.startReportListener(0);
    QVERIFY(!rig.hid.isListening());
}

void TestListener::noEventInterface()
{
    // The device connects without its second interface: nothing to listen
    // to, and the flag must not block later detections.
    CommandRig rig(Family::F553);
    QList<DeviceEntry> table = rig.hid.deviceTable();
    table[0].path2.clear();
    rig.hid.setDeviceTable(table);
    QTest::ignoreMessage(QtDebugMsg,
                         "Report listener not started: the device has no event interface");
    rig.hid.startReportListener(0);
    QVERIFY(!rig.hid.isListening());
    QVERIFY(!rig.hid.isListenerRunning());
}

void TestListener::secondStartWaitsForTheFirstTask()
{
    CommandRig rig(Family::F553);
    Recorder rec(rig.hid);
    rig.hid.startReportListener(0);
    // The first task is inside its read.
    QTRY_COMPARE(rig.mouse.openHandles(), 1);

    const QFuture<void> first = rig.hid.listenerFuture();
    QVERIFY(first.isRunning());
    rig.hid.startReportListener(0);
    // The first task ended before the new one could open the handle.
    QVERIFY(first.isFinished());
    QVERIFY(rig.hid.isListening());
    rig.mouse.pressDpiButton(5);
    QTRY_COMPARE(rec.log, (QStringList{"stage 5"}));
    stopListener(rig);
    QCOMPARE(rec.log.size(), 1);
}

QTEST_GUILESS_MAIN(TestListener)
#include "tst_listener.moc"
