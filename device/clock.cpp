#include "device/clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

RealClock::RealClock()
{
    m_timer.start();
}

void RealClock::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }

    // A pause on the GUI thread turns the event loop instead of blocking it.
    // Re-entry is safe because of what can run meanwhile:
    // - user input is held back (ExcludeUserInputEvents) and delivered after
    //   the transfer; the interface has also locked itself while it sends;
    // - a device command started from a timer or a queued call (a device
    //   check, a start-up call) meets the link token, which this transfer
    //   holds until it ends, and waits or gives up with its busy message,
    //   exactly as when it arrives while the token is taken between pauses;
    //   so no report of another command gets between this transfer's reports;
    // - everything else (painting, animations, the listener's stage
    //   changes, the tray) touches no state of the transfer under way.
    // The pause is never shortened: when the loop ends early (the
    // application is quitting) the rest is slept.
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(ms);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const qint64 left = deadline.remainingTime();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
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
