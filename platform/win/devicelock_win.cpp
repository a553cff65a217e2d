/*
 * Keeps one lock file per device under the private runtime folder and holds an exclusive lock on
 * its first byte, so a second opener of the same file gets Busy until the first lets go. tryLock
 * opens the file on first use and keeps the handle. unlock gives the byte back but leaves the file
 * open for the next tryLock. The destructor closes the handle, which also drops a lock still held.
 */
#include "platform/devicelock.h"

#include "platform/runtimedir.h"

#include <QDebug>
#include <QDir>

#include <windows.h>

namespace {
HANDLE handleOf(qintptr h)
{
    return reinterpret_cast<HANDLE>(h);
}
} // namespace

DeviceLock::DeviceLock(const QString &path) : m_path(path) {}

DeviceLock::~DeviceLock()
{
    // Closing the file gives the lock back.
    if (m_handle != -1)
        CloseHandle(handleOf(m_handle));
}

QString DeviceLock::pathFor(quint16 vendorId, quint16 productId)
{
    const QString runtime = privateRuntimeDir();
    if (runtime.isEmpty())
        return {};
    const QString dir = runtime + QStringLiteral("/q718-config");
    if (!makePrivateDir(dir))
        return {};
    // Example: vendor 0x46d and product 0xc52b give device-046d-c52b.lock. An empty result means
    // no private folder could be had.
    return dir + QStringLiteral("/device-%1-%2.lock")
                     .arg(vendorId, 4, 16, QLatin1Char('0'))
                     .arg(productId, 4, 16, QLatin1Char('0'));
}

DeviceLock::Result DeviceLock::tryLock()
{
    if (m_locked)
        return Result::Taken;
    if (m_handle == -1) {
        const std::wstring name = QDir::toNativeSeparators(m_path).toStdWString();
        HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            qDebug() << "Device lock: cannot open" << m_path << GetLastError();
            return Result::Unavailable;
        }
        m_handle = reinterpret_cast<qintptr>(h);
    }
    OVERLAPPED where = {};
    // LOCKFILE_FAIL_IMMEDIATELY makes a byte locked elsewhere fail at once with
    // ERROR_LOCK_VIOLATION instead of waiting, and that becomes Busy.
    if (LockFileEx(handleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &where)) {
        m_locked = true;
        return Result::Taken;
    }
    if (GetLastError() == ERROR_LOCK_VIOLATION)
        return Result::Busy;
    qDebug() << "Device lock: cannot lock" << m_path << GetLastError();
    return Result::Unavailable;
}

void DeviceLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    OVERLAPPED where = {};
    UnlockFileEx(handleOf(m_handle), 0, 1, 0, &where);
}
