// The device's answers as the transport sees them: the link check, the
// reads a connection makes (current profile, DPI stage, keyboard options,
// and on family 560 the five profile images) and a profile write, against a
// device that answers with the fuzz bytes.
//
// Input: a set-up byte (bit 0 scrambled traffic, bit 1 family 560, bit 2 gun
// model), a byte giving the report length (1..64), then what the device
// answers (see FuzzBackend).
//
// Holds: no crash; the link is free after every command; a profile image
// read that failed leaves the caller's image exactly as it was, one that
// succeeded holds the bytes the device sent; a profile write sends the image
// whole, in reports of the entry's length; every handle opened is closed.

#include "fuzzbackend.h"

#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"

#include <QObject>

namespace {

constexpr int kImageSize = 128;
constexpr int kImageCount = 5;

// The image the device sent: each read-stage report carries the next bytes
// of it from its start, at most one report length of them.
QByteArray imageFromReports(const QList<QByteArray> &reports, int reportLength)
{
    QByteArray image;
    for (const QByteArray &r : reports)
        image += r.left(qMin(reportLength, kImageSize - int(image.size())));
    return image;
}

// failed is set by the command-failure signal. Returns the images that
// were read, empty where the read failed.
QList<QByteArray> readProfileImages(Hid_Thread &hid, FuzzBackend &device, bool &failed,
                                    int reportLength)
{
    QList<QByteArray> read;
    for (int p = 0; p < kImageCount; ++p) {
        QByteArray image(kImageSize, char(0xc0 + p));
        const QByteArray before = image;
        device.clearRecords();
        failed = false;
        hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(image.data()), uchar(p));
        FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after reading image %1").arg(p));
        if (failed) {
            FUZZ_CHECK(image == before, QStringLiteral("a failed read changed image %1 to %2")
                                            .arg(p)
                                            .arg(QString::fromLatin1(image.toHex(' '))));
        } else {
            const QByteArray sent = imageFromReports(device.commandReads(), reportLength);
            FUZZ_CHECK(image == sent, QStringLiteral("image %1 read as %2, the device sent %3")
                                          .arg(p)
                                          .arg(QString::fromLatin1(image.toHex(' ')),
                                               QString::fromLatin1(sent.toHex(' '))));
        }
        read << (failed ? QByteArray() : image);
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    ByteReader in(data, size);
    const uint8_t setup = in.byte();
    DeviceEntry entry = sampleMouseEntry();
    entry.reportLength = 1 + in.byte() % 64;
    entry.isEncode = setup & 1;
    entry.sCode = QStringLiteral("Q7x18K");
    const bool family560 = setup & 2;

    FuzzBackend device(in, entry);
    VirtualClock clock;
    {
        Hid_Thread hid;
        attachFuzzDevice(hid, device, &clock, entry,
                         DeviceModel{family560 ? "560" : "553", bool(setup & 4)});

        bool failed = false;
        QObject::connect(&hid, &Hid_Thread::commandFailed, [&] { failed = true; });

        const int found = hid.findAnsweringDevice();
        FUZZ_CHECK(found == -1 || found == 0, QStringLiteral("link check found %1").arg(found));
        FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after the link check"));

        // Whatever the check said, go on as a connection does.
        hid.setCurrentIndex(0);
        hid.clearHidBusy();
        if (family560) {
            uchar profile = 0, request = 0, stage = 0, option1 = 0, option2 = 0;
            hid.hid560_82H_GetCurrentProfile(profile);
            hid.hid560_84H_GetCurrentDPI(request, stage);
            hid.hid560_81H_GetKeyboardoption(option1, option2);
            FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after the 560 reads"));
            const QList<QByteArray> images =
                readProfileImages(hid, device, failed, entry.reportLength);

            // The write of an image goes out whole, zero-filled to whole reports.
            QByteArray image(kImageSize, '\0');
            for (int i = 0; i < kImageSize; ++i)
                image[i] = char(i * 7 + 1);
            device.clearRecords();
            failed = false;
            hid.hid560_0CH_setProfile(reinterpret_cast<uchar *>(image.data()), 1);
            FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after the image write"));
            QByteArray written;
            for (const QByteArray &r : device.written())
                written += r;
            if (hid.lastCommandSkipped()) {
                // Only the bytes the device answered for that image are
                // not sent again.
                FUZZ_CHECK(written.isEmpty() && images.at(1) == image,
                           QStringLiteral("image write skipped, the device held %1")
                               .arg(QString::fromLatin1(images.at(1).toHex(' '))));
            } else if (!failed) {
                const int reports = (kImageSize + entry.reportLength - 1) / entry.reportLength;
                FUZZ_CHECK(written.size() == reports * entry.reportLength &&
                               written.left(kImageSize) == image &&
                               written.mid(kImageSize).count('\0') == written.size() - kImageSize,
                           QStringLiteral("image written as %1")
                               .arg(QString::fromLatin1(written.toHex(' '))));
            } else {
                FUZZ_CHECK(image.startsWith(written.left(kImageSize)),
                           QStringLiteral("a failed image write sent %1")
                               .arg(QString::fromLatin1(written.toHex(' '))));
            }
        } else {
            uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0, stage = 0;
            hid.hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
            hid.hid553_8BH_GetCurrentDPI(stage);
            FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after the 553 reads"));
        }
    }
    return 0;
}
