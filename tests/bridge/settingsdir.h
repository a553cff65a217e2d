#pragma once

#include "tests/support/programfolder.h"

#include <QDir>
#include <QMap>
#include <QSettings>
#include <QVariant>

// A throw-away program directory with nothing shipped in it but
// ./modules/setting/apConfig.bin with the given keys, made the working
// directory (the view opens its settings relative to it) for as long as the
// object lives.
class SettingsDir : public ProgramFolder
{
public:
    explicit SettingsDir(const QMap<QString, QVariant> &config = {}) : ProgramFolder(QStringList())
    {
        QDir(root()).mkpath(QStringLiteral("modules/setting"));
        {
            QSettings ini(configPath(), QSettings::IniFormat);
            for (auto it = config.cbegin(); it != config.cend(); ++it)
                ini.setValue(it.key(), it.value());
        }
        makeCurrent();
    }

    QString path() const { return root(); }
};

// The calls the stand-in interface recorded, in order.
inline QStringList recordedCalls(QObject *root)
{
    return root ? root->property("callLog").toStringList() : QStringList();
}
