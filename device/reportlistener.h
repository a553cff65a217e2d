#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>

#include <atomic>

class DeviceDetector;
class Transport;
struct HidHandle;

// The report listener: follows the mouse's DPI button on the event
// interface of a device entry and notices when the device is gone.
//
// Start and stop are called on the GUI thread; the loop runs as one task on
// the global thread pool and reaches the GUI only through the signals
// below, which queued connections deliver in order. It opens the event
// interface itself (never the link token) and reads 4-byte input reports,
// kReadTimeoutMs each; [06 07 xx stage] is the DPI button. A failed open
// means the device is gone.
class ReportListener : public QObject
{
    Q_OBJECT

public:
    // Time-out of each read.
    static constexpr int kReadTimeoutMs = 500;

    // Reads the event paths of the devices' table; notes what the DPI button
    // and a removal tell of the mouse in the transport's record, and reads
    // through its HID backend.
    ReportListener(DeviceDetector &devices, Transport &transport, QObject *parent = nullptr);
    ~ReportListener() override;

    bool isListening() const { return m_listening; }
    // True while a task is still running on the pool (it ends within one
    // read after the listening flag is cleared).
    bool isRunning() const { return m_future.isRunning(); }
    // The task started last.
    QFuture<void> future() const { return m_future; }

    // Lowers the flag and waits for the running task: only one task may use
    // the listener handle.
    void stopAndWait();
    // Starts a task on the event interface of entry index; without one
    // nothing starts and the flag stays down.
    void start(uint index);
    void stop() { m_listening = false; }

Q_SIGNALS:
    // The mouse's DPI button moved to this stage (1-based as reported; any
    // byte the mouse sent, so also 0 or above 7).
    void dpiStageReported(int stage);
    // The event interface is gone: the view must ignore input until the
    // next detection.
    void deviceRemoved();

private:
    QByteArray eventPath(uint index) const;
    // The task on a path captured on the GUI thread.
    void loop(uint index, const QByteArray &path);
    HidHandle *openPath(const QByteArray &path);
    void closeHandle();
    void forgetEventPath(uint index, const QString &path);

    DeviceDetector &m_devices;
    Transport &m_transport;
    HidHandle *m_handle = nullptr;
    std::atomic<bool> m_listening{false};
    QFuture<void> m_future;
};
