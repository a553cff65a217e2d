// The gun presets: the fuzz bytes are modules/gun/gunData.bin.
//
// Runs what the gun editor does: lists the presets and reads each, saves a
// new one, renames a preset and removes it.
//
// Holds: no crash; reading writes nothing; a saved preset reads back as
// saved, a renamed one under its new name only, a removed one not at all,
// and the presets not touched keep their records; only gunData.bin is
// written, and nothing outside modules/.

#include "storefuzz.h"

#include "store/inivalue.h"

namespace {
const QString kGunFile = QStringLiteral("gun/gunData.bin");
constexpr int kChecked = 16;

QVariantList record(const QStringList &fields)
{
    QVariantList out;
    for (const QString &f : fields)
        out << f;
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    folder.putModule(kGunFile, inputBytes(data, size));
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        const QStringList keys = store->getGunDataKey().mid(0, kChecked);
        QList<QVariantList> records;
        for (const QString &key : keys)
            records << store->getGunData(key);
        const Snapshot now = folder.snapshot();
        FUZZ_CHECK(now == start, QStringLiteral("reading the presets wrote ") +
                                     snapshotDifferences(start, now).join(", "));

        const QString added = QStringLiteral("fuzz-added");
        const QVariantList saved = record({"P", "L-Click", "9", "0", "5", "0"});
        store->saveGunData(added, saved);
        FUZZ_CHECK(store->getGunData(added) == saved &&
                       toTextList(valueOnDisk(folder.modules(kGunFile),
                                              QStringLiteral("gunData/") + added)) == saved,
                   QStringLiteral("a saved preset reads back otherwise"));

        const QString renamed = QStringLiteral("fuzz-renamed");
        const QString first = keys.value(0);
        if (!keys.isEmpty() && first != added && first != renamed) {
            // Renaming: the new name, the five values, the old name.
            const Snapshot beforeRenaming = folder.snapshot();
            store->modifyGunData(1, record({renamed, "K", "8", "1", "2", "3", first}));
            if (first.isEmpty()) {
                // A key that names no single preset (the file may hold an
                // empty one) is refused.
                FUZZ_CHECK(folder.snapshot() == beforeRenaming,
                           QStringLiteral("re-keying the empty key changed the file"));
            } else {
                FUZZ_CHECK(store->getGunData(renamed) == record({"K", "8", "1", "2", "3"}),
                           QStringLiteral("a renamed preset reads back otherwise"));
                FUZZ_CHECK(!store->getGunDataKey().contains(first),
                           QStringLiteral("preset %1 still there after renaming").arg(first));
                store->modifyGunData(0, record({renamed}));
                FUZZ_CHECK(!store->getGunDataKey().contains(renamed),
                           QStringLiteral("a removed preset is still there"));
            }
        }
        for (int i = 1; i < keys.size(); ++i) {
            if (keys.at(i) == added || keys.at(i) == renamed)
                continue;
            FUZZ_CHECK(store->getGunData(keys.at(i)) == records.at(i),
                       QStringLiteral("preset %1 changed").arg(keys.at(i)));
        }
        checkWritesOnly(start, folder.snapshot(), {kGunFile}, QStringLiteral("editing presets"));
    }
    folder.checkNothingWrittenOutside(folder.snapshot(), start);
    folder.restore();
    return 0;
}
