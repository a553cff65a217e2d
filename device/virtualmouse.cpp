/*
 * Serves the host's HID calls from a modelled mouse, with every entry point taking the one mutex.
 * Enumeration lists a command and an event interface for the identity, and open hands out heap
 * Handle objects as HidHandle pointers. A feature report becomes a plain command block: it is
 * unscrambled when the entry scrambles, checked against its checksum and then run. Output reports
 * fill the data stage announced by the last block, while reads drain either the queued event
 * reports or the read stage. Each exchanged report is recorded in the wire trace, and a fault set
 * by setFault bends one of these steps.
 */
#include "device/virtualmouse.h"

#include "device/checksum.h"
#include "device/clock.h"
#include "device/scramble.h"

#include <QDeadlineTimer>

#include <cstring>

// The object behind each HidHandle pointer; open allocates it, close deletes it, and isLive finds
// it in m_handles.
struct VirtualMouse::Handle
{
    bool event = false; // the event interface, else the command interface
    bool nonBlocking = false;
};

namespace {
// A command or answer block; a feature report is the report id byte plus one block.
constexpr int kBlock = 8;
constexpr int kFeatureReport = 9;
} // namespace

VirtualMouse::VirtualMouse(const DeviceEntry &identity, Clock *clock)
    : m_identity(identity), m_clock(clock), m_trace(clock)
{
    // The interfaces are found through commandPath() and eventPath(), not through paths of the
    // entry.
    m_identity.path.clear();
    m_identity.path2.clear();
    // Like the host, the firmware keys its scrambling with characters 1..6.
    if (m_identity.sCode.size() == 6) {
        for (int i = 0; i < 6; ++i)
            m_secrecyCode[i + 1] = static_cast<uchar>(m_identity.sCode.at(i).toLatin1());
    }
    // No other thread can reach the object yet, so the firmware is reset without the mutex.
    resetFirmwareLocked();
}

VirtualMouse::~VirtualMouse()
{
    // Frees the Handle objects of interfaces that were never closed.
    qDeleteAll(m_handles);
}

QByteArray VirtualMouse::commandPath() const
{
    // Four-digit, zero-padded lowercase hex: vid 0x1234 and pid 0xab give "virtual:1234:00ab:cmd".
    return QStringLiteral("virtual:%1:%2:cmd")
        .arg(m_identity.vid, 4, 16, QLatin1Char('0'))
        .arg(m_identity.pid, 4, 16, QLatin1Char('0'))
        .toLatin1();
}

QByteArray VirtualMouse::eventPath() const
{
    return QStringLiteral("virtual:%1:%2:event")
        .arg(m_identity.vid, 4, 16, QLatin1Char('0'))
        .arg(m_identity.pid, 4, 16, QLatin1Char('0'))
        .toLatin1();
}

void VirtualMouse::plug()
{
    QMutexLocker lock(&m_mutex);
    m_plugged = true;
}

void VirtualMouse::unplug()
{
    QMutexLocker lock(&m_mutex);
    // Drops both pending queues and wakes a blocked event read, which then sees m_plugged false
    // and returns -1.
    m_plugged = false;
    m_events.clear();
    m_readStage.clear();
    m_eventArrived.wakeAll();
}

bool VirtualMouse::isPlugged() const
{
    QMutexLocker lock(&m_mutex);
    return m_plugged;
}

void VirtualMouse::setFault(Fault fault)
{
    QMutexLocker lock(&m_mutex);
    m_fault = fault;
}

void VirtualMouse::sendEvent(const QByteArray &report)
{
    QMutexLocker lock(&m_mutex);
    // A report sent while unplugged is dropped, not kept for later.
    if (!m_plugged)
        return;
    m_events.append(report);
    m_eventArrived.wakeAll();
}

QList<QByteArray> VirtualMouse::receivedBlocks() const
{
    QMutexLocker lock(&m_mutex);
    return m_blocks;
}

QList<QByteArray> VirtualMouse::receivedData() const
{
    QMutexLocker lock(&m_mutex);
    return m_data;
}

int VirtualMouse::openHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_handles.size();
}

QList<HidInterfaceInfo> VirtualMouse::enumerate(quint16 vendorId, quint16 productId)
{
    QMutexLocker lock(&m_mutex);
    QList<HidInterfaceInfo> list;
    if (!m_plugged)
        return list;
    // Zero matches any id: enumerate(0, 0) lists both interfaces, while the right vid with another
    // pid lists none.
    if (vendorId != 0 && vendorId != m_identity.vid)
        return list;
    if (productId != 0 && productId != m_identity.pid)
        return list;
    HidInterfaceInfo cmd;
    cmd.path = commandPath();
    cmd.vendorId = m_identity.vid;
    cmd.productId = m_identity.pid;
    cmd.usagePage = m_identity.usagePage;
    cmd.usage = m_identity.usage;
    HidInterfaceInfo event = cmd;
    event.path = eventPath();
    event.usagePage = m_identity.usagePage2;
    event.usage = m_identity.usage2;
    list << cmd << event;
    return list;
}

