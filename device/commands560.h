#pragma once

#include <QtGlobal>

class Transport;

// The commands of chip family 560, encoded onto the transport: most
// settings live in 128-byte profile images that the host reads, edits and
// writes back whole. Each command's byte contract (block, data stage,
// answer, pauses, busy message, what the mouse is known to hold) is written
// at the Hid_Thread method of the same code in hidthread.h. Keeps no state
// of its own: any number of them may share one transport.
class Commands560
{
public:
    explicit Commands560(Transport &transport) : m_transport(transport) {}

    void setKeyboardOptions(uchar byte1, uchar byte2);   // 01H
    void setCurrentProfile(uchar profile);               // 02H
    void setReportRate(uchar rate);                      // 03H
    void setCurrentDpi(uchar stage);                     // 04H
    void writeProfile(uchar *src128, uchar profileData); // 0CH
    void setKeyMatrix(uchar *src64, uchar indexAddOne);  // 0DH
    void setMacro(uchar macroId, uchar *src128);         // 0FH
    // 81H; true when the device answered, else the caller's values stay.
    bool getKeyboardOptions(uchar &byte1, uchar &byte2);
    void getCurrentProfile(uchar &byte1);             // 82H
    void getCurrentDpi(uchar &byte1, uchar &byte2);   // 84H
    void readProfile(uchar *src128, uchar profileNo); // 8CH

private:
    // The blocks [code p value] for p = 1..4 (p = 1 only on gun models),
    // 128 ms after each, the link held until the last; only the blocks whose
    // bytes the mouse lacks go out, in the same order.
    void sendPerProfile(const char *busyMessage, uchar code, uchar value);

    Transport &m_transport;
};
