#pragma once

#include "store/programfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away program folder for the tests, the benchmarks and the
// screenshot tool: a temporary directory holding a copy of some subfolders
// of a shipped modules/ (the source tree's unless told otherwise). On
// request it is the working directory for as long as it lives, since the
// program, the view and the store open their files relative to it.
class ProgramFolder
{
public:
    // What the settings need: configuration and profiles, gun presets,
    // languages.
    static QStringList settingsData()
    {
        return {QStringLiteral("setting"), QStringLiteral("gun"), QStringLiteral("i18n")};
    }
    static QString sourceModules() { return QStringLiteral(Q718_SOURCE_DIR "/modules"); }

    explicit ProgramFolder(const QStringList &subfolders = settingsData(),
                           const QString &from = sourceModules())
    {
        for (const QString &sub : subfolders)
            copy(sub, from);
    }
    ~ProgramFolder()
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // A path below the folder ("modules/setting/p1.bin").
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    QString configPath() const { return appConfigPath(root()); }

    // Copies one more subfolder of a shipped modules/.
    void copy(const QString &subfolder, const QString &from = sourceModules())
    {
        copyTree(from + QLatin1Char('/') + subfolder,
                 filePath(QStringLiteral("modules/") + subfolder));
    }

    // Makes the folder the working directory until it goes.
    void makeCurrent()
    {
        if (m_previous.isEmpty())
            m_previous = QDir::currentPath();
        QDir::setCurrent(root());
    }

    // Copies the files of one folder (not its subfolders). A copy keeps the
    // permissions it was shipped with, made readable and writable by its
    // owner, so a read-only source tree still gives a folder to write in.
    static void copyTree(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::Files);
        while (it.hasNext()) {
            it.next();
            const QString target = to + QLatin1Char('/') + it.fileName();
            QFile::copy(it.filePath(), target);
            QFile(target).setPermissions(QFile(target).permissions() | QFile::ReadOwner |
                                         QFile::WriteOwner);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
