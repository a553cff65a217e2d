// Macro files: the fuzz bytes are modules/macro/m.bin and the `.mc` file the
// user picks to import.
//
// Runs what the macro editor does: loads macro m, saves its actions back,
// imports the file as a new macro and loads that, and removes macro m.
//
// Holds: no crash; loading writes nothing and gives at most kMaxMacroActions
// actions and the repeat count (nothing for an empty file, which is no
// macro); what is saved loads back the same; a refused
// import leaves every file as it was, an accepted one makes a private exact
// copy of the file and touches nothing else; nothing is ever written outside
// modules/.

#include "storefuzz.h"

#include "store/filereplace.h"

#include <QFile>

namespace {
const QString kMacro = QStringLiteral("macro/m.bin");
const QString kImported = QStringLiteral("macro/imported.bin");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    const QByteArray bytes = inputBytes(data, size);
    folder.putModule(kMacro, bytes);
    folder.put(QStringLiteral("import/in.mc"), bytes);
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        const QStringList loaded = store->loadMacroIni(QStringLiteral("m"));
        // An empty file is no macro, and one far larger than a macro is not
        // read: both load as nothing and take no save.
        const bool present = !bytes.isEmpty();
        const bool readable = present && bytes.size() <= kMaxSettingsFileBytes;
        FUZZ_CHECK(readable
                       ? !loaded.isEmpty() && loaded.size() <= SettingsStore::kMaxMacroActions + 1
                       : loaded.isEmpty(),
                   QStringLiteral("%1 texts loaded").arg(loaded.size()));
        Snapshot now = folder.snapshot();
        FUZZ_CHECK(now == start, QStringLiteral("loading a macro wrote ") +
                                     snapshotDifferences(start, now).join(", "));

        // What is saved loads back the same.
        if (readable) {
            const QStringList actions = loaded.mid(0, loaded.size() - 1);
            const QString repeat = loaded.last();
            const bool saved =
                store->saveMacroIni(QStringLiteral("m"), actions, QVariant(repeat)).toBool();
            FUZZ_CHECK(saved, QStringLiteral("%1 loaded actions not saved").arg(actions.size()));
            const QStringList again = store->loadMacroIni(QStringLiteral("m"));
            FUZZ_CHECK(again == loaded, QStringLiteral("saved %1 texts, loaded %2 back, first "
                                                       "difference at %3")
                                            .arg(loaded.size())
                                            .arg(again.size())
                                            .arg([&] {
                                                int i = 0;
                                                while (i < qMin(loaded.size(), again.size()) &&
                                                       loaded.at(i) == again.at(i))
                                                    ++i;
                                                return i;
                                            }()));
        } else if (!present) {
            FUZZ_CHECK(!store->saveMacroIni(QStringLiteral("m"), {}, 1).toBool() &&
                           folder.snapshot() == start,
                       QStringLiteral("a macro that is not there was saved"));
        }
        const Snapshot afterSave = folder.snapshot();
        checkWritesOnly(start, afterSave, {kMacro}, QStringLiteral("saving the macro"));

        // The import as a new macro.
        const bool imported = store->loadMacroFile(QStringLiteral("imported"),
                                                   folder.importFile(QStringLiteral("in.mc")));
        now = folder.snapshot();
        if (imported) {
            checkWritesOnly(afterSave, now, {kImported}, QStringLiteral("import"));
            FUZZ_CHECK(snapshotContent(now, QStringLiteral("program/modules/") + kImported) ==
                           bytes,
                       QStringLiteral("the imported macro differs from the file"));
            FUZZ_CHECK(isPrivate(folder.modules(kImported)),
                       QStringLiteral("the imported macro is readable by others"));
            const QStringList importedTexts = store->loadMacroIni(QStringLiteral("imported"));
            FUZZ_CHECK(!importedTexts.isEmpty() &&
                           importedTexts.size() <= SettingsStore::kMaxMacroActions + 1,
                       QStringLiteral("%1 texts loaded from the import").arg(importedTexts.size()));
            FUZZ_CHECK(folder.snapshot() == now, QStringLiteral("loading the import wrote"));
        } else {
            FUZZ_CHECK(now == afterSave, QStringLiteral("a refused import changed ") +
                                             snapshotDifferences(afterSave, now).join(", "));
        }

        const Snapshot beforeDelete = folder.snapshot();
        FUZZ_CHECK(store->deleteMacroIni(QStringLiteral("m")).toBool(),
                   QStringLiteral("macro m not removed"));
        const Snapshot afterDelete = folder.snapshot();
        checkWritesOnly(beforeDelete, afterDelete, {kMacro}, QStringLiteral("removal"));
        FUZZ_CHECK(!QFile::exists(folder.modules(kMacro)), QStringLiteral("macro m stays"));
    }
    folder.checkNothingWrittenOutside(folder.snapshot(), start);
    folder.restore();
    return 0;
}
