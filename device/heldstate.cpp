// The record of what the mouse holds, kept per connection by the
// transport (device/transport.h).

#include "device/heldstate.h"

#include <QList>

// Builds the bytes a command is compared by, and keeps the last acknowledged bytes for each
// HeldItem key. heldBytes puts the parameters first, then the data stage; a null data pointer or a
// length of 0 or less adds nothing. Every HeldState method holds the one mutex, and holds() is
// false for an unknown item.
QByteArray heldBytes(std::initializer_list<uchar> params, const uchar *data, int dataLength)
{
    QByteArray bytes;
    bytes.reserve(int(params.size()) + qMax(dataLength, 0));
    for (uchar p : params)
        bytes.append(char(p));
    if (data && dataLength > 0)
        bytes.append(reinterpret_cast<const char *>(data), dataLength);
    return bytes;
}

bool HeldState::holds(HeldItem item, const QByteArray &bytes) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_items.constFind(item.key());
    return it != m_items.constEnd() && it.value() == bytes;
}

std::optional<QByteArray> HeldState::held(HeldItem item) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_items.constFind(item.key());
    if (it == m_items.constEnd())
        return std::nullopt;
    return it.value();
}

void HeldState::acknowledge(HeldItem item, const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_items.insert(item.key(), bytes);
}

void HeldState::forget(HeldItem item)
{
    QMutexLocker lock(&m_mutex);
    m_items.remove(item.key());
}

void HeldState::forgetCommand(bool family560, uchar code)
{
    QMutexLocker lock(&m_mutex);
    // Shifting off the index byte leaves family and code. For 560 code 0x12, key 0x011200 becomes
    // 0x0112, which every index matches.
    const quint32 command = HeldItem{family560, code, 0}.key() >> 8;
    const QList<quint32> keys = m_items.keys();
    for (quint32 key : keys) {
        if (key >> 8 == command)
            m_items.remove(key);
    }
}

void HeldState::forgetAll()
{
    QMutexLocker lock(&m_mutex);
    m_items.clear();
}
