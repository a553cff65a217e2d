#pragma once

#include <QString>

// A folder for the program's short-lived files (the single-instance socket
// and lock, the per-device locks) that only the user can enter, or an empty
// text when none is usable.
//
// On Linux: $XDG_RUNTIME_DIR when it is a real folder of the user that
// nobody else can enter; otherwise a folder of the program's own,
// /tmp/q718-config-<uid> or, failing that, q718-config in the user's cache
// folder, created with mode 0700 and used only while it is the user's own
// and private. On Windows: the user's runtime location (the temporary
// folder when Qt knows none).
QString privateRuntimeDir();

// Creates path as a folder only the user can enter, or accepts it when it
// already is one (a real folder, not a link, of this user, mode 0700 or
// stricter). A folder of that name that someone else made, or that others
// may enter, is never used. On Windows it only makes sure the folder exists.
bool makePrivateDir(const QString &path);
