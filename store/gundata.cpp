// Gun presets in modules/gun/gunData.bin, and the per-profile gun accessors.
// The gun file ships with the program and is never created here.
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

namespace {

const QString kGunGroup = QStringLiteral("gunData/");
// Fields of a preset record: name, key, period, x, y, times.
constexpr int kPresetFields = 6;

// Whether key names one preset of the [gunData] group. An empty key
// addresses the whole group and one with a slash a group below it:
// removing under such a key would wipe other presets, and a record stored
// under it would never be listed.
bool isPresetKey(const QString &key, const char *what)
{
    if (!key.isEmpty() && !key.contains(QLatin1Char('/')))
        return true;
    qDebug().noquote() << "Gun preset" << what << "refused: the key" << key.left(80).toUtf8()
                       << "does not name one preset";
    return false;
}

} // namespace

void SettingsStore::saveGunData(const QVariant &index, const QVariantList &src6)
{
    if (!QFile::exists(gunDataPath()))
        return;
    if (src6.size() < kPresetFields) {
        qDebug() << "Gun preset" << index << "refused: it needs" << kPresetFields << "values, got"
                 << src6.size();
        return;
    }
    if (!isPresetKey(index.toString(), "store"))
        return;
    QSettings file(gunDataPath(), QSettings::IniFormat);
    storeValue(file, kGunGroup + index.toString(), src6.mid(0, kPresetFields));
}

void SettingsStore::modifyGunData(const QVariant &modifyType, const QVariantList &src6)
{
    if (!QFile::exists(gunDataPath()))
        return;
    // A type that is not a whole number (or one beyond int) is no type at
    // all; it must not wrap round to 0, the removal.
    const std::optional<qint64> type = toInteger(modifyType);
    if (type == 0) {
        if (src6.isEmpty()) {
            qDebug() << "Gun preset removal refused: no name given";
            return;
        }
        if (!isPresetKey(src6.at(0).toString(), "removal"))
            return;
        QSettings file(gunDataPath(), QSettings::IniFormat);
        if (!mayWriteTo(file.fileName()))
            return;
        file.remove(kGunGroup + src6.at(0).toString());
        commit(file);
    } else if (type == 1) {
        if (src6.size() < kPresetFields + 1) {
            qDebug() << "Gun preset re-keying refused: it needs" << kPresetFields + 1
                     << "values, got" << src6.size();
            return;
        }
        if (!isPresetKey(src6.at(0).toString(), "re-keying") ||
            !isPresetKey(src6.at(kPresetFields).toString(), "re-keying"))
            return;
        QSettings file(gunDataPath(), QSettings::IniFormat);
        if (!mayWriteTo(file.fileName()))
            return;
        const QString oldKey = kGunGroup + src6.at(kPresetFields).toString();
        const QString newKey = kGunGroup + src6.at(0).toString();
        const QVariant record = toStorable(src6.mid(1, kPresetFields - 1));
        // The old record goes only when the new one may be stored.
        if (newKey.size() + record.toStringList().join(QStringLiteral(", ")).size() >
            kMaxValueBytes) {
            reportWriteFailure(QStringLiteral("Gun preset %1 refused: far larger than a preset")
                                   .arg(src6.at(0).toString().left(80)));
            return;
        }
        file.remove(oldKey);
        file.setValue(newKey, record);
        commit(file);
    } else {
        qDebug() << "Gun preset change of type" << modifyType.toString().left(40)
                 << "refused: 0 removes, 1 re-keys";
    }
}

QVariantList SettingsStore::getGunData(const QVariant &name) const
{
    if (!isReadableWithinBound(gunDataPath(), kMaxSettingsFileBytes))
        return {};
    QSettings file(gunDataPath(), QSettings::IniFormat);
    return toTextList(file.value(kGunGroup + name.toString(), 0));
}

QStringList SettingsStore::getGunDataKey() const
{
    if (!isReadableWithinBound(gunDataPath(), kMaxSettingsFileBytes))
        return {};
    QSettings file(gunDataPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("gunData"));
    return file.childKeys();
}

QVariant SettingsStore::xySensitivity(const QVariant &index) const
{
    const QVariant v = current().value(QStringLiteral("XYSensitive/") + index.toString());
    return v.isValid() ? asReadBack(v) : QVariant(4);
}

void SettingsStore::setXySensitivity(const QVariant &index, const QVariant &xyData)
{
    storeValue(current(), QStringLiteral("XYSensitive/") + index.toString(), xyData);
}

QVariant SettingsStore::selectedGun(const QVariant &index) const
{
    const QVariant v = current().value(QStringLiteral("selectGun/") + index.toString());
    return v.isValid() ? asReadBack(v) : QVariant(QString());
}

void SettingsStore::setSelectGun(const QVariant &index, const QVariant &xyData)
{
    storeValue(current(), QStringLiteral("selectGun/") + index.toString(), xyData);
}