HidHandle *VirtualMouse::open(const QByteArray &path)
{
    QMutexLocker lock(&m_mutex);
    // RefuseOpen and DenyAccess both fail here; openFailure tells them apart.
    if (!m_plugged || m_fault == Fault::RefuseOpen || m_fault == Fault::DenyAccess)
        return nullptr;
    if (path != commandPath() && path != eventPath())
        return nullptr;
    // Each open makes a new Handle, so opening one path twice gives two live handles.
    auto *h = new Handle;
    h->event = path == eventPath();
    m_handles.append(h);
    return reinterpret_cast<HidHandle *>(h);
}

HidOpenFailure VirtualMouse::openFailure(const QByteArray &path)
{
    QMutexLocker lock(&m_mutex);
    if (!m_plugged || (path != commandPath() && path != eventPath()))
        return HidOpenFailure::Gone;
    return m_fault == Fault::DenyAccess ? HidOpenFailure::PermissionDenied
                                        : HidOpenFailure::Unknown;
}

VirtualMouse::Handle *VirtualMouse::handle(HidHandle *h) const
{
    return reinterpret_cast<Handle *>(h);
}

bool VirtualMouse::isLive(HidHandle *h) const
{
    // Callers hold m_mutex. Once unplugged, every handle fails until it is closed.
    return m_plugged && m_handles.contains(handle(h));
}

int VirtualMouse::setNonBlocking(HidHandle *h, bool nonBlocking)
{
    QMutexLocker lock(&m_mutex);
    if (!isLive(h))
        return -1;
    handle(h)->nonBlocking = nonBlocking;
    return 0;
}

int VirtualMouse::sendFeatureReport(HidHandle *h, const uchar *data, int length)
{
    QMutexLocker lock(&m_mutex);
    // Only the command interface takes feature reports, and at least the 9 bytes read below.
    if (!isLive(h) || handle(h)->event || length < kFeatureReport)
        return -1;
    m_trace.record(WireTrace::Direction::ToDevice, WireTrace::Kind::Feature, data, length);

    // A new command ends whatever data stage the previous one had.
    if (!m_dataStage.isEmpty())
        m_data.append(m_dataStage);
    m_dataStage.clear();
    m_expectedData = 0;
    m_readStage.clear();

    uchar block[kBlock];
    std::memcpy(block, data + 1, kBlock);
    if (m_identity.isEncode)
        unscrambleBlock(block, m_secrecyCode);
    // receivedBlocks records the block after unscrambling.
    m_blocks.append(QByteArray(reinterpret_cast<const char *>(block), kBlock));
    // The firmware ignores a block whose checksum does not match (as it does
    // with one scrambled under another secrecy code): no new answer.
    if (commandChecksum(block) != block[7]) {
        // The answer is zeroed, so the next get reads zeros.
        std::memset(m_answer, 0, sizeof m_answer);
        return length;
    }
    runCommand(block);
    return length;
}

int VirtualMouse::getFeatureReport(HidHandle *h, uchar *data, int length)
{
    QMutexLocker lock(&m_mutex);
    // The answer is not cleared by reading, so repeated gets return the same block until the next
    // command.
    if (!isLive(h) || handle(h)->event || length < kFeatureReport || m_fault == Fault::NoAnswer)
        return -1;
    uchar block[kBlock];
    std::memcpy(block, m_answer, kBlock);
    // The bits change before scrambling, so the host deciphers a block that matches nothing it
    // sent.
    if (m_fault == Fault::WrongAnswer) {
        for (int i = 0; i < kBlock; ++i)
            block[i] = static_cast<uchar>(block[i] ^ 0xa5);
    }
    if (m_identity.isEncode)
        scrambleBlock(block, m_secrecyCode);
    data[0] = 0x00;
    std::memcpy(data + 1, block, kBlock);
    m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Feature, data,
                   kFeatureReport);
    return kFeatureReport;
}

