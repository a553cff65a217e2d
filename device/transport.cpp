// The packet exchange with the command interface: a 9-byte feature report
// carrying the command block, then an optional data stage of output reports
// or an optional read stage of input reports. The interface is opened afresh
// before every report and closed at the end of every transfer; the link token
// and the device lock are released on every way out.

#include "device/transport.h"

#include "device/clock.h"
#include "device/devicedetector.h"
#include "device/hidapibackend.h"
#include "device/hidbackend.h"
#include "device/scramble.h"
#include "platform/devicelock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

#include <cstring>
#include <vector>

namespace {
constexpr int kFeatureReport = 9;
constexpr int kChunkPauseMs = 120;
constexpr int kSettleHalfMs = 64;
// How often a transfer looks whether another program gave the lock back.
constexpr int kLockPollMs = 5;
} // namespace

Transport::Transport(DeviceDetector &devices, QObject *parent)
    : QObject(parent), m_devices(devices), m_backend(HidapiBackend::instance()),
      m_clock(RealClock::instance())
{
}

Transport::~Transport()
{
    closeCommandHandle();
}

void Transport::setModel(const DeviceModel &model)
{
    m_model = model;
    // What the mouse holds was known for another model's commands.
    m_held.forgetAll();
}

void Transport::selectDevice(int index)
{
    // Another entry is another mouse, whose memory nothing is known of.
    if (index != m_currentIndex)
        m_held.forgetAll();
    m_currentIndex = index;
    if (const DeviceEntry *e = m_devices.entry(index)) {
        const QString &code = e->sCode;
        if (code.size() == 6) {
            for (int i = 0; i < 6; ++i)
                m_secrecyCode[i + 1] = static_cast<uchar>(code.at(i).toLatin1());
        }
    }
}

DeviceEntry *Transport::currentEntry()
{
    DeviceEntry *e = m_devices.entry(m_currentIndex);
    if (!e) {
        qDebug() << "Transfer refused: no device entry" << m_currentIndex << "in a table of"
                 << m_devices.table().size();
        return nullptr;
    }
    if (!hasUsableReportLength(*e)) {
        qDebug() << "Transfer refused: device entry" << m_currentIndex << "has reportLength"
                 << e->reportLength;
        return nullptr;
    }
    return e;
}

HidHandle *Transport::openCommandInterface(int index)
{
    DeviceEntry *e = m_devices.entry(index);
    if (!e || e->path.isEmpty())
        return nullptr;
    closeCommandHandle();
    const QByteArray nativePath = e->path.toLocal8Bit();
    HidHandle *h = m_backend->open(nativePath);
    if (!h) {
        // A device that is there but may not be opened is told apart from a
        // missing one, so that the user learns what to fix.
        if (m_backend->openFailure(nativePath) == HidOpenFailure::PermissionDenied) {
            qDebug().noquote() << QStringLiteral("Cannot open %1 (device %2:%3): permission denied")
                                      .arg(e->path)
                                      .arg(e->vid, 4, 16, QLatin1Char('0'))
                                      .arg(e->pid, 4, 16, QLatin1Char('0'));
            m_devices.noteAccessDenied(*e);
        }
        // The device counts as gone until the next check finds it again.
        e->path.clear();
        return nullptr;
    }
    m_backend->setNonBlocking(h, false);
    m_commandHandle = h;
    return h;
}

void Transport::closeCommandHandle()
{
    if (m_commandHandle) {
        m_backend->close(m_commandHandle);
        m_commandHandle = nullptr;
    }
}

void Transport::pauseAfterSend()
{
    m_clock->sleepMs(kSettleHalfMs);
    m_clock->sleepMs(kSettleHalfMs);
}

DeviceEntry *Transport::beginTransfer(int stageLength, const char *stage)
{
    // Kept plain for the failure report: the report may be scrambled later.
    m_commandCode = m_command[1];
    m_lockTimedOut = false;
    DeviceEntry *entry = currentEntry();
    if (entry && (stageLength < 0 || stageLength > kDataBufferSize)) {
        qDebug() << "Transfer refused:" << stage << "of" << stageLength << "bytes";
        entry = nullptr;
    }
    if (!entry) {
        failTransfer("no usable device entry or stage length");
        return nullptr;
    }
    if (!takeDeviceLock(*entry)) {
        failTransfer("another program kept the device busy, nothing was sent");
        return nullptr;
    }
    return entry;
}

