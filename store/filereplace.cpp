#include "store/filereplace.h"

#include "store/storefiles.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool replaceFileWithCopy(const QString &source, const QString &target)
{
    if (QFileInfo::exists(source) && !isRegularFile(source)) {
        qDebug() << "Copy of" << source << "to" << target
                 << "refused: the source is not a regular file - the target is left as it was";
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "Copy of" << source << "to" << target
                 << "failed: cannot read the source:" << in.errorString()
                 << "- the target is left as it was";
        return false;
    }
    if (in.size() > kMaxSettingsFileBytes) {
        qDebug() << "Copy of" << source << "to" << target << "refused: it holds" << in.size()
                 << "bytes, more than a settings file ever does - the target is left as it was";
        return false;
    }
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        // Copying a file onto itself leaves it as it is.
        return true;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());

    const QFileInfo before(target);
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();

    // QSaveFile writes a temporary file beside the target, syncs it and
    // renames it over the target only on commit().
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qDebug() << "Copy of" << source << "to" << target
                 << "failed: cannot write:" << out.errorString()
                 << "- the target is left as it was";
        return false;
    }
    constexpr qint64 kChunk = 64 * 1024;
    bool copied = true;
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    if (!copied) {
        qDebug() << "Copy of" << source << "to" << target << "failed:"
                 << (in.error() != QFileDevice::NoError ? in.errorString() : out.errorString())
                 << "- the target is left as it was";
        return false; // an uncommitted save file removes its temporary file
    }
    if (!out.commit()) {
        qDebug() << "Copy of" << source << "to" << target
                 << "failed: cannot replace the target:" << out.errorString()
                 << "- the target is left as it was";
        return false;
    }
    // Settings readers skip re-reading a file whose size and modification
    // time (in milliseconds) look unchanged; a copy of the same size made
    // within the same millisecond must still be seen as new.
    QFile written(target);
    if (oldTime.isValid() && QFileInfo(target).lastModified() <= oldTime &&
        written.open(QIODevice::ReadWrite))
        written.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    return true;
}
