#pragma once

#include <QString>
#include <QtGlobal>

// The lock that keeps two programs from talking to the same mouse at once.
//
// The program and q718ctl both take it around every command transfer (a
// command report and the data or read stage that belongs to it) and give it
// back when the transfer ends. The device takes one transfer at a time: a
// command report of another program between a command and its data reports
// would be taken for part of the transfer under way, and both settings
// would be garbled. Whole transfers of two programs may follow each other in
// any order, since each carries a complete setting.
//
// It is a lock on a file, one file per device model (USB ids), in the
// user's private runtime folder (see runtimedir.h):
// <runtime>/q718-config/device-<vid>-<pid>.lock, the ids as four lower-case
// hexadecimal digits. On Linux it is flock(2): the system drops it when the
// holder closes the file or dies, so a crashed holder never leaves the
// mouse locked, and the file itself is never removed (removing a lock file
// while another process waits on it would let two holders in). On Windows
// it is a byte-range lock (LockFileEx) on the same file, with the same
// properties.
//
// An object holds at most one lock, and two objects (in one process or in
// two) exclude each other. Not safe to share between threads.
class DeviceLock
{
public:
    enum class Result
    {
        Taken,       // this object holds the lock now
        Busy,        // someone else holds it
        Unavailable, // the lock file cannot be opened; nobody can be kept out
    };

    explicit DeviceLock(const QString &path);
    ~DeviceLock();
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    // The lock file of the device with these ids, creating the q718-config
    // folder (private) when needed; empty when there is no private runtime
    // folder to put it in.
    static QString pathFor(quint16 vendorId, quint16 productId);

    QString path() const { return m_path; }
    bool isLocked() const { return m_locked; }

    // Takes the lock without waiting. Taken again while held, it stays held.
    Result tryLock();
    // Gives it back; nothing happens when it is not held.
    void unlock();

private:
    QString m_path;
    qintptr m_handle = -1;
    bool m_locked = false;
};
