#pragma once

#include <QtGlobal>

class Transport;

// The commands of chip family 553, encoded onto the transport: one command
// per setting, the host keeps no image of the device memory. Each
// command's byte contract (block, data stage, answer, pauses, busy message,
// what the mouse is known to hold) is written at the Hid_Thread method of
// the same code in hidthread.h. Keeps no state of its own: any number of
// them may share one transport.
class Commands553
{
public:
    explicit Commands553(Transport &transport) : m_transport(transport) {}

    // 00H: the device echoes the four bytes; no answer reads as zeros.
    // False when the link stayed busy.
    bool exchangeSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void setReportRate(uchar rate);                                              // 01H
    void setCurrentKeyMatrix(uchar currentKeyMatrix);                            // 02H
    void setKeyboardOptions(uchar byte1, uchar byte2, uchar byte3, uchar byte4); // 03H
    void setGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4);         // 04H
    void setCurrentDpi(uchar stage);                                             // 0BH
    void setFixedColor(uchar *src3);                                             // 0CH
    void setLightingEffect(uchar effect, uchar option1, uchar option2);          // 0DH
    void setColorTable(uchar type, uchar *src24);                                // 10H
    void setDpiSet(uchar dpiStage, uchar *src8);                                 // 11H
    void setKeyMatrix(uchar *src64, uchar indexAddOne);                          // 12H
    void setMacro(uchar macroId, uchar *src128);                                 // 13H
    // 83H; true when the device answered, else the caller's values stay.
    bool getKeyboardOptions(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void getCurrentDpi(uchar &byte1); // 8BH

private:
    Transport &m_transport;
};
