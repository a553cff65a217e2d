#pragma once

#include <QString>
#include <QtGlobal>

// Settings, profile and macro files are a few kilobytes; a file chosen for
// import that is far larger is not one of them, and parsing it could exhaust
// the memory.
constexpr qint64 kMaxSettingsFileBytes = 4 * 1024 * 1024;

// Makes target a byte-for-byte copy of source without ever leaving target
// missing or half-written: the copy goes to a temporary file beside target,
// is flushed to disk and then renamed over it. When anything fails, target
// keeps its old content, the reason goes to the debug channel and the result
// is false. Sources larger than kMaxSettingsFileBytes are refused.
bool replaceFileWithCopy(const QString &source, const QString &target);
