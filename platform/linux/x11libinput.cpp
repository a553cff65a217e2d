#include "platform/linux/x11libinput.h"

#include <QDebug>

#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

// Property calls on a device that has just gone away raise X errors; they
// are counted here instead of ending the program.
int g_errors = 0;

int countError(Display *, XErrorEvent *)
{
    ++g_errors;
    return 0;
}

// The device's USB vendor and product, or false when it has none (the
// virtual core devices, XTEST).
bool productIdOf(Display *display, int device, Atom productId, quint16 *vendor, quint16 *product)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const bool read = XIGetProperty(display, device, productId, 0, 2, False, XA_INTEGER, &type,
                                    &format, &count, &after, &data) == Success &&
                      type == XA_INTEGER && format == 32 && count == 2;
    if (read) {
        // Format 32 arrives as longs.
        const long *ids = reinterpret_cast<const long *>(data);
        *vendor = quint16(ids[0]);
        *product = quint16(ids[1]);
    }
    if (data)
        XFree(data);
    return read;
}

} // namespace

bool setX11LibinputAccelSpeed(quint16 vendor, quint16 product, double speed)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        qDebug() << "No X display to set the pointer speed on";
        return false;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        qDebug() << "The X server has no XInput2";
        XCloseDisplay(display);
        return false;
    }
    const Atom productId = XInternAtom(display, "Device Product ID", True);
    const Atom accelSpeed = XInternAtom(display, "libinput Accel Speed", True);
    const Atom floatType = XInternAtom(display, "FLOAT", True);
    int set = 0;
    if (productId != None && accelSpeed != None && floatType != None) {
        XErrorHandler previous = XSetErrorHandler(countError);
        g_errors = 0;
        int count = 0;
        XIDeviceInfo *devices = XIQueryDevice(display, XIAllDevices, &count);
        for (int i = 0; i < count; ++i) {
            quint16 v = 0;
            quint16 p = 0;
            if (devices[i].use != XISlavePointer ||
                !productIdOf(display, devices[i].deviceid, productId, &v, &p) || v != vendor ||
                p != product)
                continue;
            // The property holds one 32-bit float, passed as a long.
            float value = float(speed);
            long word = 0;
            static_assert(sizeof(float) <= sizeof(long));
            memcpy(&word, &value, sizeof value);
            XIChangeProperty(display, devices[i].deviceid, accelSpeed, floatType, 32,
                             XIPropModeReplace, reinterpret_cast<unsigned char *>(&word), 1);
            ++set;
        }
        if (devices)
            XIFreeDeviceInfo(devices);
        XSync(display, False);
        if (g_errors)
            set = 0;
        XSetErrorHandler(previous);
    }
    XCloseDisplay(display);
    if (!set) {
        qDebug().noquote() << QStringLiteral("No libinput X input device of the mouse %1:%2")
                                  .arg(vendor, 4, 16, QLatin1Char('0'))
                                  .arg(product, 4, 16, QLatin1Char('0'));
        return false;
    }
    return true;
}
