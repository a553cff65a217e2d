// Cost of the keyboard capture per event. The procedure runs for every key
// event of the whole desktop, so it has to stay far below a microsecond.
//
//   bench_keyhook [events]
//
// Prints the cost per event, event in to callback out, for key presses and
// releases (each one calls the callback), for auto-repeat (filtered by the
// key state) and, on Linux, with the translation of the X event in front.
#include "keys/capturehook.h"
#include "keys/hookmessages.h"
#ifdef Q_OS_LINUX
#include "platform/linux/evdevscancodes.h"
#endif

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

volatile int g_sink = 0;

void onKey(int code, bool pressed, void *)
{
    g_sink = g_sink + code + (pressed ? 1 : 0);
}

struct Key
{
    quint32 scan;
    quint32 flags;
};

// A spread of plain and extended keys, as typing and playing would mix them.
const Key kKeys[] = {
    {0x1E, 0}, {0x1F, 0}, {0x20, 0}, {0x11, 0}, {0x39, 0}, {0x2A, 0},
    {0x1D, 0}, {0x1C, 0}, {0x1C, 1}, {0x1D, 1}, {0x48, 1}, {0x4B, 1},
    {0x4D, 1}, {0x50, 1}, {0x02, 0}, {0x03, 0}, {0x0F, 0}, {0x01, 0},
};
constexpr int kKeyCount = int(sizeof kKeys / sizeof kKeys[0]);

template <typename F> double nsPerEvent(long events, F &&run)
{
    const auto start = std::chrono::steady_clock::now();
    run(events);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / double(events);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 20000000L;

    // Only the procedure is measured: no source feeds it.
    CaptureHook hook;
    hook.initialise(false);
    hook.setKeyboardCallback(&onKey, nullptr);

    // Every event changes a key's state: press, then release, key after key.
    const double change = nsPerEvent(events, [&](long n) {
        for (long i = 0; i < n; ++i) {
            const Key &k = kKeys[(i >> 1) % kKeyCount];
            const bool down = !(i & 1);
            hook.keyboardProc(HookMsg::Action, down ? HookMsg::KeyDown : HookMsg::KeyUp, k.scan,
                              k.flags | (down ? 0 : HookMsg::FlagUp));
        }
    });

    // A held key: the same press again and again, never reported.
    hook.keyboardProc(HookMsg::Action, HookMsg::KeyDown, 0x1E, 0);
    const double repeat = nsPerEvent(events, [&](long n) {
        for (long i = 0; i < n; ++i)
            hook.keyboardProc(HookMsg::Action, HookMsg::KeyDown, 0x1E, 0);
    });
    hook.keyboardProc(HookMsg::Action, HookMsg::KeyUp, 0x1E, HookMsg::FlagUp);

    std::printf("keyboard procedure, %ld events each\n", events);
    std::printf("  press/release, callback called: %7.1f ns per event\n", change);
    std::printf("  auto-repeat, filtered:          %7.1f ns per event\n", repeat);

    double worst = change > repeat ? change : repeat;
#ifdef Q_OS_LINUX
    // What the X11 observer adds once the event is read: key code to scan
    // code and flags, then the procedure.
    const int evdev[] = {30, 31, 32, 17, 57, 42, 29, 28, 96, 97, 103, 105, 106, 108, 2, 3, 15, 1};
    const double x11 = nsPerEvent(events, [&](long n) {
        for (long i = 0; i < n; ++i) {
            const bool down = !(i & 1);
            const HookKeyEvent e =
                hookKeyEvent(hookScanCodeFromEvdev(evdev[(i >> 1) % kKeyCount]), down, false);
            hook.keyboardProc(HookMsg::Action, e.message, e.scanCode, e.flags);
        }
    });
    std::printf("  X11 translation + procedure:    %7.1f ns per event\n", x11);
    worst = x11 > worst ? x11 : worst;
#endif
    std::printf("budget 1000 ns per event: %s\n", worst < 1000.0 ? "met" : "EXCEEDED");
    return worst < 1000.0 ? 0 : 1;
}
