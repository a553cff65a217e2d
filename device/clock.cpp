#include "device/clock.h"

#include <QThread>

RealClock::RealClock()
{
    m_timer.start();
}

void RealClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

qint64 RealClock::nowMs() const
{
    return m_timer.elapsed();
}

RealClock *RealClock::instance()
{
    static RealClock clock;
    return &clock;
}

void VirtualClock::sleepMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_pauses.append(ms);
    if (ms > 0)
        m_now += ms;
}

qint64 VirtualClock::nowMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_now;
}

void VirtualClock::advance(int ms)
{
    QMutexLocker lock(&m_mutex);
    if (ms > 0)
        m_now += ms;
}

QList<int> VirtualClock::pauses() const
{
    QMutexLocker lock(&m_mutex);
    return m_pauses;
}

void VirtualClock::clearPauses()
{
    QMutexLocker lock(&m_mutex);
    m_pauses.clear();
}

qint64 VirtualClock::pausedMs() const
{
    QMutexLocker lock(&m_mutex);
    qint64 sum = 0;
    for (int p : m_pauses)
        sum += qMax(0, p);
    return sum;
}
