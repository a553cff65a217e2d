/*
 * Keeps the desktop-session autostart entry as a desktop file whose mere presence means autostart
 * is on. Enabling writes the whole entry through QSaveFile, and disabling deletes the file. Both
 * report failures on the debug channel and return false, leaving any earlier file as it was.
 */
#include "platform/autostart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString autostartFile()
{
    // A variable that is set but empty counts as unset, so the entry falls back to ~/.config.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/q718-config.desktop");
}

// The Exec key quotes the path so that spaces and quotes in it survive.
QString execValue(const QString &program)
{
    QString quoted = program;
    // The backslash is escaped first, since escaping it later would double the backslashes added
    // for the other characters; for example, a"b becomes "a\"b".
    for (const char *c : {"\\", "\"", "`", "$"})
        quoted.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

bool isAutostartEnabled()
{
    // Only the file's existence is checked; its contents, the Exec line included, are never read.
    return QFile::exists(autostartFile());
}

bool setAutostartEnabled(bool enabled, const QString &program)
{
    const QString file = autostartFile();
    if (!enabled) {
        // A file that is already missing means autostart is off, so that case succeeds without
        // touching anything.
        if (QFile::exists(file) && !QFile::remove(file)) {
            qDebug() << "Autostart: cannot remove" << file;
            return false;
        }
        return true;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(file).path())) {
        qDebug() << "Autostart: cannot create the folder of" << file;
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "Autostart: cannot write" << file << out.errorString();
        return false;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Q718 Config\n"
                                         "Comment=Settings of the Q718 gaming mouse\n"
                                         "Exec=%1\n"
                                         "Icon=q718-config\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execValue(program));
    out.write(entry.toUtf8());
    // commit replaces the file in one step, so a write that fails before it leaves any earlier
    // entry untouched.
    if (!out.commit()) {
        qDebug() << "Autostart: cannot write" << file << out.errorString();
        return false;
    }
    return true;
}
