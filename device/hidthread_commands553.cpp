// The commands of chip family 553: one command per setting, the host keeps
// no image of the device memory.
// Each command's byte contract (block, data stage, answer, pauses, busy
// message, what the mouse is known to hold) is written at its declaration in
// hidthread.h.

#include "device/hidthread.h"

namespace {
HeldItem item(uchar code, uchar index = 0)
{
    return HeldItem::of553(code, index);
}
} // namespace

void Hid_Thread::hid553_01H_SetReportRate(uchar rate)
{
    sendSetWait(item(0x01), "cmd Failed 01", 0x01, {rate});
}

void Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix)
{
    noteSelection(false, currentKeyMatrix,
                  sendSetWait(std::nullopt, "cmd Failed 02", 0x02, {currentKeyMatrix}));
}

void Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    sendSetNoWait(item(0x03), "cmd Failed 03", 0x03, {byte1, byte2, byte3, byte4});
}

void Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    // Block byte 1 stays 0; repeat count, X step, Y step and slot follow it.
    sendSetNoWait(item(0x04, byte4), "cmd Failed 04", 0x04, {0, byte1, byte2, byte3, byte4});
}

void Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage)
{
    sendSetWait(item(0x0B), "cmd Failed 0B", 0x0B, {stage});
}

void Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3)
{
    if (!hasCommandData(src3, "hid553_0CH_SetFixLEDColor"))
        return;
    sendSetWait(item(0x0C), "cmd Failed 0C", 0x0C, {src3[0], src3[1], src3[2]});
    // The mouse shows the fixed colour or the colour table, whichever came
    // last: the table it holds is not what it shows any more.
    if (!m_lastSkipped)
        m_held.forget(item(0x10));
}

void Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    sendSetWait(item(0x0D), "cmd Failed 0D", 0x0D, {effect, option1, option2});
}

void Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    if (!hasCommandData(src24, "hid553_10H_SetLED8StageColor"))
        return;
    // Type 2 carries only the first 4 bytes of the colour table.
    const uchar n = type == 2 ? 4 : 24;
    sendSetWait(item(0x10), "cmd Failed 10", 0x10, {type, n}, src24, n);
    if (!m_lastSkipped)
        m_held.forget(item(0x0C));
}

void Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    if (!hasCommandData(src8, "hid553_11H_SetDPISet"))
        return;
    const std::optional<QByteArray> before = m_held.held(item(0x11));
    sendSetWait(item(0x11), "cmd Failed 11", 0x11, {dpiStage, 0x08}, src8, 8);
    // With another number of stages the mouse may leave a stage that is no
    // longer in use.
    if (!m_lastSkipped && (!before || before->isEmpty() || uchar(before->at(0)) != dpiStage))
        m_held.forget(item(0x0B));
}

void Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!hasCommandData(src64, "hid553_12H_SetKeyMatrix"))
        return;
    sendSetWait(item(0x12, indexAddOne), "cmd Failed 12", 0x12, {indexAddOne, 0x40, 0x08}, src64,
                64);
}

void Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    if (!hasCommandData(src128, "hid553_13H_SetMacroKey"))
        return;
    sendSetWait(item(0x13, macroId), "cmd Failed 13", 0x13, {macroId, 0x80}, src128, 128);
}

bool Hid_Thread::getKeyboardOptions553(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!beginCommand("cmd Failed 83"))
        return false;
    fillCommand(0x83, {});
    // Without an answer the caller's values come back unchanged.
    prefillAnswer({byte1, byte2, byte3, byte4});
    const bool answered = hidSendGet(0);
    byte1 = m_answer[2];
    byte2 = m_answer[3];
    byte3 = m_answer[4];
    byte4 = m_answer[5];
    if (answered)
        noteAnswer(item(0x03), heldBytes({byte1, byte2, byte3, byte4}));
    return answered;
}

void Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3,
                                              uchar &byte4)
{
    getKeyboardOptions553(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    if (!beginCommand("cmd Failed 8BH"))
        return;
    fillCommand(0x8B, {});
    prefillAnswer({byte1});
    const bool answered = hidSendGet(0);
    byte1 = m_answer[2];
    if (answered)
        noteAnswer(item(0x0B), heldBytes({byte1}));
}
