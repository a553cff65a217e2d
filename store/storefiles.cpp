/*
 * Helpers the settings store uses to vet files before it reads or writes them: their kind, their
 * size, links below modules/ and whole INI content. isAcceptableIni reads at most maxBytes + 1
 * bytes into a temporary copy and parses only that copy, so a file that grows during the read
 * cannot get past the bound; isIniWithGroups builds on it. createPrivateFile and fileStamp serve a
 * commit: the first makes an owner-only file, and the second gives a signature to compare before
 * and after a sync. removeStaleTemporaries clears temporaries and lock files left by killed
 * writers, trying removeDeadLock before the toolkit's own stale check.
 */
#include "store/storefiles.h"

#include "store/settingslock.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool isExportTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.exists() && info.isFile(); // a link to nothing would be replaced by a file
    // A missing path is a new file the export creates; anything that exists must be a regular
    // file.
    return !info.exists() || info.isFile();
}

QString exportRefusal(const QString &what, const QString &path)
{
    return QStringLiteral("Export of %1 to %2 refused: it is neither a regular file nor a new "
                          "file (a pipe, a device, a folder or the like), which the export would "
                          "replace")
        .arg(what, path);
}

bool isReadableWithinBound(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    if (info.size() <= maxBytes)
        return true;
    qDebug() << "Settings file" << path << "not read: it holds" << info.size()
             << "bytes, more than the" << maxBytes << "any settings file of the program takes";
    return false;
}

bool hasLinkBelow(const QString &base, const QString &path)
{
    const QString root = QDir::cleanPath(base);
    const QString full = QDir::cleanPath(path);
    // Only paths strictly below base are walked, and base itself is never tested. Example: with
    // base /r/modules and path /r/modules/setting/p1.bin, /r/modules/setting is tested first and
    // then /r/modules/setting/p1.bin.
    if (!full.startsWith(root + QLatin1Char('/')))
        return false;
    QString part = root;
    const QStringList names = full.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        part += QLatin1Char('/') + name;
        if (QFileInfo(part).isSymLink())
            return true;
    }
    return false;
}

bool createPrivateFile(const QString &path)
{
    // An existing file, or a link even to nothing, is left as it is and counts as created, so the
    // caller goes on to write through QSettings.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool isAcceptableIni(const QString &path, qint64 maxBytes,
                     const std::function<bool(const QSettings &)> &accept)
{
    if (!isRegularFile(path) || QFileInfo(path).size() > maxBytes)
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte past the bound reveals a file that grew after the size check above.
    const QByteArray bytes = in.read(maxBytes + 1);
    if (bytes.size() > maxBytes || in.error() != QFileDevice::NoError)
        return false;
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/q718-check-XXXXXX.ini"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return false;
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    return ini.status() == QSettings::NoError && accept(ini);
}

bool isIniWithGroups(const QString &path, const QStringList &requiredGroups, qint64 maxBytes)
{
    return isAcceptableIni(path, maxBytes, [&](const QSettings &ini) {
        const QStringList groups = ini.childGroups();
        for (const QString &g : requiredGroups) {
            if (!groups.contains(g))
                return false;
        }
        return true;
    });
}

QByteArray fileStamp(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Device, inode, size and nanosecond modification time: a rename into place changes the inode,
    // and a rewrite in place changes the size or time. The result is empty when the file is
    // missing.
    return QByteArray::number(qint64(st.st_dev)) + ':' + QByteArray::number(qint64(st.st_ino)) +
           ':' + QByteArray::number(qint64(st.st_size)) + ':' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QByteArray::number(info.size()) + ':' +
           QByteArray::number(info.fileTime(QFileDevice::FileBirthTime).toMSecsSinceEpoch()) + ':' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
#endif
}

void removeStaleTemporaries(const QStringList &folders, qint64 minAgeSeconds)
{
    // Example: p1.bin.a1B2c3 matches as a temporary, and p1.bin.lock matches as a lock; links are
    // skipped below.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.bin\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression lock(QStringLiteral("^.+\\.bin\\.lock$"));
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-minAgeSeconds);
    for (const QString &folder : folders) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink())
                continue;
            const QString name = entry.fileName();
            if (temporary.match(name).hasMatch()) {
                // A temporary younger than minAgeSeconds may belong to a writer at work.
                if (entry.lastModified() > cutoff)
                    continue;
                if (QFile::remove(entry.filePath()))
                    qDebug() << "Removed the stale temporary file" << entry.filePath();
            } else if (lock.match(name).hasMatch()) {
                // A lock that nobody holds and that names no process is removed here without
                // waiting for the toolkit's age check.
                if (removeDeadLock(entry.filePath()))
                    continue;
                // Taking the lock succeeds only when its owner is gone; giving
                // it back removes the file.
                QLockFile stale(entry.filePath());
                if (stale.tryLock(0)) {
                    stale.unlock();
                    qDebug() << "Removed the stale lock file" << entry.filePath();
                }
            }
        }
    }
}
