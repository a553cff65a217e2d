#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/programfiles.h"
#include "store/settingslock.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

const QString SettingsStore::kNameListSentinel = QStringLiteral("loadermorvek");

namespace {

std::unique_ptr<QSettings> openIni(const QString &path)
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Keys every entry of the device table has; an entry without one of them
// was cut off.
const char *const kDeviceEntryKeys[] = {"type",  "vid",        "pid",   "usagePage",
                                        "usage", "usagePage2", "usage2"};
// The most entries the device table is read with.
constexpr qint64 kMaxDeviceEntries = 256;

// A usable configuration holds keys in its common or mouse group, and every
// entry of the device table it declares is whole: a file cut off inside a
// group loses the groups after it and the keys after the cut.
bool isWholeConfig(const QString &path)
{
    return isAcceptableIni(path, kMaxSettingsFileBytes, [](const QSettings &ini) {
        const QStringList groups = ini.childGroups();
        if (!groups.contains(QStringLiteral("common")) && !groups.contains(QStringLiteral("mouse")))
            return false;
        const std::optional<qint64> count =
            toInteger(ini.value(QStringLiteral("common/deviceCount")));
        for (qint64 n = 0; count && n < qMin(*count, kMaxDeviceEntries); ++n) {
            for (const char *key : kDeviceEntryKeys) {
                if (!ini.contains(QString::number(n) + QLatin1Char('/') + QLatin1String(key)))
                    return false;
            }
        }
        return true;
    });
}

// A key names one setting: "<group>/<name>", neither part empty. An empty
// key stores nothing the reader finds, and a removal under a bare group
// name wipes the whole group (under an empty one, the whole file).
bool isSettingKey(QString key)
{
    // The toolkit reads a backslash as a slash.
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = key.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty())
            return false;
    }
    return true;
}

// What a value takes in the file, roughly: its text or the texts of its items.
qint64 storedSize(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QStringList) {
        qint64 n = 0;
        for (const QString &item : value.toStringList())
            n += item.size() + 2;
        return n;
    }
    return value.toString().size();
}

} // namespace

bool SettingsStore::repairAppConfig(const QString &rootDir, QString *message)
{
    const QString config = appConfigPath(QDir(rootDir).absolutePath());
    const QString factory =
        QDir(rootDir).absolutePath() + QStringLiteral("/modules/setting/apConfigD.bin");
    if (isWholeConfig(config))
        return true;
    const QString why = QFileInfo::exists(config) ? QStringLiteral("is damaged, cut off or empty")
                                                  : QStringLiteral("is missing");
    const auto say = [message](const QString &text) {
        qDebug().noquote() << text;
        if (message)
            *message = text;
    };
    if (!isWholeConfig(factory)) {
        say(QStringLiteral("Configuration %1 %2 and there is no usable factory copy to restore it "
                           "from; the program runs without its installation settings")
                .arg(config, why));
        return false;
    }
    bool restored = false;
    if (!hasLinkBelow(QDir(rootDir).absolutePath() + QStringLiteral("/modules"), config)) {
        const SettingsFileLock lock(config);
        restored = lock.isLocked() && replaceFileWithCopy(factory, config);
    }
    if (!restored) {
        say(QStringLiteral("Configuration %1 %2 and could not be restored from the factory copy")
                .arg(config, why));
        return false;
    }
    say(QStringLiteral("Configuration %1 %2 - restored from the factory copy %3")
            .arg(config, why, factory));
    return true;
}

void SettingsStore::removeStaleTemporaries(const QString &rootDir)
{
    const QString modules = QDir(rootDir).absolutePath() + QStringLiteral("/modules/");
    ::removeStaleTemporaries({modules + QStringLiteral("setting"),
                              modules + QStringLiteral("macro"), modules + QStringLiteral("gun")},
                             kStaleTemporarySeconds);
}

SettingsStore::SettingsStore(const QString &rootDir, QObject *parent)
    : QObject(parent), m_root(QDir(rootDir).absolutePath())
{
    removeStaleTemporaries(m_root);
    QString configRepair;
    repairAppConfig(m_root, &configRepair);
    if (!configRepair.isEmpty())
        m_repairs << configRepair;
    repairProfiles();
    m_apConfig = openIni(apConfigPath());
    m_defaultProfile = openIni(factoryProfilePath());
    m_profiles.reserve(kProfileCount);
    for (int n = 0; n < kProfileCount; ++n)
        m_profiles.push_back(openIni(profilePath(n)));

    m_isColorful = textToBool(getGlobalData(QStringLiteral("mouse/isColorful")));
    m_isGun = textToBool(getGlobalData(QStringLiteral("mouse/isGun")));
    m_icType = getGlobalData(QStringLiteral("mouse/icType")).toString();
    m_is55328 = textToBool(getGlobalData(QStringLiteral("mouse/is55328")));

    for (int k = 0; k < 8; ++k)
        m_dpiSwitchTexts.append(QStringLiteral("DPI Switch to"));
}

