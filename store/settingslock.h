#pragma once

#include <QLockFile>
#include <QString>

// The lock the toolkit's settings objects take on "<file>.lock" while they
// read, merge and rewrite a settings file. Whoever replaces such a file as a
// whole (an import, a reset, a copy, a restore) takes the same lock, so that
// a writer in another process cannot read the old content, wait, and write
// it back over the new one.
class SettingsFileLock
{
public:
    // How long a replacement waits for a writer that holds the lock. A
    // settings write takes milliseconds; a holder that keeps it longer is
    // stuck, and the replacement gives up rather than freeze the window.
    static constexpr int kWaitMs = 10000;

    // Takes the lock of settingsFile, waiting up to waitMs. A lock left by a
    // writer that is gone does not count (see removeDeadLock()).
    explicit SettingsFileLock(const QString &settingsFile, int waitMs = kWaitMs);
    ~SettingsFileLock();

    SettingsFileLock(const SettingsFileLock &) = delete;
    SettingsFileLock &operator=(const SettingsFileLock &) = delete;

    bool isLocked() const { return m_lock.isLocked(); }

    // "<file>.lock", the name the toolkit uses.
    static QString lockPathOf(const QString &settingsFile);

private:
    QLockFile m_lock;
};

// Removes the lock file at lockPath when no process holds it and it names
// no holder: an empty lock (a writer killed between creating it and writing
// its process number into it) or one holding no process number. The
// toolkit can only tell such a lock from a live one by its age and waits
// 30 seconds for it; a live holder keeps its lock file locked (flock) from
// the moment it made it, so a lock file nobody has locked and that stays
// without a process number is dead at once. Locks that name a process are
// left to the toolkit, which removes them as soon as that process is gone.
// True when it removed the file.
bool removeDeadLock(const QString &lockPath);