// The lock is held for one transfer, not for as long as a program keeps the
// device open. The program keeps the mouse open for as long as it runs, so a
// lock held that long would shut q718ctl out for good; and the device only
// needs a transfer (command report plus its data or read stage) to go
// through undisturbed: whole transfers of two programs may follow each
// other, each carrying a complete setting. The wait is real time on the real
// clock even when the protocol runs on a virtual one, because the holder is
// another process; on the GUI thread it turns the event loop as the
// protocol's pauses do.
bool Transport::takeDeviceLock(const DeviceEntry &entry)
{
    const QString path = DeviceLock::pathFor(entry.vid, entry.pid);
    if (path.isEmpty()) {
        static bool said = false;
        if (!said)
            qDebug() << "Device lock: no private runtime folder; transfers go unguarded";
        said = true;
        return true;
    }
    if (!m_deviceLock || m_deviceLock->path() != path)
        m_deviceLock = std::make_unique<DeviceLock>(path);
    const QDeadlineTimer deadline(qMax(0, m_deviceLockWaitMs));
    bool waiting = false;
    for (;;) {
        switch (m_deviceLock->tryLock()) {
        case DeviceLock::Result::Taken:
            return true;
        case DeviceLock::Result::Unavailable:
            // Said on the debug channel; a lock nobody can take keeps nobody
            // out, and the device must not become unusable for it.
            return true;
        case DeviceLock::Result::Busy:
            break;
        }
        if (deadline.hasExpired()) {
            qDebug() << "Device lock: another program kept" << path << "for" << m_deviceLockWaitMs
                     << "ms";
            m_lockTimedOut = true;
            Q_EMIT deviceLockTimedOut();
            return false;
        }
        if (!waiting) {
            waiting = true;
            Q_EMIT deviceLockWaiting();
        }
        RealClock::instance()->sleepMs(kLockPollMs);
    }
}

bool Transport::endTransfer(bool ok)
{
    closeCommandHandle();
    if (m_deviceLock)
        m_deviceLock->unlock();
    releaseLink();
    return ok;
}

bool Transport::failTransfer(const char *step)
{
    endTransfer(false);
    Q_EMIT commandFailed(QStringLiteral("command %1 failed: %2")
                             .arg(m_commandCode, 2, 16, QLatin1Char('0'))
                             .arg(QLatin1String(step)));
    return false;
}

bool Transport::sendCommandReport(const DeviceEntry &entry)
{
    HidHandle *h = openCommandInterface(m_currentIndex);
    if (!h)
        return failTransfer("the device cannot be opened");
    if (entry.isEncode)
        scrambleBlock(m_command + 1, m_secrecyCode);
    if (m_backend->sendFeatureReport(h, m_command, kFeatureReport) < 0)
        return failTransfer("the command report did not go through");
    return true;
}

bool Transport::send(int dataLength, bool settle)
{
    processGuiEvents();

    const DeviceEntry *entry = beginTransfer(dataLength, "data stage");
    if (!entry || !sendCommandReport(*entry))
        return false;
    if (settle)
        pauseAfterSend();
    if (dataLength == 0)
        return endTransfer(true);

    const int reportLength = entry->reportLength;
    const int chunk = dataLength >= reportLength ? reportLength : dataLength;
    std::vector<uchar> report(static_cast<size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < dataLength; offset += chunk) {
        HidHandle *h = openCommandInterface(m_currentIndex);
        if (!h)
            return failTransfer("the device cannot be opened");
        // Only the bytes that exist are copied; a short last chunk is
        // zero-filled rather than carrying what lies behind the data.
        const int n = qMin(chunk, dataLength - offset);
        std::fill(report.begin(), report.end(), 0);
        std::memcpy(report.data() + 1, m_data + offset, static_cast<size_t>(n));
        if (m_backend->write(h, report.data(), reportLength + 1) < 0)
            return failTransfer("a data report did not go through");
        m_clock->sleepMs(kChunkPauseMs);
    }
    if (settle)
        pauseAfterSend();
    return endTransfer(true);
}

bool Transport::sendGet(int readLength)
{
    const DeviceEntry *entry = beginTransfer(readLength, "read stage");
    if (!entry || !sendCommandReport(*entry))
        return false;
    HidHandle *h = openCommandInterface(m_currentIndex);
    if (!h)
        return failTransfer("the device cannot be opened");
    m_answer[0] = 0x00;
    if (m_backend->getFeatureReport(h, m_answer, kFeatureReport) < 0)
        return failTransfer("no answer report");
    if (readLength == 0) {
        endTransfer(true);
        if (entry->isEncode)
            unscrambleBlock(m_answer + 1, m_secrecyCode);
        return true;
    }

    const int reportLength = entry->reportLength;
    const int chunk = readLength >= reportLength ? reportLength : readLength;
    std::vector<uchar> report(static_cast<size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < readLength; offset += chunk) {
        h = openCommandInterface(m_currentIndex);
        if (!h)
            return failTransfer("the device cannot be opened");
        std::fill(report.begin(), report.end(), 0);
        const int got =
            m_backend->readTimeout(h, report.data(), reportLength + 1, kReadStageTimeoutMs);
        const int n = qMin(chunk, readLength - offset);
        // A report shorter than the bytes it has to carry fails the transfer:
        // the missing bytes would otherwise pass for zeros the device sent.
        if (got < n)
            return failTransfer("a data report did not come");
        std::memcpy(m_data + offset, report.data(), static_cast<size_t>(n));
    }
    return endTransfer(true);
}

void Transport::processGuiEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
