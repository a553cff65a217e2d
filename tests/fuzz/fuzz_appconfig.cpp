// The application configuration: the fuzz bytes are
// modules/setting/apConfig.bin when the store starts.
//
// Starts the store (which repairs a damaged configuration from the factory
// copy), reads the installation settings the program reads, changes the
// language as the system-settings screen does, and resets the configuration.
//
// Holds: no crash; at start the file is either left as it was or replaced by
// an exact copy of the factory file, and nothing else changes; a second
// repair changes nothing; a changed setting reads back, also from the file,
// and leaves the other settings as they were; a reset gives an exact copy of
// the factory file; nothing is written outside modules/.

#include "storefuzz.h"

#include <QSettings>

namespace {
const QString kConfig = QStringLiteral("setting/apConfig.bin");
const QString kFactory = QStringLiteral("setting/apConfigD.bin");
const QString kLanguage = QStringLiteral("common/language");

const QStringList &shippedKeys()
{
    static const QStringList keys =
        QSettings(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/apConfigD.bin"),
                  QSettings::IniFormat)
            .allKeys();
    return keys;
}

QString modulesEntry(const QString &relative)
{
    return QStringLiteral("program/modules/") + relative;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    const QByteArray bytes = inputBytes(data, size);
    folder.putModule(kConfig, bytes);
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        const Snapshot started = folder.snapshot();
        checkWritesOnly(start, started, {kConfig}, QStringLiteral("start"));
        const QByteArray config = snapshotContent(started, modulesEntry(kConfig));
        FUZZ_CHECK(config == bytes || config == snapshotContent(started, modulesEntry(kFactory)),
                   QStringLiteral("the configuration is neither as it was nor the factory copy"));
        FUZZ_CHECK(SettingsStore::repairAppConfig(folder.root()),
                   QStringLiteral("the configuration is still unusable after the repair"));
        FUZZ_CHECK(folder.snapshot() == started, QStringLiteral("a second repair changed files"));

        QMap<QString, QVariant> values;
        for (const QString &key : shippedKeys())
            values.insert(key, store->getGlobalData(key));
        store->icType();
        store->isFamily560();

        store->setGlobalData(kLanguage, QStringLiteral("English"));
        FUZZ_CHECK(store->getGlobalData(kLanguage).toString() == QLatin1String("English"),
                   QStringLiteral("the language reads back as %1")
                       .arg(store->getGlobalData(kLanguage).toString()));
        FUZZ_CHECK(valueOnDisk(folder.modules(kConfig), kLanguage).toString() ==
                       QLatin1String("English"),
                   QStringLiteral("the language is not in the file"));
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key() != kLanguage)
                FUZZ_CHECK(store->getGlobalData(it.key()) == it.value(),
                           QStringLiteral("%1 changed with the language").arg(it.key()));
        }
        checkWritesOnly(start, folder.snapshot(), {kConfig}, QStringLiteral("a setting"));

        store->resetApConfig();
        const Snapshot reset = folder.snapshot();
        FUZZ_CHECK(snapshotContent(reset, modulesEntry(kConfig)) ==
                       snapshotContent(reset, modulesEntry(kFactory)),
                   QStringLiteral("the reset configuration differs from the factory file"));
        checkWritesOnly(start, reset, {kConfig}, QStringLiteral("reset"));
    }
    folder.checkNothingWrittenOutside(folder.snapshot(), start);
    folder.restore();
    return 0;
}
