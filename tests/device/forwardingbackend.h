#pragma once

#include "device/hidbackend.h"

// Passes every call on to another backend (usually the virtual mouse). A
// test derives from it and overrides only the calls it watches or alters.
class ForwardingBackend : public HidBackend
{
public:
    explicit ForwardingBackend(HidBackend &next) : m_next(next) {}

    QList<HidInterfaceInfo> enumerate(quint16 v, quint16 p) override
    {
        return m_next.enumerate(v, p);
    }
    HidHandle *open(const QByteArray &path) override { return m_next.open(path); }
    HidOpenFailure openFailure(const QByteArray &path) override { return m_next.openFailure(path); }
    int setNonBlocking(HidHandle *h, bool n) override { return m_next.setNonBlocking(h, n); }
    int sendFeatureReport(HidHandle *h, const uchar *d, int l) override
    {
        return m_next.sendFeatureReport(h, d, l);
    }
    int getFeatureReport(HidHandle *h, uchar *d, int l) override
    {
        return m_next.getFeatureReport(h, d, l);
    }
    int write(HidHandle *h, const uchar *d, int l) override { return m_next.write(h, d, l); }
    int read(HidHandle *h, uchar *d, int l) override { return m_next.read(h, d, l); }
    int readTimeout(HidHandle *h, uchar *d, int l, int timeoutMs) override
    {
        return m_next.readTimeout(h, d, l, timeoutMs);
    }
    void close(HidHandle *h) override { m_next.close(h); }

private:
    HidBackend &m_next;
};
