/*
 * Wraps another HidBackend so that each call is forwarded unchanged, and each report transfer that
 * succeeds is appended to a WireTrace built on the given clock. Enumeration, opening, blocking
 * mode and closing pass straight through and are never recorded. Only a positive count from the
 * inner backend produces a trace entry. The inner backend is held by raw pointer and is not
 * deleted here, so it must outlive this object.
 */
#pragma once

#include "device/hidbackend.h"
#include "device/wiretrace.h"

// Passes every call on to another backend (a real device through hidapi)
// and records the reports that went through in a wire trace, in the same
// form the virtual mouse records its own.
class TracingBackend : public HidBackend
{
public:
    TracingBackend(HidBackend *inner, Clock *clock) : m_inner(inner), m_trace(clock) {}

    // Returned by reference, so a caller sees the trace grow as reports pass; it lives only as
    // long as this backend.
    WireTrace &trace() { return m_trace; }

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        return m_inner->enumerate(vendorId, productId);
    }
    HidHandle *open(const QByteArray &path) override { return m_inner->open(path); }
    HidOpenFailure openFailure(const QByteArray &path) override
    {
        return m_inner->openFailure(path);
    }
    int setNonBlocking(HidHandle *h, bool nonBlocking) override
    {
        return m_inner->setNonBlocking(h, nonBlocking);
    }
    int sendFeatureReport(HidHandle *h, const uchar *data, int length) override
    {
        const int n = m_inner->sendFeatureReport(h, data, length);
        // Outgoing reports record all length bytes of the caller's buffer rather than n, and a
        // send returning zero or an error records nothing.
        if (n > 0)
            m_trace.record(WireTrace::Direction::ToDevice, WireTrace::Kind::Feature, data, length);
        return n;
    }
    int getFeatureReport(HidHandle *h, uchar *data, int length) override
    {
        const int n = m_inner->getFeatureReport(h, data, length);
        // Incoming reports record only the n bytes actually filled, leaving out the buffer's
        // unused tail.
        if (n > 0)
            m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Feature, data, n);
        return n;
    }
    int write(HidHandle *h, const uchar *data, int length) override
    {
        const int n = m_inner->write(h, data, length);
        if (n > 0)
            m_trace.record(WireTrace::Direction::ToDevice, WireTrace::Kind::Output, data, length);
        return n;
    }
    int read(HidHandle *h, uchar *data, int length) override
    {
        const int n = m_inner->read(h, data, length);
        if (n > 0)
            m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Input, data, n);
        return n;
    }
    int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) override
    {
        const int n = m_inner->readTimeout(h, data, length, timeoutMs);
        // A timeout that returns 0 adds no entry.
        if (n > 0)
            m_trace.record(WireTrace::Direction::FromDevice, WireTrace::Kind::Input, data, n);
        return n;
    }
    void close(HidHandle *h) override { m_inner->close(h); }

private:
    HidBackend *m_inner;
    WireTrace m_trace;
};
