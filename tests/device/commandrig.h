#pragma once

#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"

#include <QByteArray>
#include <QStringList>

// A Hid_Thread connected to a virtual mouse of the given family on a
// virtual clock, with entry 0 of its table selected and attached.
struct CommandRig
{
    static DeviceEntry mouseEntry(int reportLength = 32)
    {
        DeviceEntry e = sampleMouseEntry();
        e.reportLength = reportLength;
        return e;
    }

    // A scrambled rig loads the secrecy code with a link check first.
    explicit CommandRig(VirtualMouse::Family family, int reportLength = 32, bool encoded = false)
        : mouse(withEncode(mouseEntry(reportLength), encoded), &clock)
    {
        mouse.setFamily(family);
        hid.setBackend(&mouse);
        hid.setClock(&clock);
        hid.setModel(DeviceModel{family == VirtualMouse::Family::F560 ? "560" : "553"});
        DeviceEntry e = withEncode(mouseEntry(reportLength), encoded);
        e.path = QString::fromLatin1(mouse.commandPath());
        e.path2 = QString::fromLatin1(mouse.eventPath());
        hid.setDeviceTable({e});
        hid.setCurrentIndex(0);
        if (encoded)
            linked = hid.chkDeviceIsEnCode(0);
    }

    static DeviceEntry withEncode(DeviceEntry e, bool encoded)
    {
        e.isEncode = encoded;
        e.sCode = QStringLiteral("Q7x18K");
        return e;
    }

    // Forgets what was sent so far.
    void clearRecords()
    {
        mouse.trace().restart();
        clock.clearPauses();
    }

    QStringList linesOf(const QString &kind)
    {
        QStringList out;
        for (const QString &l : mouse.trace().lines()) {
            if (l.section(QLatin1Char(' '), 2, 2) == kind)
                out << l;
        }
        return out;
    }

    VirtualClock clock;
    VirtualMouse mouse;
    Hid_Thread hid;
    bool linked = false;
};

// "01 08 00" -> bytes.
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// 1, 2, 3, ... n: data that shows where every byte went.
inline QByteArray pattern(int n)
{
    QByteArray a(n, '\0');
    for (int i = 0; i < n; ++i)
        a[i] = static_cast<char>(i + 1);
    return a;
}
