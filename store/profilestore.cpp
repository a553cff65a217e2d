// Profile files: keyed access to the current profile and the factory
// profile, and the operations that select, export, import, reset and copy
// profiles.
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/settingslock.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// Every profile the program writes has this group.
const QString kProfileGroup = QStringLiteral("mouse");
} // namespace

bool SettingsStore::isProfileFile(const QString &path)
{
    if (!isIniWithGroups(path, {kProfileGroup}, kMaxSettingsFileBytes))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.seek(file.size() - 1) &&
           file.read(1) == QByteArrayLiteral("\n");
}

void SettingsStore::repairProfiles()
{
    const QString factory = factoryProfilePath();
    const bool haveFactory = isProfileFile(factory);
    for (int n = 0; n < kProfileCount; ++n) {
        const QString path = profilePath(n);
        const QFileInfo info(path);
        // A missing profile is written afresh by its first change; a link is
        // never written through.
        if (!info.exists() || info.isSymLink() || isProfileFile(path))
            continue;
        const QString what =
            QStringLiteral("Profile file %1 is damaged (empty, cut short or not a profile)")
                .arg(path);
        QString said;
        if (!haveFactory) {
            said = what + QStringLiteral(", and the default profile %1 is not usable to restore "
                                         "it from; it is left as it is")
                              .arg(factory);
        } else if (hasLinkBelow(m_root + QStringLiteral("/modules"), path)) {
            said = what + QStringLiteral(", and it is reached through a symbolic link; it is left "
                                         "as it is");
        } else {
            const SettingsFileLock lock(path);
            if (lock.isLocked() && replaceFileWithCopy(factory, path))
                said = what + QStringLiteral("; restored from the default profile, so it holds "
                                             "the settings of a new profile");
            else
                said = what + QStringLiteral(", and could not be restored from the default "
                                             "profile; it is left as it is");
        }
        qDebug().noquote() << said;
        m_repairs << said;
    }
}

void SettingsStore::setCurrentProfile(int profile)
{
    if (!isProfileNumber(profile))
        return;
    m_currentProfile = profile;
}

QVariant SettingsStore::getData(const QVariant &key, bool isRecovery) const
{
    const QSettings &from = isRecovery ? *m_defaultProfile : current();
    return asReadBack(from.value(key.toString()));
}

QVariantList SettingsStore::getDataList(const QVariant &key, bool isRecovery) const
{
    return toTextList(getData(key, isRecovery));
}

void SettingsStore::setData(const QVariant &key, const QVariant &data)
{
    storeValue(current(), key.toString(), data);
}

void SettingsStore::setDataList(const QVariant &key, const QVariantList &datalist)
{
    storeValue(current(), key.toString(), QVariant(datalist));
}

bool SettingsStore::replaceProfileFile(int n, const QString &source)
{
    QSettings &old = profile(n);
    const QString target = old.fileName();
    // Flush first: a pending change written after the copy would land on top
    // of the new content.
    old.sync();
    if (!mayWriteTo(target))
        return false;
    {
        // Under the writers' lock: a writer elsewhere that read the old file
        // must finish before the rename, or its merge would bring it back.
        const SettingsFileLock lock(target);
        if (!lock.isLocked() || !replaceFileWithCopy(source, target)) {
            reportWriteFailure(
                QStringLiteral("Profile %1 was not replaced and keeps its settings").arg(n));
            return false;
        }
    }
    m_profiles[static_cast<size_t>(n)].reset();
    m_profiles[static_cast<size_t>(n)] = std::make_unique<QSettings>(target, QSettings::IniFormat);
    return true;
}

void SettingsStore::saveProfile(int profileNo, const QString &chosen)
{
    if (!isProfileNumber(profileNo))
        return;
    if (chosen.isEmpty())
        return;
    if (!isExportTarget(chosen)) {
        reportWriteFailure(exportRefusal(QStringLiteral("profile %1").arg(profileNo), chosen));
        return;
    }
    // The export is taken from the file on disk, so it must be up to date.
    profile(profileNo).sync();
    if (!replaceFileWithCopy(profilePath(profileNo), chosen))
        reportWriteFailure(
            QStringLiteral("Export of profile %1 to %2 failed").arg(profileNo).arg(chosen));
}

bool SettingsStore::loadProfile(int profileNo, const QString &chosen)
{
    if (!isProfileNumber(profileNo))
        return false;
    if (chosen.isEmpty())
        return false;
    // A pipe would hang the program, a device or random bytes would pass for
    // an empty or nonsense profile: only a settings file that holds a profile
    // is taken.
    if (!isProfileFile(chosen)) {
        reportWriteFailure(QStringLiteral("Import of %1 refused: it is not a profile (a settings "
                                          "file of at most %2 bytes with the group [%3]); "
                                          "profile %4 keeps its settings")
                               .arg(chosen)
                               .arg(kMaxSettingsFileBytes)
                               .arg(kProfileGroup)
                               .arg(profileNo));
        return false;
    }
    return replaceProfileFile(profileNo, chosen);
}

void SettingsStore::resetProfile(int profileNo)
{
    if (!isProfileNumber(profileNo))
        return;
    replaceProfileFile(profileNo, factoryProfilePath());
}

void SettingsStore::copyProfile(int destprofile, int srcprofile)
{
    if (!isProfileNumber(destprofile) || !isProfileNumber(srcprofile))
        return;
    if (destprofile == srcprofile)
        return; // a profile already is a copy of itself
    QSettings &src = profile(srcprofile);
    const QString source = src.fileName();
    src.sync();
    replaceProfileFile(destprofile, source);
}
