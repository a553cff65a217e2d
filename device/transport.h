#pragma once

#include "device/devicemodel.h"
#include "device/heldstate.h"

#include <QObject>

#include <initializer_list>
#include <memory>
#include <optional>

class Clock;
class DeviceDetector;
class DeviceLock;
class HidBackend;
struct DeviceEntry;
struct HidHandle;

// The packet exchange with the command interface of the current device: the
// link token that keeps one command at a time on the link, the 9-byte
// command report (scrambled when the entry asks for it) with its data or
// read stage, the device lock shared with other programs, the pauses the
// mouse needs (through the clock) and the record of what the mouse holds.
// The family command units (device/commands553.h, device/commands560.h)
// encode their commands with the send modes below.
//
// Commands run on the thread that calls them; only the report listener
// touches the record of what the mouse holds from another thread, and that
// record is safe for it.
class Transport : public QObject
{
    Q_OBJECT

public:
    // Size of the data buffer: the largest data or read stage of any command.
    static constexpr int kDataBufferSize = 128;
    // Bound on the wait for each input report of a read stage; a time-out
    // fails the transfer so a silent device cannot stop the GUI.
    static constexpr int kReadStageTimeoutMs = 1000;
    // Attempts of waitLinkFree(), 8 ms apart.
    static constexpr int kLinkWaitAttempts = 255;
    // Bound on the wait for the device lock another program holds (one of
    // its transfers takes well under a second).
    static constexpr int kDeviceLockWaitMs = 5000;

    // Sends to the entries of the devices' table; the HID backend and the
    // clock default to the real ones (hidapi, sleeping the thread).
    explicit Transport(DeviceDetector &devices, QObject *parent = nullptr);
    ~Transport() override;

    void setBackend(HidBackend *backend) { m_backend = backend; }
    HidBackend *backend() const { return m_backend; }
    void setClock(Clock *clock) { m_clock = clock; }
    Clock *clock() const { return m_clock; }
    // How long a transfer waits for the device lock before it fails; always
    // real time, whatever the clock, because the holder is another process.
    // 0 tries once.
    void setDeviceLockWaitMs(int ms) { m_deviceLockWaitMs = ms; }

    // The entry of the device table transfers go to.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    // Makes entry index current for a link check: what the mouse holds is
    // forgotten when it is another entry (another mouse), and the entry's
    // secrecy code is loaded.
    void selectDevice(int index);
    const uchar *secrecyCode() const { return m_secrecyCode; }
    // The last transfer failed because another program kept the lock.
    bool lockTimedOut() const { return m_lockTimedOut; }

    // The mouse model: which family's commands are the mouse's own, and
    // whether it has gun slots. Setting it forgets what the mouse holds.
    void setModel(const DeviceModel &model);
    const DeviceModel &model() const { return m_model; }
    void setGunModel(bool gun) { m_model.gun = gun; }

    // ---- The link token
    bool isLinkFree() const { return m_linkFree; }
    void releaseLink() { m_linkFree = true; }
    // Takes the token again between the transfers of one command made of
    // several: each transfer gives it back, and each one lets GUI events run
    // before it sends.
    void holdLink() { m_linkFree = false; }
    // Takes the token, waiting for it kLinkWaitAttempts x 8 ms.
    bool waitLinkFree();

    // ---- Packet exchange
    // Opens the command interface of entry index; null (and the path
    // cleared) when it cannot be opened.
    HidHandle *openCommandInterface(int index);
    // Sends the command report, then dataLength bytes of the data buffer as
    // output reports (120 ms after each); with settle, 128 ms after the
    // block and, when there is data, 128 ms after it. Releases the link;
    // false (and commandFailed) when a step failed.
    bool send(int dataLength, bool settle);
    // Sends the command report, reads the 9-byte answer report, then
    // readLength bytes of input reports into the data buffer. The answer is
    // deciphered on scrambled entries when there is no read stage (the only
    // answers anyone reads). No pauses. Releases the link; false (and
    // commandFailed) when a step failed or a report came short.
    bool sendGet(int readLength);
    // 128 ms, as two halves of 64 ms.
    void pauseAfterSend();

    uchar *commandReport() { return m_command; }
    uchar *answerReport() { return m_answer; }
    uchar *dataBuffer() { return m_data; }

