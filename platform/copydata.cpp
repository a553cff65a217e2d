#include "platform/copydata.h"

#include <cstring>

std::optional<QString> copyDataWarningText(quintptr dwData, quint32 byteCount, const char *data)
{
    if (dwData != kCopyDataWarningId || !data)
        return std::nullopt;
    // The sender counts the text without its NUL, so the NUL must sit right
    // behind it; reading no further than that keeps a lying count from
    // taking us past the buffer.
    const void *nul = std::memchr(data, '\0', static_cast<size_t>(byteCount) + 1);
    if (!nul)
        return std::nullopt;
    const QString text = QString::fromUtf8(data);
    if (static_cast<quint32>(text.toUtf8().size()) != byteCount)
        return std::nullopt;
    return text;
}
