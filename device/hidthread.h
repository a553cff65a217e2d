#pragma once

#include "device/deviceentry.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <initializer_list>

class Clock;
class HidBackend;
class QSettings;
struct HidHandle;

// The device protocol object: the device table, the packet exchange with the
// current device, scrambling and the link check, the commands of both
// families and the report listener.
//
// It derives from QThread but is never started: every command runs on the
// thread that calls it (the GUI thread), and only the report listener runs
// on the global thread pool.
//
// The HID backend and the clock are the seams to the outside world; both
// default to the real ones (hidapi, sleeping the thread).
class Hid_Thread : public QThread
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

    explicit Hid_Thread(QObject *parent = nullptr);
    ~Hid_Thread() override;

    // The window that receives tray messages and whose view the listener
    // talks to; may stay null (tools and tests).
    void setOwnerWindow(QObject *window) { m_ownerWindow = window; }
    QObject *ownerWindow() const { return m_ownerWindow; }

    void setBackend(HidBackend *backend) { m_backend = backend; }
    HidBackend *backend() const { return m_backend; }
    void setClock(Clock *clock) { m_clock = clock; }
    Clock *clock() const { return m_clock; }

    // Device table and detection.
    const QList<DeviceEntry> &deviceTable() const { return m_deviceTable; }
    void setDeviceTable(const QList<DeviceEntry> &table) { m_deviceTable = table; }
    // Reads the table from the configuration and finds the attached
    // interfaces of every entry (paths set, later matches win); replaces the
    // current table.
    void loadDeviceTable(QSettings &config);
    // Index of the first entry with a command path that passes the link
    // check, or -1.
    int findAnsweringDevice();
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }

    // Model settings of the installation that change what commands send and
    // which family the listener prepares; set by the bridge.
    void setFamily560(bool family560) { m_family560 = family560; }
    bool isFamily560() const { return m_family560; }
    void setGunModel(bool gunModel) { m_gunModel = gunModel; }
    bool isGunModel() const { return m_gunModel; }

    // The eight texts of the DPI-switch balloon, replaced by the language
    // strings.
    void setDpiSwitchTexts(const QStringList &texts);
    QStringList dpiSwitchTexts() const;

    bool isLinkFree() const { return m_linkFree; }
    bool isListening() const { return m_listening; }

    // Packet exchange.
    uchar hidCS(uchar *block);
    HidHandle *openHid(int index);
    HidHandle *openHidEvent(int index);
    bool hidSend(int dataLength, bool settle);
    bool hidSendGet(int readLength);
    void pauseAfterSend();

    // Scrambling and link check.
    void USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[]);
    void USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[]);
    bool chkDeviceIsEnCode(int index);
    const uchar *secrecyCode() const { return m_secrecyCode; }

    // Command execution.
    bool waitLinkFree();
    void clearHidBusy() { m_linkFree = true; }

    // Report listener.
    void startReportListener(uint index);
    void stopReportListener();
    void reportListenerLoop(uint index);

    // Buffers of the exchange, for the commands and for tests.
    uchar *commandReport() { return m_command; }
    uchar *answerReport() { return m_answer; }
    uchar *dataBuffer() { return m_data; }

Q_SIGNALS:
    // Emitted by the report listener from its pool thread, so receivers on
    // the GUI thread get them queued, in the order they happened.
    void dpiStageReported(int stage);
    void trayMessage(const QString &title, const QString &text);
    void deviceRemoved();

public Q_SLOTS:
    void hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);

private:
    // Takes the link token, or prints the busy message and returns false.
    bool beginCommand(const char *busyMessage);
    // Fills the command report: code, parameters (the rest zero), checksum.
    void fillCommand(uchar code, std::initializer_list<uchar> params);
    // Prefills the answer report: bytes 2, 3, ... (r1, r2, ...), rest zero.
    void prefillAnswer(std::initializer_list<uchar> values);
    // The secrecy-code exchange; false when the link stayed busy.
    bool exchangeSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    // The current entry, or null (with a debug message) when it cannot be
    // used for a transfer.
    DeviceEntry *currentEntry();
    HidHandle *openPath(int index, bool event);
    void closeCommandHandle();
    void releaseLink() { m_linkFree = true; }
    void processGuiEvents();

    QObject *m_ownerWindow = nullptr;
    bool m_family560 = false;
    bool m_gunModel = false;
    QStringList m_dpiSwitchTexts;
    HidBackend *m_backend;
    Clock *m_clock;
    QList<DeviceEntry> m_deviceTable;
    int m_currentIndex = 1;
    HidHandle *m_commandHandle = nullptr;
    HidHandle *m_listenerHandle = nullptr;
    bool m_linkFree = true;
    std::atomic<bool> m_listening{false};
    QFuture<void> m_listenerFuture;
    uchar m_command[9] = {};
    uchar m_answer[9] = {};
    uchar m_data[kDataBufferSize] = {};
    uchar m_secrecyCode[8] = {};
};
