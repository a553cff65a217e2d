// The application configuration file: installation settings and the device
// table, with a factory copy that restores it.
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/settingslock.h"

#include <QDebug>
#include <QSettings>

QVariant SettingsStore::getGlobalData(const QVariant &key) const
{
    return asReadBack(m_apConfig->value(key.toString()));
}

void SettingsStore::setGlobalData(const QVariant &key, const QVariant &tmpdata)
{
    storeValue(*m_apConfig, key.toString(), tmpdata);
}

void SettingsStore::resetApConfig()
{
    const QString target = m_apConfig->fileName();
    // Nothing may be pending on the old object: written after the copy, it
    // would land on top of the factory values.
    m_apConfig->sync();
    if (!mayWriteTo(target))
        return;
    {
        const SettingsFileLock lock(target);
        if (!lock.isLocked() || !replaceFileWithCopy(apConfigFactoryPath(), target)) {
            reportWriteFailure(
                QStringLiteral("Configuration reset failed; the configuration is kept as it was"));
            return;
        }
    }
    m_apConfig.reset();
    m_apConfig = std::make_unique<QSettings>(apConfigPath(), QSettings::IniFormat);
}
