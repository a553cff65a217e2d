#pragma once

#include <QString>

// Makes target a byte-for-byte copy of source without ever leaving target
// missing or half-written: the copy goes to a temporary file beside target,
// is flushed to disk and then renamed over it. When anything fails, target
// keeps its old content, the reason goes to the debug channel and the result
// is false.
bool replaceFileWithCopy(const QString &source, const QString &target);
