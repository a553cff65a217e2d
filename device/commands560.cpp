// The commands of chip family 560: most settings live in 128-byte profile
// images that the host reads, edits and writes back whole.
// Each command's byte contract (block, data stage, answer, pauses, busy
// message, what the mouse is known to hold) is written at the Hid_Thread
// method of the same code in hidthread.h.

#include "device/commands560.h"

#include "device/transport.h"

#include "device/profileimage560.h"

#include <QList>

#include <cstring>

namespace {
constexpr int kImageSize = 128;
constexpr int kKeyMatrixSize = 64;
// The image bytes follow the block's image number and length in the held
// bytes.
constexpr int kHeldImageOffset = 2;

HeldItem item(uchar code, uchar index = 0)
{
    return HeldItem::of560(code, index);
}
} // namespace

void Commands560::setKeyboardOptions(uchar byte1, uchar byte2)
{
    // The busy messages of 01H, 03H and 0DH name the family-553 command of
    // the same role; tools that watch the debug channel know them so.
    m_transport.sendSetNoWait(item(0x01), "cmd Failed 03", 0x01, {byte1, byte2});
}

void Commands560::setCurrentProfile(uchar profile)
{
    m_transport.noteSelection(
        true, profile, m_transport.sendSetNoWait(std::nullopt, "cmd Failed 02", 0x02, {profile}));
}

void Commands560::setReportRate(uchar rate)
{
    sendPerProfile("cmd Failed 01", 0x03, rate);
}

void Commands560::setCurrentDpi(uchar stage)
{
    sendPerProfile("cmd Failed 04", 0x04, stage);
}

void Commands560::writeProfile(uchar *src128, uchar profileData)
{
    if (!m_transport.hasCommandData(src128, "hid560_0CH_setProfile"))
        return;
    const std::optional<QByteArray> before = m_transport.held().held(item(0x0C, profileData));
    // 0x80 is the length of the data stage.
    m_transport.sendSetWait(item(0x0C, profileData), "cmd Failed 0C", 0x0C, {profileData, 0x80},
                            src128, kImageSize);
    // With other stages in use the mouse may leave a stage that is no longer
    // one of them.
    const int mask = kHeldImageOffset + ProfileImage560::kStageMask;
    if (!m_transport.lastCommandSkipped() && profileData >= ProfileImage560::kFirstUserImage &&
        profileData <= ProfileImage560::kLastUserImage &&
        (!before || before->size() <= mask ||
         uchar(before->at(mask)) != src128[ProfileImage560::kStageMask]))
        m_transport.held().forget(item(0x04, profileData));
}

void Commands560::setKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!m_transport.hasCommandData(src64, "hid560_0DH_SetKeyMatrix"))
        return;
    // The device takes key matrices in 128-byte stages: the 64-byte matrix
    // padded with zeros.
    uchar padded[kImageSize] = {};
    std::memcpy(padded, src64, kKeyMatrixSize);
    m_transport.sendSetWait(item(0x0D, indexAddOne), "cmd Failed 12", 0x0D, {indexAddOne, 0x80},
                            padded, kImageSize);
}

void Commands560::setMacro(uchar macroId, uchar *src128)
{
    if (!m_transport.hasCommandData(src128, "hid560_0FH_SetMacroKey"))
        return;
    m_transport.sendSetWait(item(0x0F, macroId), "cmd Failed 0F", 0x0F, {macroId, 0x80}, src128,
                            kImageSize);
}

bool Commands560::getKeyboardOptions(uchar &byte1, uchar &byte2)
{
    if (!m_transport.beginCommand("cmd Failed 81"))
        return false;
    m_transport.fillCommand(0x81, {});
    m_transport.prefillAnswer({byte1, byte2});
    const bool answered = m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    byte2 = answer[3];
    if (answered)
        m_transport.noteAnswer(item(0x01), heldBytes({byte1, byte2}));
    return answered;
}

void Commands560::getCurrentProfile(uchar &byte1)
{
    if (!m_transport.beginCommand("cmd Failed 82"))
        return;
    m_transport.fillCommand(0x82, {});
    m_transport.prefillAnswer({byte1});
    const bool answered = m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    if (answered && m_transport.isModelFamily(true))
        m_transport.noteSelection(true, byte1, true);
}

void Commands560::getCurrentDpi(uchar &byte1, uchar &byte2)
{
    if (!m_transport.beginCommand("cmd Failed 84"))
        return;
    m_transport.fillCommand(0x84, {byte1});
    m_transport.prefillAnswer({byte1, byte2});
    const bool answered = m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    byte2 = answer[3];
    if (answered)
        m_transport.noteAnswer(item(0x04, byte1), heldBytes({byte1, byte2}));
}

void Commands560::readProfile(uchar *src128, uchar profileNo)
{
    if (!m_transport.hasCommandData(src128, "hid560_8CH_readProfile"))
        return;
    if (!m_transport.beginCommand("cmd Failed 8c"))
        return;
    m_transport.fillCommand(0x8C, {profileNo});
    m_transport.prefillAnswer({});
    // The caller's image changes only when the whole image came. A read that
    // breaks off part way must not leave a mix of new and old bytes: the
    // image is edited and written back to the device whole.
    if (m_transport.sendGet(kImageSize)) {
        std::memcpy(src128, m_transport.dataBuffer(), kImageSize);
        m_transport.noteAnswer(item(0x0C, profileNo),
                               heldBytes({profileNo, 0x80}, m_transport.dataBuffer(), kImageSize));
    }
}

void Commands560::sendPerProfile(const char *busyMessage, uchar code, uchar value)
{
    // Each block sets the value of one profile; only those the mouse lacks
    // go out, in the same order.
    const int blocks = m_transport.model().gun ? 1 : 4;
    QList<uchar> due;
    for (int p = 1; p <= blocks; ++p) {
        if (!m_transport.mouseHolds(HeldItem::of560(code, uchar(p)), heldBytes({uchar(p), value})))
            due << uchar(p);
    }
    m_transport.setLastCommandSkipped(due.isEmpty());
    if (due.isEmpty())
        return;
    if (!m_transport.beginCommand(busyMessage)) {
        for (uchar p : due)
            m_transport.noteSent(HeldItem::of560(code, p), QByteArray(), false);
        return;
    }
    for (int i = 0; i < due.size(); ++i) {
        const uchar p = due.at(i);
        // Every transfer gives the token back, and each one lets GUI events
        // run before it sends. Taking it again keeps a command started from
        // such an event off the link until the last block is out; otherwise
        // it would overwrite the command report this loop is about to send.
        if (i > 0)
            m_transport.holdLink();
        m_transport.fillCommand(code, {p, value});
        m_transport.noteSent(HeldItem::of560(code, p), heldBytes({p, value}),
                             m_transport.send(0, true));
    }
}
