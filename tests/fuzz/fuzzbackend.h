#pragma once

#include "fuzzsupport.h"

#include "device/deviceentry.h"
#include "device/hidbackend.h"
#include "device/hidthread.h"

#include <QList>
#include <QMutex>
#include <QSet>

#include <cstring>

// A device that answers with the fuzz bytes, behind the same seam as hidapi.
// It shows up with the command and the event interface of its identity. Every
// call that transfers takes one byte that decides how it goes (failure,
// nothing, a short or a whole report) and then the bytes it delivers. When
// the bytes run out the device is gone: opening fails, and so does every
// transfer on a handle still open.
//
// It also holds the host to the seam's contract: handles used are open ones,
// command reports are 9 bytes, data and read-stage reports are one report of
// the entry's length plus the report id byte, event reads are 4 bytes, and
// every buffer is as long as the length given for it. And it records what
// went over the wire, for the targets' checks.
class FuzzBackend : public HidBackend
{
public:
    static constexpr const char *kCommandPath = "fuzz:command";
    static constexpr const char *kEventPath = "fuzz:event";
    static constexpr int kFeatureReport = 9;
    static constexpr int kEventReport = 4;

    FuzzBackend(ByteReader &in, const DeviceEntry &identity) : m_in(in), m_identity(identity) {}
    ~FuzzBackend() override
    {
        // The host closes every handle it opened, at the latest when it goes.
        FUZZ_CHECK(m_open.isEmpty(), QStringLiteral("%1 handles left open").arg(m_open.size()));
    }

    // What the host sent as command reports (9 bytes each, as sent).
    QList<QByteArray> commandReports() const
    {
        QMutexLocker lock(&m_mutex);
        return m_commands;
    }
    // Answers delivered to getFeatureReport (as many bytes as returned).
    QList<QByteArray> answers() const
    {
        QMutexLocker lock(&m_mutex);
        return m_answers;
    }
    // Read-stage reports delivered on the command interface, and event
    // reports delivered on the event interface (as many bytes as returned).
    QList<QByteArray> commandReads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_commandReads;
    }
    QList<QByteArray> eventReads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_eventReads;
    }
    // Output reports of data stages, without the report id byte.
    QList<QByteArray> written() const
    {
        QMutexLocker lock(&m_mutex);
        return m_written;
    }
    int openHandles() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_open.size());
    }
    // Opens of the command interface refused because the device was gone.
    int refusedCommandOpens() const
    {
        QMutexLocker lock(&m_mutex);
        return m_refusedCommandOpens;
    }
    void clearRecords()
    {
        QMutexLocker lock(&m_mutex);
        m_commands.clear();
        m_answers.clear();
        m_commandReads.clear();
        m_eventReads.clear();
        m_written.clear();
    }

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        if ((vendorId || productId) && (vendorId != m_identity.vid || productId != m_identity.pid))
            return {};
        HidInterfaceInfo command{kCommandPath, m_identity.vid, m_identity.pid, m_identity.usagePage,
                                 m_identity.usage};
        HidInterfaceInfo event{kEventPath, m_identity.vid, m_identity.pid, m_identity.usagePage2,
                               m_identity.usage2};
        return {command, event};
    }

    HidHandle *open(const QByteArray &path) override
    {
        QMutexLocker lock(&m_mutex);
        if (m_in.atEnd()) {
            if (path == kCommandPath)
                ++m_refusedCommandOpens;
            return nullptr;
        }
        Handle *h = nullptr;
        if (path == kCommandPath)
            h = new Handle{false};
        else if (path == kEventPath)
            h = new Handle{true};
        else
            return nullptr;
        m_open.insert(h);
        return reinterpret_cast<HidHandle *>(h);
    }

    int setNonBlocking(HidHandle *h, bool) override
    {
        QMutexLocker lock(&m_mutex);
        checkOpen(h, "setNonBlocking");
        return 0;
    }

    int sendFeatureReport(HidHandle *h, const uchar *data, int length) override
    {
        QMutexLocker lock(&m_mutex);
        const Handle *handle = checkOpen(h, "sendFeatureReport");
        FUZZ_CHECK(!handle->event && length == kFeatureReport,
                   QStringLiteral("command report of %1 bytes").arg(length));
        m_commands << QByteArray(reinterpret_cast<const char *>(data), length);
        if (m_in.atEnd() || m_in.byte() % 8 == 0)
            return -1;
        return length;
    }

    int getFeatureReport(HidHandle *h, uchar *data, int length) override
    {
        QMutexLocker lock(&m_mutex);
        const Handle *handle = checkOpen(h, "getFeatureReport");
        FUZZ_CHECK(!handle->event && length == kFeatureReport,
                   QStringLiteral("answer report of %1 bytes").arg(length));
        touch(data, length);
        if (m_in.atEnd())
            return -1;
        const uint8_t how = m_in.byte();
        if (how % 4 == 0)
            return -1;
        // The report id stays in byte 0; the answer follows it.
        const int n = how % 4 == 1 ? 1 + (how / 4) % length : length;
        const QByteArray answer = m_in.bytes(size_t(n - 1));
        std::memcpy(data + 1, answer.constData(), size_t(answer.size()));
        m_answers << QByteArray(reinterpret_cast<const char *>(data), 1 + int(answer.size()));
        return 1 + int(answer.size());
    }

    int write(HidHandle *h, const uchar *data, int length) override
    {
        QMutexLocker lock(&m_mutex);
        const Handle *handle = checkOpen(h, "write");
        FUZZ_CHECK(!handle->event && length == m_identity.reportLength + 1,
                   QStringLiteral("data report of %1 bytes for a report length of %2")
                       .arg(length)
                       .arg(m_identity.reportLength));
        FUZZ_CHECK(data[0] == 0, QStringLiteral("data report with id %1").arg(data[0]));
        m_written << QByteArray(reinterpret_cast<const char *>(data) + 1, length - 1);
        if (m_in.atEnd() || m_in.byte() % 8 == 0)
            return -1;
        return length;
    }

    int read(HidHandle *h, uchar *, int) override
    {
        QMutexLocker lock(&m_mutex);
        checkOpen(h, "read");
        // A blocking read could wait for ever; the host never makes one.
        FUZZ_CHECK(false, QStringLiteral("a blocking read"));
        return -1;
    }

    int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) override
    {
        QMutexLocker lock(&m_mutex);
        const Handle *handle = checkOpen(h, "readTimeout");
        const int expected = handle->event ? kEventReport : m_identity.reportLength + 1;
        FUZZ_CHECK(length == expected, QStringLiteral("read of %1 bytes on the %2 interface")
                                           .arg(length)
                                           .arg(handle->event ? "event" : "command"));
        FUZZ_CHECK(timeoutMs > 0, QStringLiteral("read without a time-out"));
        touch(data, length);
        if (m_in.atEnd())
            return -1;
        const uint8_t how = m_in.byte();
        if (how % 4 == 0)
            return -1;
        if (how % 4 == 1)
            return 0; // nothing came in time
        const int n = how % 4 == 2 ? 1 + (how / 4) % length : length;
        const QByteArray report = m_in.bytes(size_t(n));
        std::memcpy(data, report.constData(), size_t(report.size()));
        (handle->event ? m_eventReads : m_commandReads) << report;
        return int(report.size());
    }

    void close(HidHandle *h) override
    {
        QMutexLocker lock(&m_mutex);
        Handle *handle = checkOpen(h, "close");
        m_open.remove(handle);
        delete handle;
    }