    // ---- Building blocks of the commands
    // Takes the link token, or prints the busy message, reports it and
    // returns false.
    bool beginCommand(const char *busyMessage);
    // Fills the command report: code, parameters (the rest zero), checksum.
    void fillCommand(uchar code, std::initializer_list<uchar> params);
    // Prefills the answer report: bytes 2, 3, ... (r1, r2, ...), rest zero.
    void prefillAnswer(std::initializer_list<uchar> values);
    // False (with a debug message and commandFailed) when a command got no
    // data to send.
    bool hasCommandData(const uchar *src, const char *command);
    // Send modes: set+wait (128 ms after the block, the data stage, 128 ms
    // after it when there is one) and set without wait (the block alone,
    // then 8 ms).
    // The item is what the command sets (none for a command that always
    // goes out); true when the mouse holds the bytes afterwards: sent and
    // through, or left out because it held them already.
    bool sendSetWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
                     std::initializer_list<uchar> params, const uchar *data = nullptr,
                     int dataLength = 0);
    bool sendSetNoWait(std::optional<HeldItem> item, const char *busyMessage, uchar code,
                       std::initializer_list<uchar> params);

    // ---- What the mouse holds (the rules are written in hidthread.h)
    HeldState &held() { return m_held; }
    void forgetHeld() { m_held.forgetAll(); }
    // With it set every setting goes out whatever the mouse holds; what
    // goes through is still recorded.
    void setResendAll(bool on) { m_resendAll = on; }
    bool resendAll() const { return m_resendAll; }
    // Whether the last setting command sent nothing because the mouse held
    // its bytes (for a repeated 560 command: all of its blocks).
    bool lastCommandSkipped() const { return m_lastSkipped; }
    void setLastCommandSkipped(bool skipped) { m_lastSkipped = skipped; }
    // Whether a setting may be left out: the mouse holds its bytes and
    // nobody asked for everything.
    bool mouseHolds(HeldItem item, const QByteArray &bytes) const;
    // Records how a setting command ended: its bytes when it went through,
    // unknown otherwise. A command of the other family makes all unknown.
    void noteSent(HeldItem item, const QByteArray &bytes, bool ok);
    // Whether items of that family are the model's own.
    bool isModelFamily(bool family560) const;
    // Records a read's answer.
    void noteAnswer(HeldItem item, const QByteArray &bytes);
    // Records the active key matrix or profile a selection made (or a read
    // answered); unknown on gun models, whose gun keys change it.
    void noteSelection(bool family560, uchar selected, bool ok);
    // The DPI button moved to stage: the current stage of the active
    // profile (all stages unknown when that profile is not known).
    void noteReportedStage(uchar stage);

Q_SIGNALS:
    // A command sent nothing or its transfer failed; reason names the
    // command. Emitted on the thread that ran the command.
    void commandFailed(const QString &reason);
    // Another program holds the device lock: a transfer starts waiting for
    // it, or gave up after the bound (commandFailed follows then).
    void deviceLockWaiting();
    void deviceLockTimedOut();

private:
    // The current entry, or null (with a debug message) when it cannot be
    // used for a transfer.
    DeviceEntry *currentEntry();
    // The entry a transfer with a stage of that many bytes goes to, or null
    // (link released) when it cannot be made.
    DeviceEntry *beginTransfer(int stageLength, const char *stage);
    // Opens the command interface and sends the command report, scrambled
    // when the entry asks for it; false (link released) on failure.
    bool sendCommandReport(const DeviceEntry &entry);
    // Takes the device lock for the transfer, waiting for it within the
    // bound; false when another program kept it.
    bool takeDeviceLock(const DeviceEntry &entry);
    // Closes the command interface and releases the link; returns ok.
    bool endTransfer(bool ok);
    // Ends a transfer that failed at the step named: closes the interface,
    // releases the link and reports it; returns false.
    bool failTransfer(const char *step);
    void closeCommandHandle();
    void processGuiEvents();

    DeviceDetector &m_devices;
    HidBackend *m_backend;
    Clock *m_clock;
    int m_currentIndex = 1;
    HidHandle *m_commandHandle = nullptr;
    bool m_linkFree = true;
    uchar m_command[9] = {};
    uchar m_commandCode = 0; // code of the command report, before scrambling
    uchar m_answer[9] = {};
    uchar m_data[kDataBufferSize] = {};
    uchar m_secrecyCode[8] = {};
    DeviceModel m_model;
    std::unique_ptr<DeviceLock> m_deviceLock;
    int m_deviceLockWaitMs = kDeviceLockWaitMs;
    bool m_lockTimedOut = false;
    HeldState m_held;
    bool m_resendAll = false;
    bool m_lastSkipped = false;
};
