#include "store/settingslock.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A live writer locks its new lock file within microseconds of making it
// and writes its process number right after; this is how long a lock file
// without one is given to show that its writer lives.
constexpr unsigned long kNewbornLockMs = 50;
// Pause between tries for a lock another writer holds.
constexpr unsigned long kRetryMs = 2;

#ifdef Q_OS_UNIX
// Whether the lock file's content names a holder: a process number on its
// first line, as the toolkit writes it.
bool namesAHolder(int fd)
{
    char buffer[64];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return false;
    buffer[n] = '\0';
    bool ok = false;
    const qint64 pid = QByteArray(buffer).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0;
}

struct OpenLock
{
    int fd = -1;
    struct stat st = {};
    ~OpenLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
#endif

} // namespace

bool removeDeadLock(const QString &lockPath)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(lockPath);
    OpenLock lock;
    lock.fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (lock.fd < 0 || ::fstat(lock.fd, &lock.st) != 0 || !S_ISREG(lock.st.st_mode))
        return false;
    if (namesAHolder(lock.fd))
        return false; // the toolkit checks whether that process lives
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0)
        return false; // someone holds it
    // Unlocked and nameless: either its writer died before naming itself, or
    // it is a newborn whose writer is a few instructions from locking it.
    ::flock(lock.fd, LOCK_UN);
    QThread::msleep(kNewbornLockMs);
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0 || namesAHolder(lock.fd))
        return false;
    struct stat now;
    if (::stat(name.constData(), &now) != 0 || now.st_dev != lock.st.st_dev ||
        now.st_ino != lock.st.st_ino)
        return false; // replaced meanwhile: not the file looked at
    // Removed while locked, as the toolkit removes the stale locks it finds.
    if (::unlink(name.constData()) != 0)
        return false;
    qDebug() << "Removed the lock file" << lockPath
             << "left by a writer that is gone (it names no process and nobody holds it)";
    return true;
#else
    Q_UNUSED(lockPath);
    return false;
#endif
}

SettingsFileLock::SettingsFileLock(const QString &settingsFile, int waitMs)
    : m_lock(lockPathOf(settingsFile))
{
    // Tried often: a writer that writes again and again holds the lock most
    // of the time, and the toolkit's own waits grow to seconds between tries.
    QElapsedTimer waited;
    waited.start();
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            qDebug() << "Settings file" << settingsFile << "cannot be locked: its folder takes no "
                     << "new file";
            return;
        }
        if (waited.elapsed() >= waitMs) {
            qDebug() << "Settings file" << settingsFile
                     << "is locked by another writer for more than" << waitMs << "ms";
            return;
        }
        removeDeadLock(lockPathOf(settingsFile));
        QThread::msleep(kRetryMs);
    }
}

SettingsFileLock::~SettingsFileLock()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

QString SettingsFileLock::lockPathOf(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}
