#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

// A throw-away program directory: ./modules/setting/apConfig.bin with the
// given keys, made the working directory (the view opens its settings
// relative to it) for as long as the object lives.
class SettingsDir
{
public:
    explicit SettingsDir(const QMap<QString, QVariant> &config = {})
        : m_previous(QDir::currentPath())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("modules/setting"));
        {
            QSettings ini(configPath(), QSettings::IniFormat);
            for (auto it = config.cbegin(); it != config.cend(); ++it)
                ini.setValue(it.key(), it.value());
        }
        QDir::setCurrent(m_dir.path());
    }
    ~SettingsDir() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }
    QString configPath() const
    {
        return m_dir.filePath(QStringLiteral("modules/setting/apConfig.bin"));
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The calls the stand-in interface recorded, in order.
inline QStringList recordedCalls(QObject *root)
{
    return root ? root->property("callLog").toStringList() : QStringList();
}
