// The link token, the command helpers, scrambling and the link check.
// Each command's byte contract (block, data stage, answer, pauses, busy
// message) is written at its declaration in hidthread.h.

#include "device/hidthread.h"

#include "device/checksum.h"
#include "device/clock.h"
#include "device/scramble.h"

#include <QDebug>
#include <QList>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
constexpr int kLinkWaitMs = 8;
} // namespace

bool Hid_Thread::waitLinkFree()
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

bool Hid_Thread::beginCommand(const char *busyMessage)
{
    if (waitLinkFree())
        return true;
    qDebug("%s", busyMessage);
    Q_EMIT commandFailed(QStringLiteral("%1 (the link stayed busy, nothing was sent)")
                             .arg(QLatin1String(busyMessage)));
    return false;
}

void Hid_Thread::fillCommand(uchar code, std::initializer_list<uchar> params)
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

void Hid_Thread::prefillAnswer(std::initializer_list<uchar> values)
{
    std::memset(m_answer, 0, sizeof m_answer);
    int i = 2;
    for (uchar v : values) {
        if (i > 8)
            break;
        m_answer[i++] = v;
    }
}

void Hid_Thread::USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[])
{
    scrambleBlock(FIFOBuf, SecrecyCode);
}

void Hid_Thread::USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[])
{
    unscrambleBlock(FIFOBuf, SecrecyCode);
}

bool Hid_Thread::exchangeSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!beginCommand("cmd Failed 00"))
        return false;
    fillCommand(0x00, {byte1, byte2, byte3, byte4});
    // No answer reads as zeros, never as the bytes that were sent.
    prefillAnswer({});
    hidSendGet(0);
    byte1 = m_answer[2];
    byte2 = m_answer[3];
    byte3 = m_answer[4];
    byte4 = m_answer[5];
    return true;
}

void Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    exchangeSecrecyCode(byte1, byte2, byte3, byte4);
}

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    // Another entry is another mouse, whose memory nothing is known of.
    if (index != m_currentIndex)
        m_held.forgetAll();
    m_currentIndex = index;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const uchar r1 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r2 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r3 = static_cast<uchar>(std::rand() & 0xff);
    const uchar r4 = static_cast<uchar>(std::rand() & 0xff);

    if (index >= 0 && index < m_deviceTable.size()) {
        const QString &code = m_deviceTable.at(index).sCode;
        if (code.size() == 6) {
            for (int i = 0; i < 6; ++i)
                m_secrecyCode[i + 1] = static_cast<uchar>(code.at(i).toLatin1());
        }
    }

    uchar a = r1, b = r2, c = r3, d = r4;
    // A link that stays busy means a command is being sent to the device
    // right now, so the device is there: the drawn bytes stay as they are and
    // the check passes. Failing here would disconnect a mouse in the middle
    // of a transfer whenever a device-change notification comes in.
    exchangeSecrecyCode(a, b, c, d);
    // Likewise when another program kept the device lock all along: it is
    // talking to the device, so the device is there.
    if (m_lockTimedOut)
        return true;
    return a == r1 && b == r2 && c == r3 && d == r4;
}

bool Hid_Thread::sendSetWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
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
        ok = hidSend(dataLength, true);
    }
    if (item)
        noteSent(*item, bytes, ok);
    return ok;
}

bool Hid_Thread::sendSetNoWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
                               std::initializer_list<uchar> params)
{
    const QByteArray bytes = heldBytes(params);
    m_lastSkipped = item && mouseHolds(*item, bytes);
    if (m_lastSkipped)
        return true;
    bool ok = false;
    if (beginCommand(busyMessage)) {
        fillCommand(code, params);
        ok = hidSend(0, false);
        m_clock->sleepMs(kLinkWaitMs);
    }
    if (item)
        noteSent(*item, bytes, ok);
    return ok;
}

void Hid_Thread::sendRepeated560(const char *busyMessage, uchar code, uchar value)
{
    // Each block sets the value of one profile; only those the mouse lacks
    // go out, in the same order.
    const int blocks = m_model.gun ? 1 : 4;
    QList<uchar> due;
    for (int p = 1; p <= blocks; ++p) {
        if (!mouseHolds(HeldItem::of560(code, uchar(p)), heldBytes({uchar(p), value})))
            due << uchar(p);
    }
    m_lastSkipped = due.isEmpty();
    if (due.isEmpty())
        return;
    if (!beginCommand(busyMessage)) {
        for (uchar p : due)
            noteSent(HeldItem::of560(code, p), QByteArray(), false);
        return;
    }
    for (int i = 0; i < due.size(); ++i) {
        const uchar p = due.at(i);
        // Every transfer gives the token back, and each one lets GUI events
        // run before it sends. Taking it again keeps a command started from
        // such an event off the link until the last block is out; otherwise
        // it would overwrite the command report this loop is about to send.
        if (i > 0)
            m_linkFree = false;
        fillCommand(code, {p, value});
        noteSent(HeldItem::of560(code, p), heldBytes({p, value}), hidSend(0, true));
    }
}

bool Hid_Thread::hasCommandData(const uchar *src, const char *command)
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
