// The device's answers as the report listener sees them: the keyboard
// options it reads to switch the DPI reports on, then whatever comes in on
// the event interface until the device is gone (the fuzz bytes run out).
//
// Input: a set-up byte (bit 0 family 560), then what the device answers
// (see FuzzBackend).
//
// Holds: no crash; the options are written back only when they were read,
// as read with the DPI-report bit set; every 4-byte report 06 07 xx s, and
// nothing else, is reported as stage s, in order; the removal is reported once and clears the event
// path; every handle opened is closed.

#include "fuzzbackend.h"

#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"

#include <QCoreApplication>
#include <QMutex>
#include <QObject>

namespace {

// Whether the answer to an options read came, and the block that wrote the
// options back, if any.
void checkOptions(const FuzzBackend &device, bool family560)
{
    const QList<QByteArray> blocks = device.commandReports();
    if (blocks.isEmpty()) {
        // Only when the device was gone from the start.
        FUZZ_CHECK(device.refusedCommandOpens() > 0,
                   QStringLiteral("the options were never asked for"));
        return;
    }
    const uchar readCode = family560 ? 0x81 : 0x83;
    const uchar writeCode = family560 ? 0x01 : 0x03;
    FUZZ_CHECK(uchar(blocks.first().at(1)) == readCode,
               QStringLiteral("first command %1").arg(uchar(blocks.first().at(1)), 2, 16));
    // The read went through when the block was sent and an answer came.
    const QList<QByteArray> answers = device.answers();
    if (answers.isEmpty()) {
        FUZZ_CHECK(blocks.size() == 1, QStringLiteral("options written without reading them"));
        return;
    }
    // Bytes of the answer the device did not send read as zeros.
    const QByteArray asRead =
        answers.first().mid(2, family560 ? 2 : 4).leftJustified(family560 ? 2 : 4, '\0', true);
    QByteArray options = asRead;
    if (family560)
        options[0] = char(options.at(0) | 0x08);
    else
        options[3] = char(options.at(3) | 0x40);
    if (blocks.size() == 1) {
        // Only when the device went away before the options could be
        // written, or when it already had the bit set: the bytes it holds
        // are not sent again.
        FUZZ_CHECK(device.refusedCommandOpens() > 0 || options == asRead,
                   QStringLiteral("options read but not written back"));
        return;
    }
    FUZZ_CHECK(blocks.size() == 2 && uchar(blocks.at(1).at(1)) == writeCode,
               QStringLiteral("%1 command reports after reading the options").arg(blocks.size()));
    FUZZ_CHECK(blocks.at(1).mid(2, options.size()) == options,
               QStringLiteral("options %1 written back as %2")
                   .arg(QString::fromLatin1(answers.first().toHex(' ')),
                        QString::fromLatin1(blocks.at(1).toHex(' '))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    ByteReader in(data, size);
    const bool family560 = in.byte() & 1;
    DeviceEntry entry = sampleMouseEntry();

    FuzzBackend device(in, entry);
    VirtualClock clock;
    {
        Hid_Thread hid;
        attachFuzzDevice(hid, device, &clock, entry, DeviceModel{family560 ? "560" : "553"});
        hid.setCurrentIndex(0);
        hid.clearHidBusy();

        // The listener's signals come from its pool thread.
        QMutex mutex;
        QList<int> stages;
        int removals = 0;
        QObject::connect(
            &hid, &Hid_Thread::dpiStageReported, &hid,
            [&](int stage) {
                QMutexLocker lock(&mutex);
                stages << stage;
            },
            Qt::DirectConnection);
        QObject::connect(
            &hid, &Hid_Thread::deviceRemoved, &hid,
            [&] {
                QMutexLocker lock(&mutex);
                ++removals;
            },
            Qt::DirectConnection);

        hid.startReportListener(0);
        hid.listenerFuture().waitForFinished();
        checkOptions(device, family560);
        // The event path is cleared on this thread, queued by the listener.
        QCoreApplication::processEvents();

        QMutexLocker lock(&mutex);
        QList<int> expected;
        for (const QByteArray &r : device.eventReads()) {
            if (r.size() == 4 && r.at(0) == 0x06 && r.at(1) == 0x07)
                expected << uchar(r.at(3));
        }
        FUZZ_CHECK(stages == expected, QStringLiteral("%1 stages reported for %2 DPI reports")
                                           .arg(stages.size())
                                           .arg(expected.size()));
        // The listener ends only when the device is gone.
        FUZZ_CHECK(removals == 1, QStringLiteral("removal reported %1 times").arg(removals));
        FUZZ_CHECK(hid.deviceTable().at(0).path2.isEmpty(),
                   QStringLiteral("the event path of a removed device stays"));
        FUZZ_CHECK(!hid.isListening(), QStringLiteral("still listening after the removal"));
    }
    return 0;
}
