// The command slots of the device object, one per command code of either
// family: each sends through that family's command unit.

#include "device/hidthread.h"

void Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    // The four bytes go out and come back overwritten by the device's echo. The link check
    // compares such an echo with what it sent to decide that the device answers.
    m_commands553.exchangeSecrecyCode(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_01H_SetReportRate(uchar rate)
{
    m_commands553.setReportRate(rate);
}

void Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix)
{
    // The index passes through unchanged and counts matrices from 0. 12H's indexAddOne counts them
    // from 1.
    m_commands553.setCurrentKeyMatrix(currentKeyMatrix);
}

void Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    m_commands553.setKeyboardOptions(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    m_commands553.setGunData(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage)
{
    m_commands553.setCurrentDpi(stage);
}

void Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3)
{
    // src3 must hold three bytes: red, green, blue.
    m_commands553.setFixedColor(src3);
}

void Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    m_commands553.setLightingEffect(effect, option1, option2);
}

void Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    // The command unit takes 4 data bytes for type 2 and 24 for any other type. So src24 needs 24
    // readable bytes unless type is 2.
    m_commands553.setColorTable(type, src24);
}

void Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    // src8 always carries all eight DPI codes. dpiStage only says how many of them are in use.
    m_commands553.setDpiSet(dpiStage, src8);
}

void Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    m_commands553.setKeyMatrix(src64, indexAddOne);
}

void Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    m_commands553.setMacro(macroId, src128);
}

void Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3,
                                              uchar &byte4)
{
    // Whether the device answered is dropped here. Callers that need it use getKeyboardOptions553,
    // which returns it.
    m_commands553.getKeyboardOptions(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    m_commands553.getCurrentDpi(byte1);
}

void Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2)
{
    m_commands560.setKeyboardOptions(byte1, byte2);
}

void Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile)
{
    m_commands560.setCurrentProfile(profile);
}

void Hid_Thread::hid560_03H_SetReportRate(uchar rate)
{
    // One call sends one block per profile, four on most models and one on gun models. At 128 ms
    // after each, a full send takes about 4 x 128 = 512 ms.
    m_commands560.setReportRate(rate);
}

void Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage)
{
    m_commands560.setCurrentDpi(stage);
}

void Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData)
{
    m_commands560.writeProfile(src128, profileData);
}

void Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    // The command unit pads the 64-byte matrix with zeros to a 128-byte data stage.
    m_commands560.setKeyMatrix(src64, indexAddOne);
}

void Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128)
{
    m_commands560.setMacro(macroId, src128);
}

void Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    // As with 83H, the answered flag is returned only by getKeyboardOptions560.
    m_commands560.getKeyboardOptions(byte1, byte2);
}

void Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1)
{
    m_commands560.getCurrentProfile(byte1);
}

void Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    // byte1 is both input and output: it names the profile asked for, then holds the profile the
    // answer names.
    m_commands560.getCurrentDpi(byte1, byte2);
}

void Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    // src128 must hold 128 bytes; a null pointer sends nothing.
    m_commands560.readProfile(src128, profileNo);
}
