// The report listener: follows the mouse's DPI button on the second (event)
// interface and notices when the device is gone.
//
// It runs as one task on the global thread pool. It never takes the link
// token and uses its own handle, so it does not disturb commands. Everything
// it has to tell the GUI goes out as signals of this object; receivers on the
// GUI thread get them queued, in the order they were emitted. The device
// table is only touched on the GUI thread: the task works on a copy of the
// event path and hands the clearing of that path back to the GUI thread.

#include "device/hidthread.h"

#include "device/driver.h"
#include "device/hidbackend.h"

#include <QDebug>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int kDpiReportLength = 4;
constexpr uchar kDpiReport0 = 0x06;
constexpr uchar kDpiReport1 = 0x07;
} // namespace

void Hid_Thread::startReportListener(uint index)
{
    m_listening = false;
    // Only one task may use the listener handle: the previous one ends
    // within one read once the flag is down.
    m_listenerFuture.waitForFinished();

    enableDpiReports();

    QByteArray path;
    if (index < static_cast<uint>(m_deviceTable.size()))
        path = m_deviceTable.at(static_cast<int>(index)).path2.toLocal8Bit();
    if (path.isEmpty()) {
        // Without the event interface nothing can be heard and removal
        // cannot be noticed; a set flag would only block the next detection.
        qDebug("Report listener not started: the device has no event interface");
        m_listening = false;
        return;
    }
    m_listening = true;
    m_listenerFuture = QtConcurrent::run([this, index, path] { listenerLoop(index, path); });
}

bool Hid_Thread::enableDpiReports()
{
    // Which options and which bit is the family's business.
    return m_driver->enableDpiReports();
}

void Hid_Thread::stopReportListener()
{
    m_listening = false;
}

void Hid_Thread::listenerLoop(uint index, const QByteArray &path)
{
    if (path.isEmpty()) {
        m_listening = false;
        return;
    }
    while (m_listening) {
        HidHandle *h = openListenerPath(path);
        if (!h) {
            qDebug("Device removed");
            // A mouse that comes back may have been changed meanwhile.
            m_held.forgetAll();
            Q_EMIT deviceRemoved();
            const QString lost = QString::fromLocal8Bit(path);
            QMetaObject::invokeMethod(
                this, [this, index, lost] { forgetEventPath(index, lost); }, Qt::QueuedConnection);
            m_listening = false;
            return;
        }
        uchar report[kDpiReportLength] = {};
        const int n = m_backend->readTimeout(h, report, kDpiReportLength, kListenerReadTimeoutMs);
        if (n == kDpiReportLength && report[0] == kDpiReport0 && report[1] == kDpiReport1) {
            const int stage = report[3];
            noteReportedStage(report[3]);
            Q_EMIT dpiStageReported(stage);
        }
        closeListenerHandle();
    }
}

HidHandle *Hid_Thread::openListenerPath(const QByteArray &path)
{
    closeListenerHandle();
    HidHandle *h = m_backend->open(path);
    if (!h)
        return nullptr;
    m_backend->setNonBlocking(h, false);
    m_listenerHandle = h;
    return h;
}

void Hid_Thread::closeListenerHandle()
{
    if (m_listenerHandle) {
        m_backend->close(m_listenerHandle);
        m_listenerHandle = nullptr;
    }
}

void Hid_Thread::forgetEventPath(uint index, const QString &path)
{
    // The table may have been replaced meanwhile; clear only the path that
    // was actually lost.
    if (index < static_cast<uint>(m_deviceTable.size())) {
        DeviceEntry &e = m_deviceTable[static_cast<int>(index)];
        if (e.path2 == path)
            e.path2.clear();
    }
}
