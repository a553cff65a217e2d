#pragma once

#include <QString>
#include <QtGlobal>

// Settings, profile and macro files are a few kilobytes; a file far larger
// is not one of them. Parsing it could exhaust the memory, and writing it
// back after every change would freeze the window.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// Makes target a byte-for-byte copy of source without ever leaving target
// missing or half-written: the copy goes to a temporary file beside target,
// is flushed to disk and then renamed over it. When anything fails, target
// keeps its old content, the reason goes to the debug channel and the result
// is false. Sources that are not regular files (a pipe would block, a device
// never end) or are larger than kMaxSettingsFileBytes are refused. The copy
// is readable and writable by its owner only.
bool replaceFileWithCopy(const QString &source, const QString &target);
