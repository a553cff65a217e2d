// The commands of chip family 560: most settings live in 128-byte profile
// images that the host reads, edits and writes back whole.
// Each command's byte contract (block, data stage, answer, pauses, busy
// message, what the mouse is known to hold) is written at its declaration in
// hidthread.h.

#include "device/hidthread.h"

#include "device/profileimage560.h"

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

void Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2)
{
    // The busy messages of 01H, 03H and 0DH name the family-553 command of
    // the same role; tools that watch the debug channel know them so.
    sendSetNoWait(item(0x01), "cmd Failed 03", 0x01, {byte1, byte2});
}

void Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile)
{
    noteSelection(true, profile, sendSetNoWait(std::nullopt, "cmd Failed 02", 0x02, {profile}));
}

void Hid_Thread::hid560_03H_SetReportRate(uchar rate)
{
    sendRepeated560("cmd Failed 01", 0x03, rate);
}

void Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage)
{
    sendRepeated560("cmd Failed 04", 0x04, stage);
}

void Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData)
{
    if (!hasCommandData(src128, "hid560_0CH_setProfile"))
        return;
    const std::optional<QByteArray> before = m_held.held(item(0x0C, profileData));
    // 0x80 is the length of the data stage.
    sendSetWait(item(0x0C, profileData), "cmd Failed 0C", 0x0C, {profileData, 0x80}, src128,
                kImageSize);
    // With other stages in use the mouse may leave a stage that is no longer
    // one of them.
    const int mask = kHeldImageOffset + ProfileImage560::kStageMask;
    if (!m_lastSkipped && profileData >= ProfileImage560::kFirstUserImage &&
        profileData <= ProfileImage560::kLastUserImage &&
        (!before || before->size() <= mask ||
         uchar(before->at(mask)) != src128[ProfileImage560::kStageMask]))
        m_held.forget(item(0x04, profileData));
}

void Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!hasCommandData(src64, "hid560_0DH_SetKeyMatrix"))
        return;
    // The device takes key matrices in 128-byte stages: the 64-byte matrix
    // padded with zeros.
    uchar padded[kImageSize] = {};
    std::memcpy(padded, src64, kKeyMatrixSize);
    sendSetWait(item(0x0D, indexAddOne), "cmd Failed 12", 0x0D, {indexAddOne, 0x80}, padded,
                kImageSize);
}

void Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128)
{
    if (!hasCommandData(src128, "hid560_0FH_SetMacroKey"))
        return;
    sendSetWait(item(0x0F, macroId), "cmd Failed 0F", 0x0F, {macroId, 0x80}, src128, kImageSize);
}

bool Hid_Thread::getKeyboardOptions560(uchar &byte1, uchar &byte2)
{
    if (!beginCommand("cmd Failed 81"))
        return false;
    fillCommand(0x81, {});
    prefillAnswer({byte1, byte2});
    const bool answered = hidSendGet(0);
    byte1 = m_answer[2];
    byte2 = m_answer[3];
    if (answered)
        noteAnswer(item(0x01), heldBytes({byte1, byte2}));
    return answered;
}

void Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    getKeyboardOptions560(byte1, byte2);
}

void Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1)
{
    if (!beginCommand("cmd Failed 82"))
        return;
    fillCommand(0x82, {});
    prefillAnswer({byte1});
    const bool answered = hidSendGet(0);
    byte1 = m_answer[2];
    if (answered && isModelFamily(true))
        noteSelection(true, byte1, true);
}

void Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    if (!beginCommand("cmd Failed 84"))
        return;
    fillCommand(0x84, {byte1});
    prefillAnswer({byte1, byte2});
    const bool answered = hidSendGet(0);
    byte1 = m_answer[2];
    byte2 = m_answer[3];
    if (answered)
        noteAnswer(item(0x04, byte1), heldBytes({byte1, byte2}));
}

void Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    if (!hasCommandData(src128, "hid560_8CH_readProfile"))
        return;
    if (!beginCommand("cmd Failed 8c"))
        return;
    fillCommand(0x8C, {profileNo});
    prefillAnswer({});
    // The caller's image changes only when the whole image came. A read that
    // breaks off part way must not leave a mix of new and old bytes: the
    // image is edited and written back to the device whole.
    if (hidSendGet(kImageSize)) {
        std::memcpy(src128, m_data, kImageSize);
        noteAnswer(item(0x0C, profileNo), heldBytes({profileNo, 0x80}, m_data, kImageSize));
    }
}
