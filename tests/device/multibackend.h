/*
 * Puts several virtual mice behind one HidBackend, so that device-search tests have more than one
 * attached device to choose from. Enumeration joins each mouse's list in construction order, so
 * when two mice match the same query, the later mouse's interfaces come last. Open asks each mouse
 * in turn and records in m_owner which mouse returned the handle. Every per-handle call and every
 * close then goes through that map. m_opens counts open calls whether or not they succeed.
 */
#pragma once

#include "device/hidbackend.h"
#include "device/virtualmouse.h"

#include <QHash>
#include <QList>

// Several virtual mice behind one backend, as several attached devices are
// behind hidapi. Enumeration lists them in the order they were added; every
// other call goes to the mouse that opened the handle. Counts the opens so a
// test can tell that a refused transfer touched nothing.
class MultiBackend : public HidBackend
{
public:
    explicit MultiBackend(QList<VirtualMouse *> mice) : m_mice(std::move(mice)) {}

    int opens() const { return m_opens; }
    int openHandles() const { return m_owner.size(); }

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        QList<HidInterfaceInfo> all;
        for (VirtualMouse *m : m_mice)
            all += m->enumerate(vendorId, productId);
        return all;
    }
    HidHandle *open(const QByteArray &path) override
    {
        // Counted before the search, so an open that no mouse accepts still shows in opens().
        ++m_opens;
        for (VirtualMouse *m : m_mice) {
            if (HidHandle *h = m->open(path)) {
                m_owner.insert(h, m);
                return h;
            }
        }
        return nullptr;
    }
    // A path that belongs to none of the mice is reported as Gone rather than as a refusal.
    HidOpenFailure openFailure(const QByteArray &path) override
    {
        for (VirtualMouse *m : m_mice) {
            if (path == m->commandPath() || path == m->eventPath())
                return m->openFailure(path);
        }
        return HidOpenFailure::Gone;
    }
    int setNonBlocking(HidHandle *h, bool nonBlocking) override
    {
        VirtualMouse *m = m_owner.value(h);
        // A handle that was never opened here, or was already closed, gets -1, as a failed
        // transfer would.
        return m ? m->setNonBlocking(h, nonBlocking) : -1;
    }
    int sendFeatureReport(HidHandle *h, const uchar *data, int length) override
    {
        VirtualMouse *m = m_owner.value(h);
        return m ? m->sendFeatureReport(h, data, length) : -1;
    }
    int getFeatureReport(HidHandle *h, uchar *data, int length) override
    {
        VirtualMouse *m = m_owner.value(h);
        return m ? m->getFeatureReport(h, data, length) : -1;
    }
    int write(HidHandle *h, const uchar *data, int length) override
    {
        VirtualMouse *m = m_owner.value(h);
        return m ? m->write(h, data, length) : -1;
    }
    int read(HidHandle *h, uchar *data, int length) override
    {
        VirtualMouse *m = m_owner.value(h);
        return m ? m->read(h, data, length) : -1;
    }
    int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) override
    {
        VirtualMouse *m = m_owner.value(h);
        return m ? m->readTimeout(h, data, length, timeoutMs) : -1;
    }
    void close(HidHandle *h) override
    {
        // take removes the handle from m_owner, so a second close of it does nothing and
        // openHandles() drops by one.
        if (VirtualMouse *m = m_owner.take(h))
            m->close(h);
    }

private:
    QList<VirtualMouse *> m_mice;
    QHash<HidHandle *, VirtualMouse *> m_owner;
    int m_opens = 0;
};
