// Benchmark of the device link on the virtual mouse with the real clock.
//
// The device needs its pauses (128 ms around data stages, 120 ms per data
// report, 8 ms after commands without wait); everything else the transport
// does should be lost in them. Each scenario is timed on the wall clock and
// compared with the sum of the pauses the protocol asked for; the budget for
// the transport is 2 % on top of the pauses.
//
// The last measurement is the CPU the report listener takes while nothing
// happens (one 4-byte read with a 500 ms time-out after the other).
//
// Usage: bench_devicelink [--rounds N] [--idle-seconds S]

#include "device/clock.h"
#include "device/hidthread.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <functional>

namespace {

constexpr double kBudgetPercent = 2.0;

// Sleeps for real and adds up what was asked for.
class MeasuringClock : public Clock
{
public:
    void sleepMs(int ms) override
    {
        if (ms > 0)
            m_requested += ms;
        RealClock::instance()->sleepMs(ms);
    }
    qint64 nowMs() const override { return RealClock::instance()->nowMs(); }
    qint64 requested() const { return m_requested; }
    void reset() { m_requested = 0; }

private:
    std::atomic<qint64> m_requested{0};
};

// Counts the reads with time-out that reach the device.
class CountingBackend : public HidBackend
{
public:
    explicit CountingBackend(HidBackend *inner) : m_inner(inner) {}
    QList<HidInterfaceInfo> enumerate(quint16 v, quint16 p) override
    {
        return m_inner->enumerate(v, p);
    }
    HidHandle *open(const QByteArray &path) override { return m_inner->open(path); }
    int setNonBlocking(HidHandle *h, bool nb) override { return m_inner->setNonBlocking(h, nb); }
    int sendFeatureReport(HidHandle *h, const uchar *d, int n) override
    {
        return m_inner->sendFeatureReport(h, d, n);
    }
    int getFeatureReport(HidHandle *h, uchar *d, int n) override
    {
        return m_inner->getFeatureReport(h, d, n);
    }
    int write(HidHandle *h, const uchar *d, int n) override { return m_inner->write(h, d, n); }
    int read(HidHandle *h, uchar *d, int n) override { return m_inner->read(h, d, n); }
    int readTimeout(HidHandle *h, uchar *d, int n, int ms) override
    {
        ++reads;
        return m_inner->readTimeout(h, d, n, ms);
    }
    void close(HidHandle *h) override { m_inner->close(h); }

