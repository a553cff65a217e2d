// The report listener. It never takes the link token and uses its own
// handle, so it does not disturb commands. Everything it has to tell the GUI
// goes out as signals; receivers on the GUI thread get them queued, in the
// order they were emitted. The device table is only touched on the GUI
// thread: the task works on a copy of the event path and hands the clearing
// of that path back to the GUI thread.

#include "device/reportlistener.h"

#include "device/devicedetector.h"
#include "device/hidbackend.h"
#include "device/transport.h"

#include <QDebug>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int kDpiReportLength = 4;
constexpr uchar kDpiReport0 = 0x06;
constexpr uchar kDpiReport1 = 0x07;
} // namespace

ReportListener::ReportListener(DeviceDetector &devices, Transport &transport, QObject *parent)
    : QObject(parent), m_devices(devices), m_transport(transport)
{
}

ReportListener::~ReportListener()
{
    // The task works on this object; it must be gone first.
    stopAndWait();
    closeHandle();
}

void ReportListener::stopAndWait()
{
    m_listening = false;
    m_future.waitForFinished();
}

QByteArray ReportListener::eventPath(uint index) const
{
    if (index < static_cast<uint>(m_devices.table().size()))
        return m_devices.table().at(static_cast<int>(index)).path2.toLocal8Bit();
    return QByteArray();
}

void ReportListener::start(uint index)
{
    const QByteArray path = eventPath(index);
    if (path.isEmpty()) {
        // Without the event interface nothing can be heard and removal
        // cannot be noticed; a set flag would only block the next detection.
        qDebug("Report listener not started: the device has no event interface");
        m_listening = false;
        return;
    }
    m_listening = true;
    m_future = QtConcurrent::run([this, index, path] { loop(index, path); });
}

void ReportListener::loop(uint index, const QByteArray &path)
{
    if (path.isEmpty()) {
        m_listening = false;
        return;
    }
    while (m_listening) {
        HidHandle *h = openPath(path);
        if (!h) {
            qDebug("Device removed");
            // A mouse that comes back may have been changed meanwhile.
            m_transport.forgetHeld();
            Q_EMIT deviceRemoved();
            const QString lost = QString::fromLocal8Bit(path);
            QMetaObject::invokeMethod(
                this, [this, index, lost] { forgetEventPath(index, lost); }, Qt::QueuedConnection);
            m_listening = false;
            return;
        }
        uchar report[kDpiReportLength] = {};
        const int n =
            m_transport.backend()->readTimeout(h, report, kDpiReportLength, kReadTimeoutMs);
        if (n == kDpiReportLength && report[0] == kDpiReport0 && report[1] == kDpiReport1) {
            const int stage = report[3];
            m_transport.noteReportedStage(report[3]);
            Q_EMIT dpiStageReported(stage);
        }
        closeHandle();
    }
}

HidHandle *ReportListener::openPath(const QByteArray &path)
{
    closeHandle();
    HidHandle *h = m_transport.backend()->open(path);
    if (!h)
        return nullptr;
    m_transport.backend()->setNonBlocking(h, false);
    m_handle = h;
    return h;
}

void ReportListener::closeHandle()
{
    if (m_handle) {
        m_transport.backend()->close(m_handle);
        m_handle = nullptr;
    }
}

void ReportListener::forgetEventPath(uint index, const QString &path)
{
    // The table may have been replaced meanwhile; clear only the path that
    // was actually lost.
    if (DeviceEntry *e = m_devices.entry(static_cast<int>(index))) {
        if (e->path2 == path)
            e->path2.clear();
    }
}
