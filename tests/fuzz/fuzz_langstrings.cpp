// Language files: the fuzz bytes are modules/i18n/English.ini.
//
// Reads every group of texts the interface asks for (those of the shipped
// file) and every group the file has.
//
// Holds: no crash; a group gives at most kMaxLangStrings texts, and exactly
// its total when that is a count within the bound; there are always eight
// DPI-switch texts; nothing is written.

#include "storefuzz.h"

#include "store/inivalue.h"

#include <QSettings>

namespace {
const QString kLanguageFile = QStringLiteral("i18n/English.ini");

const QStringList &shippedGroups()
{
    static const QStringList groups =
        QSettings(QStringLiteral(Q718_SOURCE_DIR "/modules/i18n/English.ini"), QSettings::IniFormat)
            .childGroups();
    return groups;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    FuzzSandbox &folder = FuzzSandbox::instance();
    folder.putModule(kLanguageFile, inputBytes(data, size));
    const Snapshot start = folder.snapshot();
    {
        auto store = storeOn(folder);
        QSettings direct(folder.modules(kLanguageFile), QSettings::IniFormat);
        QStringList groups = shippedGroups();
        groups += direct.childGroups().mid(0, 16);
        for (const QString &group : std::as_const(groups)) {
            const QStringList texts = store->getLangStrings(group, QStringLiteral("English"));
            FUZZ_CHECK(texts.size() <= SettingsStore::kMaxLangStrings,
                       QStringLiteral("%1 texts in group %2").arg(texts.size()).arg(group));
            const std::optional<qint64> total =
                toInteger(direct.value(group + QStringLiteral("/total")));
            if (total && *total >= 0 && *total <= SettingsStore::kMaxLangStrings)
                FUZZ_CHECK(texts.size() == *total, QStringLiteral("%1 texts in group %2 of %3")
                                                       .arg(texts.size())
                                                       .arg(group)
                                                       .arg(*total));
            FUZZ_CHECK(store->dpiSwitchTexts().size() == 8,
                       QStringLiteral("%1 DPI-switch texts").arg(store->dpiSwitchTexts().size()));
        }
    }
    const Snapshot now = folder.snapshot();
    FUZZ_CHECK(now == start,
               QStringLiteral("reading texts wrote ") + snapshotDifferences(start, now).join(", "));
    folder.restore();
    return 0;
}
