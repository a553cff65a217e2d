// The device table of the application configuration, as detection reads it:
// the fuzz bytes are modules/setting/apConfig.bin. The table is read, the
// attached interfaces are looked up for every entry, and the link is checked
// and a profile image read against a virtual mouse that takes the identity of
// the first entry (as --demo does).
//
// Holds: no crash; never more than kMaxDeviceCount entries, and exactly
// common/deviceCount of them when it is a count within that bound; every
// entry starts without paths; an entry whose report length is unusable never
// reaches the device; a usable first entry with distinct command and event
// usages is found by the link check and reads the mouse's image as it is;
// nothing is written.

#include "fuzzsupport.h"

#include "device/clock.h"
#include "device/devicetable.h"
#include "device/hidthread.h"
#include "device/virtualmouse.h"
#include "store/inivalue.h"

#include <QSettings>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    const QString path = folder.modules(QStringLiteral("setting/apConfig.bin"));
    folder.putModule(QStringLiteral("setting/apConfig.bin"),
                     QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const Snapshot before = folder.snapshot();
    {
        QSettings config(path, QSettings::IniFormat);
        const QList<DeviceEntry> table = readDeviceTable(config);
        FUZZ_CHECK(table.size() <= kMaxDeviceCount,
                   QStringLiteral("%1 entries read").arg(table.size()));
        const std::optional<qint64> count =
            toInteger(config.value(QStringLiteral("common/deviceCount")));
        if (count && *count >= 0 && *count <= kMaxDeviceCount)
            FUZZ_CHECK(
                table.size() == *count,
                QStringLiteral("%1 entries for a count of %2").arg(table.size()).arg(*count));
        for (const DeviceEntry &e : table)
            FUZZ_CHECK(e.path.isEmpty() && e.path2.isEmpty(),
                       QStringLiteral("an entry read with a path"));

        if (!table.isEmpty()) {
            VirtualClock clock;
            VirtualMouse mouse(table.first(), &clock);
            mouse.setFamily(VirtualMouse::Family::F560);
            Hid_Thread hid;
            hid.setBackend(&mouse);
            hid.setClock(&clock);
            hid.setModel(DeviceModel{"560"});
            hid.loadDeviceTable(config);
            FUZZ_CHECK(hid.deviceTable().size() == table.size(),
                       QStringLiteral("the table changed size on a second read"));

            const int found = hid.findAnsweringDevice();
            const DeviceEntry &first = hid.deviceTable().first();
            const bool distinctUsages =
                first.usagePage != first.usagePage2 || first.usage != first.usage2;
            if (hasUsableReportLength(first) && distinctUsages)
                FUZZ_CHECK(found == 0, QStringLiteral("the first entry (report length %1) is not "
                                                      "found, the check gave %2")
                                           .arg(first.reportLength)
                                           .arg(found));
            FUZZ_CHECK(
                found < 0 || hasUsableReportLength(hid.deviceTable().at(found)),
                QStringLiteral("entry %1 with an unusable report length answered").arg(found));

            // A profile image read through each of the first entries that
            // found the mouse.
            for (int i = 0; i < qMin(4, int(hid.deviceTable().size())); ++i) {
                const DeviceEntry &e = hid.deviceTable().at(i);
                if (e.path.isEmpty())
                    continue;
                const int tracedBefore = mouse.trace().lines().size();
                hid.setCurrentIndex(i);
                hid.clearHidBusy();
                QByteArray image(128, char(0xa5));
                hid.hid560_8CH_readProfile(reinterpret_cast<uchar *>(image.data()), 1);
                FUZZ_CHECK(hid.isLinkFree(), QStringLiteral("link busy after a read"));
                FUZZ_CHECK(mouse.openHandles() == 0, QStringLiteral("a handle left open"));
                if (!hasUsableReportLength(e)) {
                    FUZZ_CHECK(mouse.trace().lines().size() == tracedBefore &&
                                   image == QByteArray(128, char(0xa5)),
                               QStringLiteral("entry %1 with report length %2 reached the device")
                                   .arg(i)
                                   .arg(e.reportLength));
                } else if (i == 0 && distinctUsages) {
                    FUZZ_CHECK(image == mouse.profileImage(1),
                               QStringLiteral("image read as %1")
                                   .arg(QString::fromLatin1(image.toHex(' '))));
                }
            }
        }
    }
    const Snapshot after = folder.snapshot();
    FUZZ_CHECK(after == before, QStringLiteral("reading the table wrote ") +
                                    snapshotDifferences(before, after).join(QStringLiteral(", ")));
    folder.restore();
    return 0;
}
