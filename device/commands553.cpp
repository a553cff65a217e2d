// The commands of chip family 553: one command per setting, the host keeps
// no image of the device memory.
// Each command's byte contract (block, data stage, answer, pauses, busy
// message, what the mouse is known to hold) is written at the Hid_Thread
// method of the same code in hidthread.h.

#include "device/commands553.h"

#include "device/transport.h"

namespace {
HeldItem item(uchar code, uchar index = 0)
{
    return HeldItem::of553(code, index);
}
} // namespace

bool Commands553::exchangeSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!m_transport.beginCommand("cmd Failed 00"))
        return false;
    m_transport.fillCommand(0x00, {byte1, byte2, byte3, byte4});
    // No answer reads as zeros, never as the bytes that were sent.
    m_transport.prefillAnswer({});
    m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    byte2 = answer[3];
    byte3 = answer[4];
    byte4 = answer[5];
    return true;
}

void Commands553::setReportRate(uchar rate)
{
    m_transport.sendSetWait(item(0x01), "cmd Failed 01", 0x01, {rate});
}

void Commands553::setCurrentKeyMatrix(uchar currentKeyMatrix)
{
    m_transport.noteSelection(
        false, currentKeyMatrix,
        m_transport.sendSetWait(std::nullopt, "cmd Failed 02", 0x02, {currentKeyMatrix}));
}

void Commands553::setKeyboardOptions(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    m_transport.sendSetNoWait(item(0x03), "cmd Failed 03", 0x03, {byte1, byte2, byte3, byte4});
}

void Commands553::setGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    // Block byte 1 stays 0; repeat count, X step, Y step and slot follow it.
    m_transport.sendSetNoWait(item(0x04, byte4), "cmd Failed 04", 0x04,
                              {0, byte1, byte2, byte3, byte4});
}

void Commands553::setCurrentDpi(uchar stage)
{
    m_transport.sendSetWait(item(0x0B), "cmd Failed 0B", 0x0B, {stage});
}

void Commands553::setFixedColor(uchar *src3)
{
    if (!m_transport.hasCommandData(src3, "hid553_0CH_SetFixLEDColor"))
        return;
    m_transport.sendSetWait(item(0x0C), "cmd Failed 0C", 0x0C, {src3[0], src3[1], src3[2]});
    // The mouse shows the fixed colour or the colour table, whichever came
    // last: the table it holds is not what it shows any more.
    if (!m_transport.lastCommandSkipped())
        m_transport.held().forget(item(0x10));
}

void Commands553::setLightingEffect(uchar effect, uchar option1, uchar option2)
{
    m_transport.sendSetWait(item(0x0D), "cmd Failed 0D", 0x0D, {effect, option1, option2});
}

void Commands553::setColorTable(uchar type, uchar *src24)
{
    if (!m_transport.hasCommandData(src24, "hid553_10H_SetLED8StageColor"))
        return;
    // Type 2 carries only the first 4 bytes of the colour table.
    const uchar n = type == 2 ? 4 : 24;
    m_transport.sendSetWait(item(0x10), "cmd Failed 10", 0x10, {type, n}, src24, n);
    if (!m_transport.lastCommandSkipped())
        m_transport.held().forget(item(0x0C));
}

void Commands553::setDpiSet(uchar dpiStage, uchar *src8)
{
    if (!m_transport.hasCommandData(src8, "hid553_11H_SetDPISet"))
        return;
    const std::optional<QByteArray> before = m_transport.held().held(item(0x11));
    m_transport.sendSetWait(item(0x11), "cmd Failed 11", 0x11, {dpiStage, 0x08}, src8, 8);
    // With another number of stages the mouse may leave a stage that is no
    // longer in use.
    if (!m_transport.lastCommandSkipped() &&
        (!before || before->isEmpty() || uchar(before->at(0)) != dpiStage))
        m_transport.held().forget(item(0x0B));
}

void Commands553::setKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!m_transport.hasCommandData(src64, "hid553_12H_SetKeyMatrix"))
        return;
    m_transport.sendSetWait(item(0x12, indexAddOne), "cmd Failed 12", 0x12,
                            {indexAddOne, 0x40, 0x08}, src64, 64);
}

void Commands553::setMacro(uchar macroId, uchar *src128)
{
    if (!m_transport.hasCommandData(src128, "hid553_13H_SetMacroKey"))
        return;
    m_transport.sendSetWait(item(0x13, macroId), "cmd Failed 13", 0x13, {macroId, 0x80}, src128,
                            128);
}

bool Commands553::getKeyboardOptions(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!m_transport.beginCommand("cmd Failed 83"))
        return false;
    m_transport.fillCommand(0x83, {});
    // Without an answer the caller's values come back unchanged.
    m_transport.prefillAnswer({byte1, byte2, byte3, byte4});
    const bool answered = m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    byte2 = answer[3];
    byte3 = answer[4];
    byte4 = answer[5];
    if (answered)
        m_transport.noteAnswer(item(0x03), heldBytes({byte1, byte2, byte3, byte4}));
    return answered;
}

void Commands553::getCurrentDpi(uchar &byte1)
{
    if (!m_transport.beginCommand("cmd Failed 8BH"))
        return;
    m_transport.fillCommand(0x8B, {});
    m_transport.prefillAnswer({byte1});
    const bool answered = m_transport.sendGet(0);
    const uchar *answer = m_transport.answerReport();
    byte1 = answer[2];
    if (answered)
        m_transport.noteAnswer(item(0x0B), heldBytes({byte1}));
}
