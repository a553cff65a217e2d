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
// The firmware speaks one command family at a time (553 by default). Its
// state starts as a fresh device holds it (see setFamily()), is changed
// only by the commands of that family, and is readable for tests. Commands
// of the other family, unknown codes and blocks with a wrong checksum change
// nothing and are answered with zeros; the link-check command 00H answers on
// both families.
//
// With a VirtualClock, a read of the event interface with a time-out ends
// when a report arrives, when the device goes away, or when the virtual time
// passes the time-out (a test advances the clock); as a fallback it also ends
// after the time-out in real time and then moves the clock to the deadline.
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
        DenyAccess,     // as RefuseOpen, for lack of permission (no udev rule)
    };

    enum class Family
    {
        F553,
        F560
    };

    // Sizes of the firmware's memories.
    static constexpr int kImageCount = 5; // profile images 0..4 (family 560)
    static constexpr int kImageSize = 128;
    static constexpr int kKeyMatrixCount = 4; // key matrices 1..4
    static constexpr int kMacroCount = 12;    // macro slots 1..12
    static constexpr int kGunSlotCount = 3;   // gun slots 0..2 (family 553)

    VirtualMouse(const DeviceEntry &identity, Clock *clock);
    ~VirtualMouse() override;

    // Selects the command family and resets the firmware to the state of a
    // fresh device of that family:
    //  - report rate code 1 (1000 Hz) and DPI stage 1, per p = 1..4 on
    //    family 560 (family 553 keeps one of each, read with p = 1);
    //  - current key matrix 0 (553), current profile 1 (560);
    //  - keyboard options all zero (4 bytes on 553, 2 on 560);
    //  - DPI set 03 07 0f 1f 80 80 80 80 with 4 stages in use (553);
    //  - fixed LED colour ff 00 00, lighting effect 01 ff 00 (553);
    //  - zone colours: red, green, blue, yellow, cyan, magenta, white,
    //    orange (553, and in images 0 and 1 on 560);
    //  - gun slots, key matrices and macro slots all zero (key matrices
    //    64 bytes on 553, 128 on 560; macros 128 bytes);
    //  - profile images (560): byte 0 holds the image number; images 1..4
    //    hold lighting 01 ff 00 at 71..73, the DPI codes 03 07 0f 1f 80 80 80
    //    80 at 84..91 and again at 92..99, the stage mask 0f at 100 and the
    //    zone colours at 104..127; image 0 holds the zone colours at 24..47;
    //    every other byte is zero.
    void setFamily(Family family);
    Family family() const;

    // The mouse's DPI button: the stage becomes current (for the current
    // profile on 560) and [06 07 00 stage] goes out on the event interface.
    void pressDpiButton(int stage);

    // Firmware state. Indices outside the ranges above give 0 or an empty
    // array.
    uchar reportRate(int p = 1) const;
    uchar dpiStage(int p = 1) const;
    uchar currentKeyMatrix() const;
    uchar currentProfile() const;
    QByteArray keyboardOptions() const;
    void setKeyboardOptions(const QByteArray &options);
    QByteArray gunData(int slot) const; // repeat count, X step, Y step
    QByteArray fixedLedColor() const;
    QByteArray lightingEffect() const; // effect, option 1, option 2
    QByteArray zoneColors() const;
    uchar colorType() const; // type byte of the last 8-zone colour write
    QByteArray dpiSet() const;
    uchar dpiStageCount() const;
    QByteArray keyMatrix(int n) const;
    QByteArray macro(int slot) const;
    QByteArray profileImage(int n) const;
    void setProfileImage(int n, const QByteArray &image);

    const DeviceEntry &identity() const { return m_identity; }
    QByteArray commandPath() const;
    QByteArray eventPath() const;

    void plug();
    void unplug();
    bool isPlugged() const;

    void setFault(Fault fault);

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
    HidOpenFailure openFailure(const QByteArray &path) override;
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
    void runCommand553(const uchar *block);
    void runCommand560(const uchar *block);
    // The command announces a data stage of this many bytes.
    void expectData(int length);

    struct Firmware
    {
        uchar reportRate[5] = {}; // by p = 1..4; family 553 uses p = 1
        uchar dpiStage[5] = {};
        uchar currentKeyMatrix = 0;
        uchar currentProfile = 0;
        QByteArray options;
        QByteArray gunData[kGunSlotCount];
        QByteArray fixedColor;
        QByteArray effect;
        QByteArray zoneColors;
        uchar colorType = 0;
        QByteArray dpiSet;
        uchar dpiStageCount = 0;
        QByteArray keyMatrix[kKeyMatrixCount + 1]; // 1..4
        QByteArray macro[kMacroCount + 1];         // 1..12
        QByteArray image[kImageCount];
    };
    void resetFirmwareLocked();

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

    Family m_family = Family::F553;
    Firmware m_fw;
};