SettingsStore::~SettingsStore()
{
    flush();
}

QString SettingsStore::apConfigPath() const
{
    return ::appConfigPath(m_root);
}

QString SettingsStore::apConfigFactoryPath() const
{
    return m_root + QStringLiteral("/modules/setting/apConfigD.bin");
}

QString SettingsStore::profilePath(int profile) const
{
    return m_root + QStringLiteral("/modules/setting/p") + QString::number(profile + 1) +
           QStringLiteral(".bin");
}

QString SettingsStore::factoryProfilePath() const
{
    return m_root + QStringLiteral("/modules/setting/pD.bin");
}

QString SettingsStore::nameListPath() const
{
    return m_root + QStringLiteral("/modules/setting/name.bin");
}

QString SettingsStore::macroDir() const
{
    return m_root + QStringLiteral("/modules/macro");
}

QString SettingsStore::macroPath(const QString &name) const
{
    return macroDir() + QLatin1Char('/') + name + QStringLiteral(".bin");
}

QString SettingsStore::gunDataPath() const
{
    return m_root + QStringLiteral("/modules/gun/gunData.bin");
}

QString SettingsStore::langPath(const QString &langCode) const
{
    return m_root + QStringLiteral("/modules/i18n/") + langCode + QStringLiteral(".ini");
}

void SettingsStore::flush()
{
    // Every write is committed when it is made; this only catches what
    // someone changed on the objects directly.
    if (m_apConfig)
        m_apConfig->sync();
    for (const auto &p : m_profiles)
        p->sync();
}

void SettingsStore::reportWriteFailure(const QString &reason)
{
    qDebug().noquote() << reason;
    emit writeFailed(reason);
}

bool SettingsStore::mayWriteTo(const QString &path)
{
    if (!hasLinkBelow(m_root + QStringLiteral("/modules"), path))
        return true;
    reportWriteFailure(QStringLiteral("Settings file %1 refused: it is reached through a "
                                      "symbolic link, which could lead out of modules/")
                           .arg(path));
    return false;
}

bool SettingsStore::staysWithinBound(const QString &path, qint64 addedBytes)
{
    const QFileInfo info(path);
    if (info.exists() && info.size() + addedBytes > kMaxSettingsFileBytes) {
        reportWriteFailure(QStringLiteral("Settings file %1 refused: it would grow beyond %2 "
                                          "bytes, far more than the program ever writes")
                               .arg(path)
                               .arg(kMaxSettingsFileBytes));
        return false;
    }
    return true;
}

bool SettingsStore::storeValue(QSettings &settings, const QString &key, const QVariant &value)
{
    if (!isSettingKey(key)) {
        reportWriteFailure(QStringLiteral("Key '%1' in %2 refused: a setting is named "
                                          "<group>/<name>, neither part empty; nothing was stored "
                                          "or removed")
                               .arg(key.left(80), settings.fileName()));
        return false;
    }
    const QVariant stored = toStorable(value);
    const qint64 size = key.size() + storedSize(stored);
    if (size > kMaxValueBytes) {
        reportWriteFailure(QStringLiteral("Value of %1 in %2 refused: %3 bytes, more than the %4 "
                                          "any setting takes")
                               .arg(key.left(80), settings.fileName())
                               .arg(size)
                               .arg(kMaxValueBytes));
        return false;
    }
    if (!mayWriteTo(settings.fileName()) || !staysWithinBound(settings.fileName(), size))
        return false;
    // A null from the interface means "no value": an INI file has no form for
    // it, and the toolkit would write an opaque binary blob.
    if (isNullValue(stored))
        settings.remove(key);
    else
        settings.setValue(key, stored);
    return commit(settings);
}

bool SettingsStore::commit(QSettings &settings)
{
    const QString path = settings.fileName();
    if (!createPrivateFile(path)) {
        reportWriteFailure(
            QStringLiteral("Settings file %1 could not be written (cannot create it)").arg(path));
        return false;
    }
    const QByteArray before = fileStamp(path);
    // The toolkit waits 30 seconds for a lock a killed writer left empty.
    removeDeadLock(SettingsFileLock::lockPathOf(path));
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // Once set, an error status stays on the object, also the format error
    // of a damaged file read long ago: it is no proof that this write failed.
    // A write that happened has replaced the file.
    if (fileStamp(path) != before)
        return true;
    reportWriteFailure(QStringLiteral("Settings file %1 could not be written").arg(path));
    return false;
}

QSettings &SettingsStore::current() const
{
    return *m_profiles[static_cast<size_t>(m_currentProfile)];
}

QSettings &SettingsStore::profile(int n) const
{
    return *m_profiles[static_cast<size_t>(n)];
}

bool SettingsStore::isProfileNumber(int profile)
{
    if (profile >= 0 && profile < kProfileCount)
        return true;
    qDebug() << "Profile number" << profile << "refused: profiles are numbered 0 to"
             << kProfileCount - 1;
    return false;
}
