// What the mouse holds, on the virtual mouse: a sequence of operations and
// the exact command blocks it puts on the wire. A setting the mouse holds
// sends nothing; whatever may have changed it (a failure, a busy link, a
// DPI button, a reconnection, a command of the other family, a new stage
// count) makes the next one go out again.

#include "commandrig.h"
#include "device/connectsequence.h"
#include "device/driver.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Family = VirtualMouse::Family;
// Lets Family values be used in data rows.
Q_DECLARE_METATYPE(VirtualMouse::Family)

namespace {

// A CommandRig whose Hid_Thread is given a model for the family, so that steps go through the
// driver and its held state; gun selects the gun variant of the model.
struct HeldRig : CommandRig
{
    HeldRig(Family family, bool gun) : CommandRig(family)
    {
        hid.setModel(DeviceModel{family == Family::F560 ? "560" : "553", gun});
    }
    DeviceDriver &driver() { return *hid.driver(); }

    // Command blocks received so far, without their checksum byte.
    QStringList blocks() const
    {
        // Each block is cut to 7 bytes and written as spaced hex, in the same form as the strings
        // in the rows.
        QStringList out;
        for (const QByteArray &b : mouse.receivedBlocks())
            out << QString::fromLatin1(b.left(7).toHex(' '));
        return out;
    }

    // Advancing the clock by the listener's read timeout lets a pending read time out. After that,
    // the polled check can see the listener stopped.
    void stopListening()
    {
        hid.stopReportListener();
        clock.advance(Hid_Thread::kListenerReadTimeoutMs);
        QTRY_VERIFY(!hid.isListenerRunning());
    }
};

using Step = std::function<void(HeldRig &)>;

// Each helper returns a Step that captures its arguments by value, so a row's list can be built
// before any rig exists.
Step rate(uchar r)
{
    return [r](HeldRig &rig) { rig.driver().setReportRate(r); };
}

Step stage(uchar s)
{
    return [s](HeldRig &rig) { rig.driver().setCurrentDpiStage(s); };
}

Step dpiStages(int count, const QVariantList &values)
{
    // count and values are passed on with the fixed string "3360".
    return [count, values](HeldRig &rig) { rig.driver().setDpiStages(count, "3360", values); };
}

// The macro is filled with one byte value, so the same slot and fill make repeated calls
// identical.
Step macro(uchar slot, uchar fill)
{
    return [slot, fill](HeldRig &rig) {
        DeviceDriver::Macro m;
        m.fill(fill);
        rig.driver().sendMacro(slot, m);
    };
}

// The colours are sent with type 1, as the 10 01 blocks in the rows show.
Step colours(uchar fill)
{
    return [fill](HeldRig &rig) {
        DeviceDriver::Colors c;
        c.fill(fill);
        rig.driver().setLightingColors(1, c);
    };
}

// The report listener runs from here on (the mouse is told to report its
// DPI button first).
Step listen()
{
    // A failing QVERIFY here returns only from this lambda. The rest of the sequence still runs,
    // but the test is recorded as failed.
    return [](HeldRig &rig) {
        rig.hid.startReportListener(0);
        QVERIFY(rig.hid.isListening());
    };
}

// The DPI button moves the mouse to stage s; the step ends when the report
// has been heard.
Step pressDpiButton(int s)
{
    // The spy is created before the press so the report cannot be missed. QTRY_COMPARE then waits
    // until exactly one dpiStageReported has arrived.
    return [s](HeldRig &rig) {
        QSignalSpy heard(&rig.hid, &Hid_Thread::dpiStageReported);
        rig.mouse.pressDpiButton(s);
        QTRY_COMPARE(heard.size(), 1);
    };
}

Step reconnect()
{
    // Runs the connect sequence for device 0 with DPI reports switched on; the sequence puts its
    // own blocks on the wire.
    return [](HeldRig &rig) { runConnectSequence(rig.hid, 0, DpiReports::SwitchOn); };
}

// The fault applies to the wrapped step alone; the mouse is set back to Fault::None after it.
Step withFault(VirtualMouse::Fault fault, const Step &step)
{
    return [fault, step](HeldRig &rig) {
        rig.mouse.setFault(fault);
        step(rig);
        rig.mouse.setFault(VirtualMouse::Fault::None);
    };
}

} // namespace
// Lets a list of steps be a data column.
Q_DECLARE_METATYPE(QList<Step>)

class TestHeldState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data();
    void sequences();
    void resendSendsEverything();
};

