// The building blocks of every command: the link token that keeps one
// command at a time on the link, the command report, and the send modes
// that leave out a setting the mouse already holds. Each command's byte
// contract (block, data stage, answer, pauses, busy message) is written at
// its declaration in hidthread.h.

#include "device/transport.h"

#include "device/checksum.h"
#include "device/clock.h"

#include <QDebug>

#include <cstring>

namespace {
constexpr int kLinkWaitMs = 8;
} // namespace

bool Transport::waitLinkFree()
{
    for (int attempt = 0; attempt < kLinkWaitAttempts; ++attempt) {
        if (m_linkFree) {
            m_linkFree = false;
            return true;
        }
        m_clock->sleepMs(kLinkWaitMs);
        processGuiEvents();
    }
    return false;
}

bool Transport::beginCommand(const char *busyMessage)
{
    if (waitLinkFree())
        return true;
    qDebug("%s", busyMessage);
    Q_EMIT commandFailed(QStringLiteral("%1 (the link stayed busy, nothing was sent)")
                             .arg(QLatin1String(busyMessage)));
    return false;
}

void Transport::fillCommand(uchar code, std::initializer_list<uchar> params)
{
    std::memset(m_command, 0, sizeof m_command);
    m_command[1] = code;
    int i = 2;
    for (uchar p : params) {
        if (i > 7)
            break;
        m_command[i++] = p;
    }
    m_command[8] = commandChecksum(m_command + 1);
}

void Transport::prefillAnswer(std::initializer_list<uchar> values)
{
    std::memset(m_answer, 0, sizeof m_answer);
    int i = 2;
    for (uchar v : values) {
        if (i > 8)
            break;
        m_answer[i++] = v;
    }
}

bool Transport::sendSetWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
                            std::initializer_list<uchar> params, const uchar *data, int dataLength)
{
    const QByteArray bytes = heldBytes(params, data, dataLength);
    m_lastSkipped = item && mouseHolds(*item, bytes);
    if (m_lastSkipped)
        return true;
    bool ok = false;
    if (beginCommand(busyMessage)) {
        fillCommand(code, params);
        if (dataLength > 0)
            std::memcpy(m_data, data, static_cast<size_t>(dataLength));
        ok = send(dataLength, true);
    }
    if (item)
        noteSent(*item, bytes, ok);
    return ok;
}

bool Transport::sendSetNoWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
                              std::initializer_list<uchar> params)
{
    const QByteArray bytes = heldBytes(params);
    m_lastSkipped = item && mouseHolds(*item, bytes);
    if (m_lastSkipped)
        return true;
    bool ok = false;
    if (beginCommand(busyMessage)) {
        fillCommand(code, params);
        ok = send(0, false);
        m_clock->sleepMs(kLinkWaitMs);
    }
    if (item)
        noteSent(*item, bytes, ok);
    return ok;
}

bool Transport::hasCommandData(const uchar *src, const char *command)
{
    // A command given no data sends nothing rather than reading through a
    // null pointer.
    if (src)
        return true;
    qDebug("%s: no data given, nothing sent", command);
    Q_EMIT commandFailed(
        QStringLiteral("%1: no data given, nothing sent").arg(QLatin1String(command)));
    return false;
}
