#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Identifier a sender puts in dwData of a WM_COPYDATA message to have the
// program show its text in a warning box.
constexpr quintptr kCopyDataWarningId = 9487;

// Decides whether a WM_COPYDATA message asks for the warning box: the
// identifier must be 9487, the data NUL-terminated UTF-8 text, and cbData the
// text's UTF-8 byte count without the NUL. Returns the text to show, or nothing
// when the message is to be swallowed without a box. At most
// byteCount + 1 bytes of data are read.
std::optional<QString> copyDataWarningText(quintptr dwData, quint32 byteCount, const char *data);
