#pragma once

// Helpers of the settings-store targets.

#include "fuzzsupport.h"

#include "store/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

// A store on the program folder.
inline std::unique_ptr<SettingsStore> storeOn(const FuzzSandbox &folder)
{
    return std::make_unique<SettingsStore>(folder.root());
}

// The fuzz input as a byte array.
inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Fails unless every difference between the snapshots is at one of the paths
// (below program/modules/) that what ran may write.
inline void checkWritesOnly(const Snapshot &before, const Snapshot &after,
                            const QStringList &mayChange, const QString &what)
{
    QStringList wrong;
    const QString prefix = QStringLiteral("program/modules/");
    for (const QString &d : snapshotDifferences(before, after)) {
        const QString path = d.section(QLatin1Char(' '), 1);
        if (!path.startsWith(prefix) || !mayChange.contains(path.mid(prefix.size())))
            wrong << d;
    }
    FUZZ_CHECK(wrong.isEmpty(), what + QStringLiteral(": ") + wrong.join(QStringLiteral(", ")));
}

// Files the store makes or copies are its owner's only.
inline bool isPrivate(const QString &path)
{
    return QFile::permissions(path) == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// A value as the file on disk holds it. The toolkit shares one parsed copy of
// a file among all its readers in the process, so it is read from a copy of
// the file under a name of its own.
inline QVariant valueOnDisk(const QString &path, const QString &key)
{
    QFile in(path);
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/disk-XXXXXX.ini"));
    if (!in.open(QIODevice::ReadOnly) || !copy.open() || copy.write(in.readAll()) < 0 ||
        !copy.flush())
        fuzzFail(__FILE__, __LINE__, "copy", QStringLiteral("cannot copy ") + path);
    return QSettings(copy.fileName(), QSettings::IniFormat).value(key);
}
