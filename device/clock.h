#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QtGlobal>

// Every pause the device protocol needs goes through a Clock, so tests can run
// the protocol on a virtual clock that records the pauses instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    // Pauses the calling thread for ms milliseconds (ms <= 0 returns at once).
    virtual void sleepMs(int ms) = 0;
    // Milliseconds since the clock was made.
    virtual qint64 nowMs() const = 0;
};

// Pauses for real. On a thread without an event loop (the report listener)
// it sleeps. On the GUI thread it runs the event loop for the length of the
// pause, holding user input back, so that the window keeps painting and
// animating while a long transfer waits between its reports (see
// sleepMs() for why that re-entry is safe).
class RealClock : public Clock
{
public:
    RealClock();
    void sleepMs(int ms) override;
    qint64 nowMs() const override;

    // The clock the program uses when nobody chose another one.
    static RealClock *instance();

private:
    QElapsedTimer m_timer;
};

// Never sleeps: each pause is recorded and moves the time forward.
// Safe to use from several threads.
class VirtualClock : public Clock
{
public:
    void sleepMs(int ms) override;
    qint64 nowMs() const override;

    // Moves the time forward without recording a pause (time spent waiting
    // for something other than a protocol pause, such as a read time-out).
    void advance(int ms);
    QList<int> pauses() const;
    void clearPauses();
    // Sum of the recorded pauses.
    qint64 pausedMs() const;

private:
    mutable QMutex m_mutex;
    qint64 m_now = 0;
    QList<int> m_pauses;
};
