#pragma once

#include <QString>

// Whether a name given by the user (a macro name, a language code) can be
// used as the base name of a file inside one folder: not empty, no path
// separator, not "." or "..", no "..", no control character. Anything else
// could make the path reach outside the folder or name a device. The reason
// for a refusal goes to the debug channel, prefixed with what.
bool isSafeBaseName(const QString &name, const char *what);
