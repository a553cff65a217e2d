#include "platform/devicelock.h"

#include "platform/runtimedir.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DeviceLock::DeviceLock(const QString &path) : m_path(path) {}

DeviceLock::~DeviceLock()
{
    // Closing the file gives the lock back.
    if (m_handle >= 0)
        ::close(int(m_handle));
}

QString DeviceLock::pathFor(quint16 vendorId, quint16 productId)
{
    const QString runtime = privateRuntimeDir();
    if (runtime.isEmpty())
        return {};
    // $XDG_RUNTIME_DIR is shared with every other program of the user: the
    // locks get a folder of their own there. The program's own fallback
    // folders hold nothing else.
    QString dir = runtime;
    if (QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR")) == runtime) {
        dir = runtime + QStringLiteral("/q718-config");
        if (!makePrivateDir(dir))
            return {};
    }
    return dir + QStringLiteral("/device-%1-%2.lock")
                     .arg(vendorId, 4, 16, QLatin1Char('0'))
                     .arg(productId, 4, 16, QLatin1Char('0'));
}

DeviceLock::Result DeviceLock::tryLock()
{
    if (m_locked)
        return Result::Taken;
    if (m_handle < 0) {
        // O_NOFOLLOW: a link planted at the name is not followed to some
        // other file of the user's.
        const int fd = ::open(QFile::encodeName(m_path).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            qDebug() << "Device lock: cannot open" << m_path << std::strerror(errno);
            return Result::Unavailable;
        }
        m_handle = fd;
    }
    int rc;
    do {
        rc = ::flock(int(m_handle), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_locked = true;
        return Result::Taken;
    }
    if (errno == EWOULDBLOCK)
        return Result::Busy;
    qDebug() << "Device lock: cannot lock" << m_path << std::strerror(errno);
    return Result::Unavailable;
}

void DeviceLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    if (::flock(int(m_handle), LOCK_UN) != 0) {
        // Closing the file gives it back for certain.
        ::close(int(m_handle));
        m_handle = -1;
    }
}
