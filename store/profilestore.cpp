// Profile files: keyed access to the current profile and the factory
// profile, and the operations that select, export, import, reset and copy
// profiles.
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kProfileFilter = QStringLiteral("Profile(*.pf)");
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
    current().setValue(key.toString(), toStorable(data));
    writeAndSync(current());
}

void SettingsStore::setDataList(const QVariant &key, const QVariantList &datalist)
{
    current().setValue(key.toString(), toStorable(QVariant(datalist)));
    writeAndSync(current());
}

bool SettingsStore::replaceProfileFile(int n, const QString &source)
{
    QSettings &old = profile(n);
    const QString target = old.fileName();
    // Flush first: a pending change written after the copy would land on top
    // of the new content.
    writeAndSync(old);
    if (!replaceFileWithCopy(source, target)) {
        qDebug() << "Profile" << n << "was not replaced and keeps its settings";
        return false;
    }
    m_profiles[static_cast<size_t>(n)].reset();
    m_profiles[static_cast<size_t>(n)] = std::make_unique<QSettings>(target, QSettings::IniFormat);
    return true;
}

void SettingsStore::saveProfile(int profileNo)
{
    if (!isProfileNumber(profileNo))
        return;
    const QString chosen = askFile(FileDialogMode::Save, kProfileFilter);
    if (chosen.isEmpty())
        return;
    // The export is taken from the file on disk, so it must be up to date.
    writeAndSync(profile(profileNo));
    if (!replaceFileWithCopy(profilePath(profileNo), chosen))
        qDebug() << "Export of profile" << profileNo << "to" << chosen << "failed";
}

bool SettingsStore::loadProfile(int profileNo)
{
    if (!isProfileNumber(profileNo))
        return false;
    const QString chosen = askFile(FileDialogMode::Open, kProfileFilter);
    if (chosen.isEmpty())
        return false;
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
    writeAndSync(src);
    replaceProfileFile(destprofile, source);
}
