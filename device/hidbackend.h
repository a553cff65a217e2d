#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Opaque handle of an open HID interface; each backend owns what it points to.
struct HidHandle;

// One attached HID interface (one top-level collection) as enumeration
// reports it.
struct HidInterfaceInfo
{
    QByteArray path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
};

// Why open() gave no handle, as far as the backend can tell.
enum class HidOpenFailure
{
    Unknown,          // no cause known (or the path opens now: worth another try)
    Gone,             // the path no longer exists: the device was removed
    PermissionDenied, // the device is there, but this user may not open it
};

// The small HID API the device link is written against. Its contract is the
// one of hidapi:
//  - Buffers of feature and output reports carry the report id in byte 0
//    (0x00 for devices without numbered reports), followed by the report.
//  - Input reports of unnumbered devices arrive without a report id byte.
//  - Every call that transfers returns the number of bytes transferred, or -1
//    on failure (the device is gone or refused the report).
//  - readTimeout() returns 0 when nothing arrived within the time-out.
// Implementations: HidapiBackend (real devices) and VirtualMouse (tests,
// benchmarks and --demo).
class HidBackend
{
public:
    virtual ~HidBackend() = default;

    // Interfaces of the devices with these ids; 0 for both lists everything.
    virtual QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) = 0;
    // nullptr when the path cannot be opened.
    virtual HidHandle *open(const QByteArray &path) = 0;
    // Why open() of this path fails, asked after it did. The answer comes
    // from looking again, not from state kept since the failed call, so it
    // may be asked from any thread. Backends that cannot tell keep this one.
    virtual HidOpenFailure openFailure(const QByteArray &path);
    // 0 on success, -1 on failure.
    virtual int setNonBlocking(HidHandle *h, bool nonBlocking) = 0;
    virtual int sendFeatureReport(HidHandle *h, const uchar *data, int length) = 0;
    // data[0] holds the report id on entry; the result counts it too.
    virtual int getFeatureReport(HidHandle *h, uchar *data, int length) = 0;
    virtual int write(HidHandle *h, const uchar *data, int length) = 0;
    // Blocks until a report arrives.
    virtual int read(HidHandle *h, uchar *data, int length) = 0;
    virtual int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) = 0;
    virtual void close(HidHandle *h) = 0;
};
