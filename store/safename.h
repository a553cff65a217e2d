#pragma once

#include <QString>

// Whether a name given by the user (a macro name, a language code) can be
// used as the base name of a file inside one folder. Refused is only what
// could reach outside the folder or cannot be a file name: an empty name,
// "." and "..", a path separator, NUL and other control characters, and a
// name too long for the file system once the extension and the temporary
// suffixes of a safe write are added. Dots elsewhere are fine ("a..b" stays
// in the folder). The reason for a refusal goes to the debug channel,
// prefixed with what.
bool isSafeBaseName(const QString &name, const char *what);

// Longest name, in UTF-8 bytes, that isSafeBaseName() accepts.
constexpr int kMaxBaseNameBytes = 255 - 11; // ".bin.XXXXXX" of a temporary copy
