// The report listener: follows the mouse's DPI button and notices removal.

#include "device/hidthread.h"

void Hid_Thread::startReportListener(uint index)
{
    Q_UNUSED(index);
    // Filled in with the listener task; until then nothing listens.
    m_listening = false;
}

void Hid_Thread::stopReportListener()
{
    m_listening = false;
}

void Hid_Thread::reportListenerLoop(uint index)
{
    Q_UNUSED(index);
}
