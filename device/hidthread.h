#pragma once

#include "device/commands553.h"
#include "device/commands560.h"
#include "device/devicedetector.h"
#include "device/deviceentry.h"
#include "device/devicemodel.h"
#include "device/reportlistener.h"
#include "device/transport.h"

#include <QFuture>
#include <QList>
#include <QThread>

#include <memory>

class Clock;
class DeviceDriver;
class HidBackend;
class QSettings;
struct HidHandle;

// The device object the rest of the program talks to: one front over the
// components that do the work, keeping the names the bridge, q718ctl and the
// tests call.
//  - DeviceDetector (device/devicedetector.h): the device table, detection
//    and the link check;
//  - Transport (device/transport.h): the packet exchange, scrambling, the
//    link token, the device lock, the pauses and the record of what the
//    mouse holds;
//  - ReportListener (device/reportlistener.h): the DPI button's reports and
//    the removal of the device;
//  - the driver of its model's command family (device/driver.h), which turns
//    a setting into that family's commands (device/commands553.h,
//    device/commands560.h) on the transport.
// The hid553_* / hid560_* slots below send one command each through the
// family's command unit; their byte contracts are written here.
//
// It derives from QThread but is never started: every command runs on the
// thread that calls it (the GUI thread), and only the report listener runs
// on the global thread pool. Its signals come from the components, on the
// threads the components emit them on.
//
// The HID backend and the clock are the seams to the outside world; both
// default to the real ones (hidapi, sleeping the thread).
class Hid_Thread : public QThread
{
    Q_OBJECT

public:
    // Size of the data buffer: the largest data or read stage of any command.
    static constexpr int kDataBufferSize = Transport::kDataBufferSize;
    // Bound on the wait for each input report of a read stage; a time-out
    // fails the transfer so a silent device cannot stop the GUI.
    static constexpr int kReadStageTimeoutMs = Transport::kReadStageTimeoutMs;
    // Attempts of waitLinkFree(), 8 ms apart.
    static constexpr int kLinkWaitAttempts = Transport::kLinkWaitAttempts;
    // Time-out of each read of the report listener.
    static constexpr int kListenerReadTimeoutMs = ReportListener::kReadTimeoutMs;
    // Bound on the wait for the device lock another program holds (one of
    // its transfers takes well under a second).
    static constexpr int kDeviceLockWaitMs = Transport::kDeviceLockWaitMs;