    std::atomic<int> reads{0};

private:
    HidBackend *m_inner;
};

DeviceEntry mouseEntry(bool encoded)
{
    DeviceEntry e = sampleMouseEntry();
    e.isEncode = encoded;
    return e;
}

// A Hid_Thread attached to a virtual mouse of one family.
struct Link
{
    Link(VirtualMouse::Family family, bool encoded, Clock *clock)
        : mouse(mouseEntry(encoded), clock), counting(&mouse)
    {
        mouse.setFamily(family);
        hid.setBackend(&counting);
        hid.setClock(clock);
        hid.setModel(DeviceModel{family == VirtualMouse::Family::F560 ? "560" : "553"});
        DeviceEntry e = mouseEntry(encoded);
        e.path = QString::fromLatin1(mouse.commandPath());
        e.path2 = QString::fromLatin1(mouse.eventPath());
        hid.setDeviceTable({e});
        hid.setCurrentIndex(0);
    }
    VirtualMouse mouse;
    CountingBackend counting;
    Hid_Thread hid;
};

struct Scenario
{
    const char *name;
    VirtualMouse::Family family;
    bool encoded;
    std::function<void(Hid_Thread &)> run;
};

uchar g_data[128];

// A fixed sequence of every kind of transfer: link check, commands with and
// without wait, data stages of 24, 8, 64 and 128 bytes, and two gets.
void commandSequence(Hid_Thread &h)
{
    if (!h.chkDeviceIsEnCode(0))
        std::fprintf(stderr, "link check failed\n");
    h.hid553_01H_SetReportRate(1);
    h.hid553_03H_SetKeyboardoption(0, 0, 0, 0x40);
    h.hid553_0BH_SetCurrentDPI(2);
    h.hid553_10H_SetLED8StageColor(0, g_data);
    h.hid553_11H_SetDPISet(4, g_data);
    h.hid553_12H_SetKeyMatrix(g_data, 1);
    h.hid553_13H_SetMacroKey(1, g_data);
    uchar a = 0, b = 0, c = 0, d = 0;
    h.hid553_83H_GetKeyboardoption(a, b, c, d);
    h.hid553_8BH_GetCurrentDPI(a);
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Device link benchmark (virtual mouse)."));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Runs of each scenario (default 3)."),
                                          QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-seconds"),
        QStringLiteral("How long the idle listener is watched (default 10)."), QStringLiteral("S"),
        QStringLiteral("10"));
    parser.addOption(roundsOption);
    parser.addOption(idleOption);
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const int idleSeconds = qMax(1, parser.value(idleOption).toInt());

    for (int i = 0; i < 128; ++i)
        g_data[i] = static_cast<uchar>(i * 7 + 1);

    const QList<Scenario> scenarios{
        {"command sequence, plain", VirtualMouse::Family::F553, false, commandSequence},
        {"command sequence, scrambled", VirtualMouse::Family::F553, true, commandSequence},
        {"560 profile write, 128 B / 32 B reports", VirtualMouse::Family::F560, false,
         [](Hid_Thread &h) { h.hid560_0CH_setProfile(g_data, 1); }},
        {"560 report rate, repeated p = 1..4", VirtualMouse::Family::F560, false,
         [](Hid_Thread &h) { h.hid560_03H_SetReportRate(1); }},
        {"553 key matrix write, 64 B", VirtualMouse::Family::F553, false,
         [](Hid_Thread &h) { h.hid553_12H_SetKeyMatrix(g_data, 1); }},
    };

    MeasuringClock clock;
    bool withinBudget = true;
    std::printf("%-42s %8s %12s %12s %10s\n", "scenario", "rounds", "pauses ms", "wall ms",
                "overhead");
    for (const Scenario &s : scenarios) {
        Link link(s.family, s.encoded, &clock);
        if (s.encoded && !link.hid.chkDeviceIsEnCode(0))
            std::fprintf(stderr, "%s: link check failed\n", s.name);
        clock.reset();
        QElapsedTimer wall;
        wall.start();
        for (int r = 0; r < rounds; ++r)
            s.run(link.hid);
        const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double pausesMs = static_cast<double>(clock.requested());
        const double overhead = (wallMs - pausesMs) / pausesMs * 100.0;
        if (overhead > kBudgetPercent)
            withinBudget = false;
        std::printf("%-42s %8d %12.1f %12.1f %9.2f%%\n", s.name, rounds, pausesMs, wallMs,
                    overhead);
    }

    // The listener doing nothing: it should sleep in its reads.
    {
        Link link(VirtualMouse::Family::F553, false, &clock);
        link.hid.startReportListener(0);
        const int readsBefore = link.counting.reads;
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QThread::sleep(static_cast<unsigned long>(idleSeconds));
        const double wallS = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        const int reads = link.counting.reads - readsBefore;
        link.hid.stopReportListener();
        link.hid.listenerFuture().waitForFinished();
        std::printf("\nidle listener: %.1f s, %d reads (%.2f per second), CPU %.3f ms "
                    "(%.4f %% of one core)\n",
                    wallS, reads, reads / wallS, cpu * 1000.0, cpu / wallS * 100.0);
    }

    std::printf("\ntransport within %.0f %% of the pauses: %s\n", kBudgetPercent,
                withinBudget ? "yes" : "NO");
    return withinBudget ? 0 : 1;
}
