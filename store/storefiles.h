#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QSettings;

// File-level checks and chores of the settings store.

// Whether path names a regular file (following a link to one). Pipes,
// devices and folders are not: reading them could block or never end.
bool isRegularFile(const QString &path);

// Whether an export may write to path: a regular file (following a link to
// one) or a path where nothing is. Replacing a pipe, a device node, a socket
// or a folder by a copy would break whatever uses it (as root, /dev/null).
bool isExportTarget(const QString &path);

// The refusal of an export of what to path that is no export target.
QString exportRefusal(const QString &what, const QString &path);

// Whether path is a regular file of at most maxBytes that may be read; when
// it is larger, the debug channel says so once per call. Readers of files
// the program writes skip a file that is not: parsing megabytes on every
// read would freeze the window and fill the memory.
bool isReadableWithinBound(const QString &path, qint64 maxBytes);

// Whether some part of path below the folder base (the part after base/)
// is a symbolic link. A write through such a link would land outside base.
bool hasLinkBelow(const QString &base, const QString &path);

// Creates path as an empty file readable and writable by its owner only,
// unless it exists. Settings files hold the user's key assignments and
// recorded keys; the toolkit keeps the permissions of an existing file when
// it rewrites it, so a file made this way stays private.
bool createPrivateFile(const QString &path);

// Whether path holds an INI file that reads without a format error and that
// accept() takes. Only a regular file of at most maxBytes is read at all.
// The file is read through a private copy: the toolkit keeps files it has
// parsed and tells only the first reader of a file about its format error.
bool isAcceptableIni(const QString &path, qint64 maxBytes,
                     const std::function<bool(const QSettings &)> &accept);

// Whether path holds an INI file (as above) with every group of
// requiredGroups.
bool isIniWithGroups(const QString &path, const QStringList &requiredGroups, qint64 maxBytes);

// What tells one state of a file from the next: identity, size and time of
// the last change. The toolkit writes a settings file by renaming a new file
// over it, so a write that happened always changes it.
QByteArray fileStamp(const QString &path);

// Removes, in each folder, what a writer killed in the middle of its work
// leaves behind: temporary copies "<name>.bin.XXXXXX" older than
// minAgeSeconds (younger ones may belong to a writer at work) and lock files
// "<name>.bin.lock" whose process is gone or that names none (see
// removeDeadLock()). Says on the debug channel what
// it removed.
void removeStaleTemporaries(const QStringList &folders, qint64 minAgeSeconds);
