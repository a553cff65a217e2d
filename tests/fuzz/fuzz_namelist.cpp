// The name lists: the fuzz bytes are modules/setting/name.bin.
//
// Runs what the interface does with the lists: reads the four of them, uses
// the first macro names as the macro editor does (load, create, remove the
// macro of that name), and stores the macro list with one name more.
//
// Holds: no crash; reading writes nothing; a name taken from the file leads
// to no file but modules/macro/<name>.bin, and removing the macro made
// leaves the folder as it was; a stored list reads back as stored (with the
// marker a one-name list gets) and leaves the other lists as they were;
// nothing is ever written outside modules/.

#include "storefuzz.h"

#include "store/inivalue.h"

#include <QFile>

namespace {
const QString kNames = QStringLiteral("setting/name.bin");
constexpr int kListTypes = 4;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    folder.putModule(kNames, inputBytes(data, size));
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        QVariantList lists[kListTypes];
        for (int t = 0; t < kListTypes; ++t)
            lists[t] = store->getNameList(t);
        Snapshot now = folder.snapshot();
        FUZZ_CHECK(now == start, QStringLiteral("reading the name lists wrote ") +
                                     snapshotDifferences(start, now).join(", "));

        for (const QVariant &item : lists[0].mid(0, 4)) {
            const QString name = item.toString();
            store->loadMacroIni(name);
            const bool made = store->createMacroIni(name, 1).toBool();
            const QString file = QStringLiteral("macro/") + name + QStringLiteral(".bin");
            checkWritesOnly(start, folder.snapshot(), {file},
                            QStringLiteral("creating macro ") + name);
            FUZZ_CHECK(!made || QFile::exists(folder.modules(file)),
                       QStringLiteral("macro %1 reported made, without a file").arg(name));
            if (made) {
                FUZZ_CHECK(store->deleteMacroIni(name).toBool(),
                           QStringLiteral("macro %1 made but not removed").arg(name));
                now = folder.snapshot();
                FUZZ_CHECK(now == start,
                           QStringLiteral("making and removing macro %1 left ").arg(name) +
                               snapshotDifferences(start, now).join(", "));
            }
        }

        QStringList names;
        for (const QVariant &item : std::as_const(lists[0]))
            names << item.toString();
        names << QStringLiteral("added");
        store->updateNameList(0, names);
        checkWritesOnly(start, folder.snapshot(), {kNames}, QStringLiteral("storing a list"));
        QVariantList expected;
        for (const QString &n : std::as_const(names))
            expected << n;
        if (names.size() == 1)
            expected << SettingsStore::kNameListSentinel;
        const QVariantList back = store->getNameList(0);
        FUZZ_CHECK(
            back == expected,
            QStringLiteral("stored %1 names, read back %2").arg(expected.size()).arg(back.size()));
        FUZZ_CHECK(toTextList(valueOnDisk(folder.modules(kNames),
                                          QStringLiteral("macro/macroName"))) == expected,
                   QStringLiteral("the stored list is not in the file"));
        for (int t = 1; t < kListTypes; ++t)
            FUZZ_CHECK(store->getNameList(t) == lists[t],
                       QStringLiteral("storing the macro names changed list %1").arg(t));
    }
    folder.checkNothingWrittenOutside(folder.snapshot(), start);
    folder.restore();
    return 0;
}