// Each row gives a family, a gun flag, the steps run in order on one rig, and the exact blocks
// expected on the wire.
void TestHeldState::sequences_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<bool>("gun");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("blocks");

    // rate(4) twice and stage(2) twice each send one block. rate(2) is a change and goes out.
    QTest::newRow("553: a repeated setting sends nothing")
        << Family::F553 << false << QList<Step>{rate(4), rate(4), stage(2), stage(2), rate(2)}
        << QStringList{"01 04 00 00 00 00 00", "0b 02 00 00 00 00 00", "01 02 00 00 00 00 00"};
    // On 560 with the gun model, the stage set is written as images 1..4; the identical second
    // call sends nothing.
    QTest::newRow("560 gun: DPI stages go out once, as four images")
        << Family::F560 << true << QList<Step>{dpiStages(2, {400, 800}), dpiStages(2, {400, 800})}
        << QStringList{"0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00", "0c 03 80 00 00 00 00",
                       "0c 04 80 00 00 00 00"};
    // Slot 2 is sent even with the same content as slot 1, while repeating slot 1 is held back.
    QTest::newRow("560: each macro slot on its own")
        << Family::F560 << false << QList<Step>{macro(1, 7), macro(2, 7), macro(1, 7)}
        << QStringList{"0f 01 80 00 00 00 00", "0f 02 80 00 00 00 00"};
    // A change sends two 10 01 blocks: the first call sends two, the repeat sends none, and
    // colours(2) sends two more.
    QTest::newRow("553: the colour table pair is one write")
        << Family::F553 << false << QList<Step>{colours(1), colours(1), colours(2)}
        << QStringList{"10 01 18 00 00 00 00", "10 01 18 00 00 00 00", "10 01 18 00 00 00 00",
                       "10 01 18 00 00 00 00"};
    // The fixed colour in between makes the unchanged table go out a second time.
    QTest::newRow("553: a fixed colour hides the table")
        << Family::F553 << false << QList<Step>{[](HeldRig &rig) {
               DeviceDriver::Colors c{};
               rig.hid.hid553_10H_SetLED8StageColor(0, c.data());
               rig.hid.hid553_0CH_SetFixLEDColor(c.data());
               rig.hid.hid553_10H_SetLED8StageColor(0, c.data());
           }}
        << QStringList{"10 00 18 00 00 00 00", "0c 00 00 00 00 00 00", "10 00 18 00 00 00 00"};

    // Three identical macro calls give two blocks. The failed write does not leave slot 3 held, so
    // the second call is sent again and only the third is skipped.
    QTest::newRow("553: a failed data stage makes the next one send")
        << Family::F553 << false
        << QList<Step>{withFault(VirtualMouse::Fault::FailWrite, macro(3, 1)), macro(3, 1),
                       macro(3, 1)}
        << QStringList{"13 03 80 00 00 00 00", "13 03 80 00 00 00 00"};
    // With the link token taken, setReportRate(2) fails with the logged message and sends nothing.
    // After clearHidBusy, rate(4) goes out again even though 4 was held before.
    QTest::newRow("553: a busy link makes the next one send")
        << Family::F553 << false
        << QList<Step>{rate(4),
                       [](HeldRig &rig) {
                           QVERIFY(rig.hid.waitLinkFree());
                           QTest::ignoreMessage(QtDebugMsg, "cmd Failed 01");
                           rig.driver().setReportRate(2);
                           rig.hid.clearHidBusy();
                       },
                       rate(4)}
        << QStringList{"01 04 00 00 00 00 00", "01 04 00 00 00 00 00"};

    // listen sends the 83 and 03 blocks, and stage(1) sends 0b 01. The button report moves the
    // held stage to 3, so stage(3) sends nothing and stage(1) is sent again.
    QTest::newRow("553: a DPI button report sets the stage")
        << Family::F553 << false
        << QList<Step>{listen(), stage(1), pressDpiButton(3), stage(3), stage(1)}
        << QStringList{"83 00 00 00 00 00 00", "03 00 00 00 40 00 00", "0b 01 00 00 00 00 00",
                       "0b 01 00 00 00 00 00"};
    // stage(1) goes to all four profiles. After the current profile has been read, the button
    // report applies to it, so stage(2) skips the first of the four profile blocks.
    QTest::newRow("560: a DPI button report sets the active profile's stage")
        << Family::F560 << false
        << QList<Step>{listen(), stage(1),
                       [](HeldRig &rig) {
                           uchar profile = 0;
                           rig.hid.hid560_82H_GetCurrentProfile(profile);
                       },
                       pressDpiButton(2), stage(2)}
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00", "04 01 01 00 00 00 00",
                       "04 02 01 00 00 00 00", "04 03 01 00 00 00 00", "04 04 01 00 00 00 00",
                       "82 00 00 00 00 00 00", "04 02 02 00 00 00 00", "04 03 02 00 00 00 00",
                       "04 04 02 00 00 00 00"};
    // With the gun model only profile 1 is sent. The report cannot be tied to a profile, so the
    // held stage is dropped and the same stage(1) goes out again.
    QTest::newRow("560 gun: the active profile is unknown, so a report forgets the stage")
        << Family::F560 << true
        << QList<Step>{listen(), stage(1),
                       [](HeldRig &rig) {
                           uchar profile = 0;
                           rig.hid.hid560_82H_GetCurrentProfile(profile);
                       },
                       pressDpiButton(2), stage(1)}
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00", "04 01 01 00 00 00 00",
                       "82 00 00 00 00 00 00", "04 01 01 00 00 00 00"};
    // The first dpiStages changes the count from the fresh device's, so the following stage(2) is
    // sent again. The second keeps a count of 2 with other values, so the last stage(2) is held.
    QTest::newRow("553: another number of DPI stages forgets the stage")
        << Family::F553 << false
        << QList<Step>{stage(2), dpiStages(2, {400, 800}), stage(2), dpiStages(2, {400, 1600}),
                       stage(2)}
        << QStringList{"0b 02 00 00 00 00 00", "11 02 08 00 00 00 00", "0b 02 00 00 00 00 00",
                       "11 02 08 00 00 00 00"};
    // The new stage set is written as image 1 only, and afterwards only profile 1's stage is sent
    // again.
    QTest::newRow("560: another stage mask forgets the stage of that profile")
        << Family::F560 << false << QList<Step>{stage(1), dpiStages(2, {400, 800}), stage(1)}
        << QStringList{"04 01 01 00 00 00 00", "04 02 01 00 00 00 00", "04 03 01 00 00 00 00",
                       "04 04 01 00 00 00 00", "0c 01 80 00 00 00 00", "04 01 01 00 00 00 00"};

    // The reconnect reads images 0 and 1 (8c 00 and 8c 01), so writing those images unchanged then
    // sends nothing.
    QTest::newRow("560: the images read on connecting are known")
        << Family::F560 << false
        << QList<Step>{reconnect(),
                       [](HeldRig &rig) {
                           rig.driver().writeProfileImage(0);
                           rig.driver().writeProfileImage(1);
                       }}
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00", "8c 00 00 00 00 00 00",
                       "8c 01 00 00 00 00 00"};
    // The connect sequence's own blocks appear between the two rate(4) calls. The second rate(4)
    // is sent because connecting clears what was held.
    QTest::newRow("553: connecting again sends again")
        << Family::F553 << false << QList<Step>{rate(4), reconnect(), rate(4)}
        << QStringList{"01 04 00 00 00 00 00", "83 00 00 00 00 00 00", "03 00 00 00 40 00 00",
                       "01 04 00 00 00 00 00"};
    // After the spy has seen deviceRemoved and the mouse is plugged back in, rate(4) is sent
    // again.
    QTest::newRow("560 gun: a mouse gone and back is sent again")
        << Family::F560 << true
        << QList<Step>{listen(), rate(4),
                       [](HeldRig &rig) {
                           QSignalSpy removed(&rig.hid, &Hid_Thread::deviceRemoved);
                           QTest::ignoreMessage(QtDebugMsg, "Device removed");
                           rig.mouse.unplug();
                           QTRY_COMPARE(removed.size(), 1);
                           rig.mouse.plug();
                       },
                       rate(4)}
        << QStringList{"81 00 00 00 00 00 00", "01 08 00 00 00 00 00", "03 01 04 00 00 00 00",
                       "03 01 04 00 00 00 00"};
    // The 553 rate command in between sends its own block and makes the 560 rate(4) go out again.
    QTest::newRow("560 gun: a command of the other family forgets all")
        << Family::F560 << true
        << QList<Step>{rate(4), [](HeldRig &rig) { rig.hid.hid553_01H_SetReportRate(4); }, rate(4)}
        << QStringList{"03 01 04 00 00 00 00", "01 04 00 00 00 00 00", "03 01 04 00 00 00 00"};
    // Selecting matrix 1 twice puts two identical blocks on the wire.
    QTest::newRow("553 gun: the key matrix selection always goes out")
        << Family::F553 << true << QList<Step>{[](HeldRig &rig) {
               rig.driver().switchKeyMatrix(1);
               rig.driver().switchKeyMatrix(1);
           }}
        << QStringList{"02 00 00 00 00 00 00", "02 00 00 00 00 00 00"};
}

