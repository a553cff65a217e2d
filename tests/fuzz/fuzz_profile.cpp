// Profiles: the fuzz bytes are profile 0 (modules/setting/p1.bin) and the
// `.pf` file the user picks to import into profile 1.
//
// Runs what the interface does with a profile: reads every key the shipped
// profile has (and the keys the file has), follows the macro names its
// buttons are bound to (creates such a macro, renames it, removes the
// bindings), imports the file, copies profile 0 and resets it.
//
// Holds: no crash; at start profile 0 is kept when it is a profile and
// restored from the factory profile (and said) when it is not; reading
// writes nothing; a macro name taken from the file
// leads to no file but modules/macro/<name>.bin; a refused import leaves
// every file as it was, an accepted one makes p2.bin an exact private copy of
// the file and touches nothing else; a copy and a reset give exact copies;
// nothing is ever written outside modules/.

#include "storefuzz.h"

#include "store/inivalue.h"

#include <QFile>
#include <QSettings>

namespace {

const QString kProfile0 = QStringLiteral("setting/p1.bin");
const QString kProfile1 = QStringLiteral("setting/p2.bin");
const QString kProfile2 = QStringLiteral("setting/p3.bin");

// The keys of the shipped factory profile: what the interface reads.
const QStringList &shippedKeys()
{
    static const QStringList keys = [] {
        QSettings factory(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/pD.bin"),
                          QSettings::IniFormat);
        QStringList all = factory.allKeys();
        for (int n = 0; n < SettingsStore::kKeyCount; ++n)
            all << QStringLiteral("mouseMacroKey/%1").arg(n);
        return all;
    }();
    return keys;
}

QStringList interfaceProfiles()
{
    QStringList out;
    for (int p = 1; p <= SettingsStore::kInterfaceProfileCount; ++p)
        out << QStringLiteral("setting/p%1.bin").arg(p);
    return out;
}

void readEverything(SettingsStore &store, const QString &file)
{
    QStringList keys = shippedKeys();
    QSettings direct(file, QSettings::IniFormat);
    keys += direct.allKeys().mid(0, 64);
    for (const QString &key : std::as_const(keys)) {
        const QVariant value = store.getData(key, false);
        const QVariantList list = store.getDataList(key, false);
        // A list comes back as a list, anything else as no list at all.
        FUZZ_CHECK(list.isEmpty() || value.metaType().id() == QMetaType::QStringList,
                   QStringLiteral("%1 read as a list and as %2").arg(key, value.typeName()));
    }
    for (int i = 0; i < 4; ++i) {
        store.xySensitivity(i);
        store.selectedGun(i);
    }
}

// The macro names the buttons of profile 0 are bound to.
QStringList boundMacroNames(const QString &file)
{
    QSettings direct(file, QSettings::IniFormat);
    direct.beginGroup(QStringLiteral("mouseMacroKey"));
    QStringList names;
    for (const QString &k : direct.childKeys().mid(0, 4))
        names << direct.value(k).toString();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    const QByteArray bytes = inputBytes(data, size);
    folder.putModule(kProfile0, bytes);
    folder.put(QStringLiteral("import/in.pf"), bytes);
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        // At start profile 0 is left as it was, or, when it is no profile,
        // restored from the factory profile, and said.
        const Snapshot started = folder.snapshot();
        checkWritesOnly(start, started, {kProfile0}, QStringLiteral("the start"));
        const bool restored = !(started == start);
        FUZZ_CHECK(
            !restored ||
                snapshotContent(started, QStringLiteral("program/modules/") + kProfile0) ==
                    snapshotContent(started, QStringLiteral("program/modules/setting/pD.bin")),
            QStringLiteral("profile 0 was changed at start, but not into the factory one"));
        FUZZ_CHECK(restored == !store->repairs().isEmpty(),
                   QStringLiteral("profile 0 was restored without a word, or said restored"));
        FUZZ_CHECK(restored ==
                       !SettingsStore::isProfileFile(folder.importFile(QStringLiteral("in.pf"))),
                   QStringLiteral("profile 0 restored or kept against the profile check"));
        readEverything(*store, folder.modules(kProfile0));
        Snapshot before = folder.snapshot();
        FUZZ_CHECK(before == started, QStringLiteral("reading profile 0 wrote ") +
                                          snapshotDifferences(started, before).join(", "));

        // Macro names from the file reach file names only through the store's
        // checks.
        for (const QString &name : boundMacroNames(folder.modules(kProfile0))) {
            store->loadMacroIni(name);
            const bool made = store->createMacroIni(name, 1).toBool();
            const QString file = QStringLiteral("macro/") + name + QStringLiteral(".bin");
            Snapshot after = folder.snapshot();
            checkWritesOnly(before, after, {file}, QStringLiteral("creating macro ") + name);
            FUZZ_CHECK(!made || QFile::exists(folder.modules(file)),
                       QStringLiteral("macro %1 reported made, without a file").arg(name));
            if (!made)
                continue;
            const QString renamed = QStringLiteral("renamed");
            store->modifyMacroNameUpdateProfile(name, renamed);
            store->deleteMacroUpdateProfile(renamed);
            store->deleteMacroIni(renamed);
            QStringList mayChange = interfaceProfiles();
            mayChange << file << QStringLiteral("macro/renamed.bin");
            const Snapshot done = folder.snapshot();
            checkWritesOnly(before, done, mayChange, QStringLiteral("renaming macro ") + name);
            FUZZ_CHECK(
                !QFile::exists(folder.modules(file)) &&
                    !QFile::exists(folder.modules(QStringLiteral("macro/renamed.bin"))),
                QStringLiteral("macro %1 still there after renaming and removing it").arg(name));
            before = done;
        }

        // The import into profile 1.
        const bool imported = store->loadProfile(1, folder.importFile(QStringLiteral("in.pf")));
        const Snapshot afterImport = folder.snapshot();
        if (imported) {
            checkWritesOnly(before, afterImport, {kProfile1}, QStringLiteral("import"));
            FUZZ_CHECK(snapshotContent(afterImport,
                                       QStringLiteral("program/modules/") + kProfile1) == bytes,
                       QStringLiteral("the imported profile differs from the file"));
            FUZZ_CHECK(isPrivate(folder.modules(kProfile1)),
                       QStringLiteral("the imported profile is readable by others"));
            store->setCurrentProfile(1);
            readEverything(*store, folder.modules(kProfile1));
        } else {
            FUZZ_CHECK(afterImport == before,
                       QStringLiteral("a refused import changed ") +
                           snapshotDifferences(before, afterImport).join(", "));
        }

        // Copy and reset.
        store->copyProfile(2, 0);
        Snapshot now = folder.snapshot();
        FUZZ_CHECK(snapshotContent(now, QStringLiteral("program/modules/") + kProfile2) ==
                       snapshotContent(now, QStringLiteral("program/modules/") + kProfile0),
                   QStringLiteral("the copy of profile 0 differs from it"));
        checkWritesOnly(afterImport, now, {kProfile2}, QStringLiteral("copy"));
        store->resetProfile(0);
        const Snapshot reset = folder.snapshot();
        FUZZ_CHECK(snapshotContent(reset, QStringLiteral("program/modules/") + kProfile0) ==
                       snapshotContent(reset, QStringLiteral("program/modules/setting/pD.bin")),
                   QStringLiteral("the reset profile differs from the factory profile"));
        checkWritesOnly(now, reset, {kProfile0}, QStringLiteral("reset"));
    }
    folder.checkNothingWrittenOutside(folder.snapshot(), start);
    folder.restore();
    return 0;
}
