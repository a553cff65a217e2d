#include "device/clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

// The real clock: a pause on the GUI thread keeps the event loop turning and
// is never shorter than asked; elsewhere it just sleeps. Short real pauses:
// this is the clock itself, not a device behaviour.
class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guiThreadPauseRunsTimers();
    void pauseIsNeverShortened();
    void otherThreadSleeps();
};

void TestClock::guiThreadPauseRunsTimers()
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start();

    QElapsedTimer elapsed;
    elapsed.start();
    RealClock::instance()->sleepMs(60);
    QVERIFY(elapsed.elapsed() >= 60);
    // The window would have been repainted in the meantime.
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
}

void TestClock::pauseIsNeverShortened()
{
    // Something ends every event loop in the middle of the pause.
    QTimer::singleShot(10, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QElapsedTimer elapsed;
    elapsed.start();
    RealClock::instance()->sleepMs(50);
    QVERIFY(elapsed.elapsed() >= 50);
}

void TestClock::otherThreadSleeps()
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start();

    qint64 slept = 0;
    QThread *worker = QThread::create([&] {
        QElapsedTimer elapsed;
        elapsed.start();
        RealClock::instance()->sleepMs(40);
        slept = elapsed.elapsed();
    });
    worker->start();
    // The worker's pause does not turn this thread's event loop.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(slept >= 40);
    QCOMPARE(ticks, 0);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