// Each row gets a fresh rig. A running listener is stopped before the comparison, so its thread
// has ended before the rig goes out of scope.
void TestHeldState::sequences()
{
    QFETCH(Family, family);
    QFETCH(bool, gun);
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, blocks);

    HeldRig rig(family, gun);
    for (const Step &step : steps)
        step(rig);
    if (rig.hid.isListening())
        rig.stopListening();
    QCOMPARE(rig.blocks(), blocks);
}

void TestHeldState::resendSendsEverything()
{
    // For a mouse changed by another program: everything goes out as
    // before, with the same pauses, and is still recorded.
    HeldRig rig(Family::F560, false);
    // With resend on, each setReportRate(4) sends four blocks, 8 for the two calls, even though
    // the second call is identical.
    rig.hid.setResendAll(true);
    rig.driver().setReportRate(4);
    rig.driver().setReportRate(4);
    QCOMPARE(rig.blocks().size(), 8);
    // Every block sent adds to the paused time, which must total 8 × 128.
    QCOMPARE(rig.clock.pausedMs(), 8 * 128);

    // The rate 4 recorded during the resent calls is still held, so this third call sends nothing
    // and takes no pause.
    rig.clearRecords();
    rig.hid.setResendAll(false);
    rig.driver().setReportRate(4);
    QCOMPARE(rig.clock.pausedMs(), 0);
}

QTEST_MAIN(TestHeldState)
#include "tst_heldstate.moc"
