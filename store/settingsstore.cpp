#include "store/settingsstore.h"

#include "store/inivalue.h"

#include <QDebug>
#include <QDir>
#include <QSettings>

const QString SettingsStore::kNameListSentinel = QStringLiteral("loadermorvek");

namespace {

std::unique_ptr<QSettings> openIni(const QString &path)
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

SettingsStore::SettingsStore(const QString &rootDir, QObject *parent)
    : QObject(parent), m_root(QDir(rootDir).absolutePath()),
      m_fileDialog(desktopFileDialog(nullptr))
{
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
    return m_root + QStringLiteral("/modules/setting/apConfig.bin");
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
    if (m_apConfig)
        writeAndSync(*m_apConfig);
    for (const auto &p : m_profiles)
        writeAndSync(*p);
}

void SettingsStore::writeAndSync(QSettings &settings) const
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qDebug() << "Settings file" << settings.fileName() << "could not be written"
                 << (settings.status() == QSettings::AccessError ? "(access error)"
                                                                 : "(format error)");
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

QString SettingsStore::askFile(FileDialogMode mode, const QString &filter) const
{
    if (!m_fileDialog)
        return {};
    FileDialogRequest request;
    request.mode = mode;
    request.caption =
        mode == FileDialogMode::Open ? QStringLiteral("Open File") : QStringLiteral("Save File");
    request.directory = desktopFolder();
    request.filter = filter;
    return m_fileDialog(request);
}