int VirtualMouse::write(HidHandle *h, const uchar *data, int length)
{
    QMutexLocker lock(&m_mutex);
    if (!isLive(h) || handle(h)->event || length < 1)
        return -1;
    m_trace.record(WireTrace::Direction::ToDevice, WireTrace::Kind::Output, data, length);
    // The write is traced before FailWrite refuses it, so the trace still shows the attempt.
    if (m_fault == Fault::FailWrite)
        return -1;
    // Byte 0 is the report id; the report itself follows.
    const int payload = qMin(length - 1, m_identity.reportLength);
    m_dataStage.append(reinterpret_cast<const char *>(data + 1), payload);
    // Without an announced stage (m_expectedData 0), bytes just collect until the next command
    // block moves them to m_data.
    if (m_expectedData > 0 && m_dataStage.size() >= m_expectedData) {
        finishDataStage();
        m_expectedData = 0;
    }
    return length;
}

int VirtualMouse::read(HidHandle *h, uchar *data, int length)
{
    // A blocking read of a model must not hang its caller forever: when
    // nothing is queued it fails like a device that went away.
    QMutexLocker lock(&m_mutex);
    if (!isLive(h))
        return -1;
    // Time-out 0 makes readLocked return at once; its 0 for nothing queued becomes -1 here.
    const int n = readLocked(handle(h), data, length, 0);
    return n == 0 ? -1 : n;
}

int VirtualMouse::readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    if (!isLive(h))
        return -1;
    return readLocked(handle(h), data, length, timeoutMs);
}

int VirtualMouse::readLocked(Handle *h, uchar *data, int length, int timeoutMs)
{
    if (h->event) {
        // Only an event read with an empty queue and a non-zero time-out waits; a negative
        // time-out waits until a report, unplug or close.
        if (m_events.isEmpty() && timeoutMs != 0) {
            // Wait for a report for real (the listener must not spin). On a
            // virtual clock the time-out is virtual time: the wait also ends
            // once the clock passes it, and a real time-out moves the clock.
            auto *vc = dynamic_cast<VirtualClock *>(m_clock);
            QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever
                                                  : QDeadlineTimer(timeoutMs));
            const qint64 virtualDeadline = vc && timeoutMs > 0 ? vc->nowMs() + timeoutMs : -1;
            constexpr int kClockPollMs = 5;
            while (m_events.isEmpty() && m_plugged && m_handles.contains(h)) {
                if (virtualDeadline >= 0 && vc->nowMs() >= virtualDeadline)
                    break;
                QDeadlineTimer step = deadline;
                // With a virtual clock the wait goes in 5 ms slices so that a test's clock advance
                // is noticed; a 1000 ms time-out is checked up to about 200 times.
                if (vc && deadline.remainingTime() > kClockPollMs)
                    step = QDeadlineTimer(kClockPollMs);
                m_eventArrived.wait(&m_mutex, step);
                if (deadline.hasExpired()) {
                    // Virtual now 100 with deadline 1100 advances the clock by 1000, as if the
                    // whole time-out had passed.
                    if (m_events.isEmpty() && virtualDeadline >= 0 && vc->nowMs() < virtualDeadline)
                        vc->advance(static_cast<int>(virtualDeadline - vc->nowMs()));
                    break;
                }
            }
        }
        // Unplug or close wins over a queued report: the read fails with -1.
        if (!m_plugged || !m_handles.contains(h))
            return -1;
        if (m_events.isEmpty())
            return 0;
        const QByteArray report = m_events.takeFirst();
        // A report longer than the caller's buffer is cut to length.
        const int n = qMin(length, static_cast<int>(report.size()));
        std::memcpy(data, report.constData(), n);
        m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Event, data, n);
        return n;
    }

    // Nothing to serve: a virtual clock moves by the whole time-out, as if the host had waited,
    // and 0 tells the host it timed out.
    if (m_readStage.isEmpty() || m_fault == Fault::ReadNeverComes) {
        if (timeoutMs > 0) {
            if (auto *vc = dynamic_cast<VirtualClock *>(m_clock))
                vc->advance(timeoutMs);
        }
        return 0;
    }
    // Input reports of an unnumbered device carry no report id byte.
    QByteArray report = m_readStage.left(m_identity.reportLength);
    m_readStage.remove(0, report.size());
    report.resize(m_identity.reportLength, '\0');
    if (m_fault == Fault::ShortRead)
        report.resize(report.size() / 2);
    const int n = qMin(length, static_cast<int>(report.size()));
    std::memcpy(data, report.constData(), n);
    m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Input, data, n);
    return n;
}

void VirtualMouse::close(HidHandle *h)
{
    QMutexLocker lock(&m_mutex);
    Handle *p = handle(h);
    // An unknown or already closed handle is ignored. A reader blocked on this handle is woken and
    // returns -1.
    if (m_handles.removeOne(p)) {
        delete p;
        m_eventArrived.wakeAll();
    }
}
