#include "platform/autostart.h"

#include <QDir>
#include <QSettings>

namespace {
const char kRunKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kName[] = "q718-config";
} // namespace

bool isAutostartEnabled()
{
    return QSettings(QLatin1String(kRunKey), QSettings::NativeFormat)
        .contains(QLatin1String(kName));
}

bool setAutostartEnabled(bool enabled, const QString &program)
{
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    if (enabled)
        run.setValue(QLatin1String(kName),
                     QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"'));
    else
        run.remove(QLatin1String(kName));
    run.sync();
    return run.status() == QSettings::NoError;
}