    explicit Hid_Thread(QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setBackend(HidBackend *backend) { m_transport.setBackend(backend); }
    HidBackend *backend() const { return m_transport.backend(); }
    void setClock(Clock *clock) { m_transport.setClock(clock); }
    Clock *clock() const { return m_transport.clock(); }
    // How long a transfer waits for the device lock (platform/devicelock.h)
    // before it fails; always real time, whatever the clock, because the
    // holder is another process. 0 tries once.
    void setDeviceLockWaitMs(int ms) { m_transport.setDeviceLockWaitMs(ms); }

    // The components behind the front.
    DeviceDetector &detector() { return m_devices; }
    Transport &transport() { return m_transport; }
    ReportListener &listener() { return m_listener; }

    // Device table and detection.
    const QList<DeviceEntry> &deviceTable() const { return m_devices.table(); }
    void setDeviceTable(const QList<DeviceEntry> &table) { m_devices.setTable(table); }
    // Reads the table from the configuration and finds the attached
    // interfaces of every entry (paths set, later matches win); replaces the
    // current table.
    void loadDeviceTable(QSettings &config);
    // Index of the first entry with a command path that passes the link
    // check, or -1.
    int findAnsweringDevice() { return m_devices.findAnsweringDevice(m_transport); }
    // The entries (with their command path) whose command interface could
    // not be opened for lack of permission since the last
    // findAnsweringDevice() began: attached, but out of this user's reach.
    const QList<DeviceEntry> &accessDenied() const { return m_devices.accessDenied(); }
    int currentIndex() const { return m_transport.currentIndex(); }
    void setCurrentIndex(int index) { m_transport.setCurrentIndex(index); }

    bool isLinkFree() const { return m_transport.isLinkFree(); }
    bool isListening() const { return m_listener.isListening(); }
    // True while a listener task is still running on the pool (it ends
    // within one read after the listening flag is cleared).
    bool isListenerRunning() const { return m_listener.isRunning(); }
    // The task of the listener started last.
    QFuture<void> listenerFuture() const { return m_listener.future(); }

    // The mouse model, set from the installation settings once they are
    // read. Its family picks the driver (the 553 one until then); a gun
    // model gets the repeated 560 commands for p = 1 only.
    void setModel(const DeviceModel &model);
    const DeviceModel &model() const { return m_transport.model(); }
    void setGunModel(bool gun) { m_transport.setGunModel(gun); }
    bool isGunModel() const { return m_transport.model().gun; }
    // The driver of the model's command family; never null.
    DeviceDriver *driver() const { return m_driver.get(); }

    // ---- What the mouse holds (device/heldstate.h)
    // A setting command of the model's family whose bytes the mouse already
    // holds sends nothing: no report, no pause. Everything else goes out as
    // before. Known are the bytes of the setting commands that went through
    // on this connection and the answers of the reads (profile images,
    // keyboard options, current DPI stage); a command that failed, timed
    // out or met a busy link makes its item unknown, and so does all that
    // it may have changed besides (noted at the commands below). The
    // selection of the active key matrix or profile (02H) always goes out:
    // it is an action, and gun models change it themselves with their gun
    // keys. A command of the other family makes everything unknown.
    // Makes everything unknown: on connect, when the mouse is gone, on a
    // factory reset and when the model changes.
    void forgetHeld() { m_transport.forgetHeld(); }
    // With it set every setting goes out whatever the mouse holds, for a
    // mouse changed by another program; what goes through is still recorded.
    void setResendAll(bool on) { m_transport.setResendAll(on); }
    bool resendAll() const { return m_transport.resendAll(); }
    // Whether the last setting command sent nothing because the mouse held
    // its bytes (for a repeated 560 command: all of its blocks).
    bool lastCommandSkipped() const { return m_transport.lastCommandSkipped(); }

    // Packet exchange.
    uchar hidCS(uchar *block);
    HidHandle *openHid(int index) { return m_transport.openCommandInterface(index); }
    // Sends the command report, then dataLength bytes of the data buffer as
    // output reports (120 ms after each); with settle, 128 ms after the
    // block and, when there is data, 128 ms after it. Releases the link;
    // false (and commandFailed) when a step failed.
    bool hidSend(int dataLength, bool settle) { return m_transport.send(dataLength, settle); }
    // Sends the command report, reads the 9-byte answer report, then
    // readLength bytes of input reports into the data buffer. The answer is
    // deciphered on scrambled entries when there is no read stage (the only
    // answers anyone reads). No pauses. Releases the link; false (and
    // commandFailed) when a step failed or a report came short.
    bool hidSendGet(int readLength) { return m_transport.sendGet(readLength); }
    // 128 ms, as two halves of 64 ms.
    void pauseAfterSend() { m_transport.pauseAfterSend(); }

    // Scrambling and link check.
    void USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[]);
    void USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[]);
    // Makes entry index current, loads its secrecy code and sends 00H with
    // four random bytes; true when the answer echoes them (or when the link
    // stayed busy: a transfer is running, so the device is there).
    bool chkDeviceIsEnCode(int index) { return m_devices.checkLink(m_transport, index); }
    const uchar *secrecyCode() const { return m_transport.secrecyCode(); }

    // Command execution.
    bool waitLinkFree() { return m_transport.waitLinkFree(); }

    // Report listener. Start and stop are called on the GUI thread; the loop
    // runs on the global thread pool and reaches the GUI only through the
    // signals below, which queued connections deliver in order. It opens the
    // event interface itself (never the link token) and reads 4-byte input
    // reports, kListenerReadTimeoutMs each; [06 07 xx stage] is the DPI
    // button. A failed open means the device is gone.
    void startReportListener(uint index);
    // Has the driver set the keyboard-option bit that makes the mouse report
    // its DPI button (the first steps of startReportListener); false when
    // the options could not be read, and then nothing is written.
    bool enableDpiReports();
    void stopReportListener() { m_listener.stop(); }

    // The keyboard-option reads of 83H and 81H (contracts below); true when
    // the device answered. Without an answer the caller's values come back
    // unchanged.
    bool getKeyboardOptions553(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
    {
        return m_commands553.getKeyboardOptions(byte1, byte2, byte3, byte4);
    }
    bool getKeyboardOptions560(uchar &byte1, uchar &byte2)
    {
        return m_commands560.getKeyboardOptions(byte1, byte2);
    }

    // Buffers of the exchange, for the commands and for tests.
    uchar *commandReport() { return m_transport.commandReport(); }
    uchar *answerReport() { return m_transport.answerReport(); }
    uchar *dataBuffer() { return m_transport.dataBuffer(); }

public Q_SLOTS:
    // Marks the link free at once (after detection has connected a device).
    void clearHidBusy() { m_transport.releaseLink(); }

    // ---- Byte contracts of the commands ------------------------------------
    // Every command is one feature report of 9 bytes: report id 0, the block
    // [code p1 p2 p3 p4 p5 p6] and its checksum; the block and checksum are
    // scrambled when the device entry asks for it. Below:
    //   block   the block's bytes up to the last one that is not always 0;
    //   data    the data stage: output reports of the entry's report length
    //           (plus the report id), the last one zero-filled, 120 ms after
    //           each;
    //   answer  the answer feature report read right after the block:
    //           report id, then [code r1 r2 ...]; r1.. go back to the
    //           caller. Without an answer the caller's values stay;
    //   read    the read stage: input reports of the report length, each
    //           waited for at most kReadStageTimeoutMs;
    //   pause   set+wait: 128 ms (two 64 ms halves) after the block and again
    //           after the data stage if there is one; no wait: 8 ms after
    //           the block;
    //   busy    what the debug channel shows when the link stayed busy for
    //           kLinkWaitAttempts x 8 ms; then nothing is sent and
    //           commandFailed() says so.
    // A command given a null buffer sends nothing and reports it.
    //   held    the item whose bytes (the block after the code, then the
    //           data) are compared with what the mouse holds, and what else
    //           sending it makes unknown; see forgetHeld().

    // Family 553: one command per setting.
    // block 00 b1 b2 b3 b4; answer [00 b1 b2 b3 b4] (the device echoes the
    // four bytes; the link check compares them); pause none; busy "cmd Failed
    // 00". No answer reads as zeros.
    void hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    // block 01 rate; set+wait; busy "cmd Failed 01"; held the rate.
    void hid553_01H_SetReportRate(uchar rate);
    // block 02 n (matrix counted from 0); set+wait; busy "cmd Failed 02";
    // held never: always sent.
    void hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix);
    // block 03 b1 b2 b3 b4; no wait; busy "cmd Failed 03"; held the
    // keyboard options (83H's answer too).
    void hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    // block 04 00 repeat x y slot (slot 0..2); no wait; busy "cmd Failed 04";
    // held per slot.
    void hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    // block 0B stage; set+wait; busy "cmd Failed 0B"; held the current stage
    // (8BH's answer and the DPI button's reports too).
    void hid553_0BH_SetCurrentDPI(uchar stage);
    // block 0C r g b (src3[0..2]); set+wait; busy "cmd Failed 0C"; held the
    // fixed colour; sent, it makes the colour table (10H) unknown, since the
    // mouse shows one or the other.
    void hid553_0CH_SetFixLEDColor(uchar *src3);
    // block 0D effect option1 option2; set+wait; busy "cmd Failed 0D"; held
    // the effect.
    void hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    // block 10 type n; data n bytes of src24, n = 4 for type 2, else 24;
    // set+wait; busy "cmd Failed 10"; held the colour table; sent, it makes
    // the fixed colour (0CH) unknown.
    void hid553_10H_SetLED8StageColor(uchar type, uchar *src24);
    // block 11 stages 08; data the 8 DPI codes; set+wait; busy "cmd Failed 11";
    // held the DPI set; a new number of stages makes the current stage
    // unknown (the mouse may move off a stage no longer in use).
    void hid553_11H_SetDPISet(uchar dpiStage, uchar *src8);
    // block 12 n 40 08 (matrix 1..4); data 64 bytes; set+wait; busy "cmd
    // Failed 12"; held per matrix.
    void hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    // block 13 slot 80 (slot 1..12); data 128 bytes; set+wait; busy "cmd
    // Failed 13"; held per slot.
    void hid553_13H_SetMacroKey(uchar macroId, uchar *src128);
    // block 83; answer [83 b1 b2 b3 b4]; pause none; busy "cmd Failed 83".
    void hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    // block 8B; answer [8B stage]; pause none; busy "cmd Failed 8BH".
    void hid553_8BH_GetCurrentDPI(uchar &byte1);

    // Family 560: most settings live in 128-byte profile images. The busy
    // messages of 01H, 03H and 0DH name the 553 command of the same role.
    // block 01 b1 b2; no wait; busy "cmd Failed 03"; held the keyboard
    // options (81H's answer too).
    void hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2);
    // block 02 profile; no wait; busy "cmd Failed 02"; held never: always
    // sent. On models without guns the profile it selects (or 82H answers)
    // is the one the DPI button's reports change the stage of.
    void hid560_02H_SetCurrentProfile(uchar profile);
    // block 03 p rate for p = 1..4 (p = 1 only on gun models), 128 ms after
    // each, the link held until the last; busy "cmd Failed 01"; held per
    // block: only the blocks whose bytes the mouse lacks go out.
    void hid560_03H_SetReportRate(uchar rate);
    // block 04 p stage for p = 1..4 (p = 1 only on gun models), 128 ms after
    // each, the link held until the last; busy "cmd Failed 04"; held per
    // block, as 03H (84H's answer too).
    void hid560_04H_SetCurrentDPI(uchar stage);
    // block 0C n 80 (image 0..4); data the 128-byte image; set+wait; busy
    // "cmd Failed 0C"; held per image (8CH's answer too); a new stage mask
    // in image 1..4 makes the current stage of that profile unknown.
    void hid560_0CH_setProfile(uchar *src128, uchar profileData);
    // block 0D n 80 (matrix 1..4); data 128 bytes: the 64-byte matrix, then
    // 64 zeros; set+wait; busy "cmd Failed 12"; held per matrix.
    void hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    // block 0F slot 80 (slot 1..12); data 128 bytes; set+wait; busy "cmd
    // Failed 0F"; held per slot.
    void hid560_0FH_SetMacroKey(uchar macroId, uchar *src128);
    // block 81; answer [81 b1 b2]; pause none; busy "cmd Failed 81".
    void hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2);
    // block 82; answer [82 profile]; pause none; busy "cmd Failed 82".
    void hid560_82H_GetCurrentProfile(uchar &byte1);
    // block 84 p (byte1 in: the profile asked for); answer [84 p stage] into
    // byte1, byte2; pause none; busy "cmd Failed 84".
    void hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2);
    // block 8C n (image 0..4); answer [8C n]; read 128 bytes into src128
    // (bytes the device does not deliver keep the caller's); pause none;
    // busy "cmd Failed 8c".
    void hid560_8CH_readProfile(uchar *src128, uchar profileNo);

Q_SIGNALS:
    // The mouse's DPI button moved to this stage (1-based as reported; any
    // byte the mouse sent, so also 0 or above 7).
    void dpiStageReported(int stage);
    // The event interface is gone: the view must ignore input until the
    // next detection.
    void deviceRemoved();
    // A command sent nothing or its transfer failed (the link stayed busy,
    // the device could not be opened, a report did not go through); reason
    // names the command. Emitted on the thread that ran the command.
    void commandFailed(const QString &reason);
    // Another program holds the device lock: a transfer starts waiting for
    // it, or gave up after the bound (commandFailed follows then).
    void deviceLockWaiting();
    void deviceLockTimedOut();

private:
    DeviceDetector m_devices;
    Transport m_transport{m_devices};
    ReportListener m_listener{m_devices, m_transport};
    // The commands of both families, for the hid553_* / hid560_* slots: any
    // of them may be called whatever the model (the record of what the mouse
    // holds then forgets everything).
    Commands553 m_commands553{m_transport};
    Commands560 m_commands560{m_transport};
    std::unique_ptr<DeviceDriver> m_driver;
};
