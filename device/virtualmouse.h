#pragma once

#include "device/deviceentry.h"
#include "device/hidbackend.h"
#include "device/wiretrace.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

class Clock;

// A model of the mouse that runs every part of the device link without
// hardware. It takes its identity (ids, usages, report length, scrambling flag
// and secrecy code) from a device-table entry, shows up in enumeration with a
// command interface and an event interface, answers command blocks as the
// firmware does, and records every report it exchanges in a wire trace.
//
// Paths are "virtual:<vid>:<pid>:cmd" and "virtual:<vid>:<pid>:event".
//
// Threads: the GUI thread sends commands while the report listener reads the
// event interface from a pool thread; every member is guarded by one mutex.
class VirtualMouse : public HidBackend
{
public:
    // Ways to misbehave on request, for the failure paths of the host.
    enum class Fault
    {
        None,
        RefuseOpen,     // the interfaces show up but cannot be opened
        NoAnswer,       // reading the answer feature report fails (-1)
        WrongAnswer,    // the answer block is garbage
        ShortRead,      // input reports of the read stage come back half long
        ReadNeverComes, // the read stage gets nothing (time-out)
        FailWrite,      // output reports of a data stage fail (-1)
    };

    VirtualMouse(const DeviceEntry &identity, Clock *clock);
    ~VirtualMouse() override;

    const DeviceEntry &identity() const { return m_identity; }
    QByteArray commandPath() const;
    QByteArray eventPath() const;

    void plug();
    void unplug();
    bool isPlugged() const;

    void setFault(Fault fault);
    Fault fault() const;

    // Queues a report on the event interface (4 bytes for a DPI switch).
    void sendEvent(const QByteArray &report);

    WireTrace &trace() { return m_trace; }

    // Plain (unscrambled) command blocks received so far, in order.
    QList<QByteArray> receivedBlocks() const;
    // Payloads of the completed data stages, in order.
    QList<QByteArray> receivedData() const;
    // Number of interfaces currently open.
    int openHandles() const;

    // HidBackend
    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override;
    HidHandle *open(const QByteArray &path) override;
    int setNonBlocking(HidHandle *h, bool nonBlocking) override;
    int sendFeatureReport(HidHandle *h, const uchar *data, int length) override;
    int getFeatureReport(HidHandle *h, uchar *data, int length) override;
    int write(HidHandle *h, const uchar *data, int length) override;
    int read(HidHandle *h, uchar *data, int length) override;
    int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) override;
    void close(HidHandle *h) override;

private:
    struct Handle;

    bool isLive(HidHandle *h) const;
    Handle *handle(HidHandle *h) const;
    int readLocked(Handle *h, uchar *data, int length, int timeoutMs);
    // Firmware: one plain command block arrived.
    void runCommand(const uchar *block);
    // Firmware: the data stage announced by the last command is complete.
    void finishDataStage();
    void setAnswer(uchar code, std::initializer_list<uchar> values);

    DeviceEntry m_identity;
    Clock *m_clock;
    WireTrace m_trace;
    uchar m_secrecyCode[8] = {};

    mutable QMutex m_mutex;
    QWaitCondition m_eventArrived;
    bool m_plugged = true;
    Fault m_fault = Fault::None;
    QList<Handle *> m_handles;

    uchar m_answer[8] = {};      // plain answer block served by the next get
    int m_expectedData = 0;      // bytes of the data stage still to come
    QByteArray m_dataStage;      // data stage received so far
    uchar m_dataCommand[8] = {}; // the command that announced it
    QByteArray m_readStage;      // bytes the read stage still has to serve
    QList<QByteArray> m_events;  // pending reports of the event interface

    QList<QByteArray> m_blocks;
    QList<QByteArray> m_data;
};