private:
    struct Handle
    {
        bool event;
    };

    Handle *checkOpen(HidHandle *h, const char *call) const
    {
        Handle *handle = reinterpret_cast<Handle *>(h);
        FUZZ_CHECK(m_open.contains(handle),
                   QStringLiteral("%1 on a handle that is not open").arg(QLatin1String(call)));
        return handle;
    }

    // Every byte of a buffer the host hands over must be there (the address
    // sanitizer reports it otherwise).
    static void touch(const uchar *data, int length)
    {
        volatile uchar sink = 0;
        for (int i = 0; i < length; ++i)
            sink = sink ^ data[i];
        (void)sink;
    }

    ByteReader &m_in;
    DeviceEntry m_identity;
    mutable QMutex m_mutex;
    QSet<Handle *> m_open;
    QList<QByteArray> m_commands;
    QList<QByteArray> m_answers;
    QList<QByteArray> m_commandReads;
    QList<QByteArray> m_eventReads;
    QList<QByteArray> m_written;
    int m_refusedCommandOpens = 0;
};

// Gives hid the fuzz device as the only entry of its table, both interfaces
// found, with the clock and the model given: the state after a detection.
inline void attachFuzzDevice(Hid_Thread &hid, FuzzBackend &device, Clock *clock, DeviceEntry entry,
                             const DeviceModel &model)
{
    hid.setBackend(&device);
    hid.setClock(clock);
    hid.setModel(model);
    entry.path = QString::fromLatin1(FuzzBackend::kCommandPath);
    entry.path2 = QString::fromLatin1(FuzzBackend::kEventPath);
    hid.setDeviceTable({entry});
}
