// How long the window goes without an event-loop turn while the mouse is
// being written: a 560 gun model's DPI change (four profile images) and a
// profile change through the interface, on the virtual mouse with the real
// clock, so every pause of the protocol really passes.
//
//     bench_responsiveness
//
// A zero-interval timer runs throughout; the longest time between two of its
// turns is the longest the window could not paint. The last line reads
// "longest event-loop gap: <N> ms" (the larger of the two scenarios).

#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/connectsequence.h"
#include "device/demomouse.h"
#include "device/hidthread.h"
#include "tests/support/privatedesktop.h"
#include "tests/support/programfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Runs work with a zero-interval timer turning beside it; returns the
// longest gap between two turns and the wall time, in ms.
std::pair<qint64, qint64> measure(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    QCoreApplication::processEvents();
    clock.restart();
    last = 0;
    work();
    const qint64 wall = clock.elapsed();
    longest = std::max(longest, wall - last);
    return {longest, wall};
}

} // namespace

int main(int argc, char *argv[])
{
    // Whatever the program changes on the desktop goes to a private
    // settings folder, never to the desktop of whoever measures.
    const PrivateDesktopSettings desktop;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    ProgramFolder folder({QStringLiteral("setting"), QStringLiteral("i18n")},
                         QCoreApplication::applicationDirPath() + QStringLiteral("/../modules"));
    QSettings config(folder.configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("mouse/icType"), QStringLiteral("560"));
    config.setValue(QStringLiteral("mouse/isGun"), true);
    config.sync();
    folder.makeCurrent();

    const std::unique_ptr<VirtualMouse> mouse = makeDemoMouse(config, RealClock::instance());
    Hid_Thread hid;
    hid.setBackend(mouse.get());
    hid.setClock(RealClock::instance());
    hid.loadDeviceTable(config);
    const int index = hid.findAnsweringDevice();
    if (index < 0) {
        std::fprintf(stderr, "the virtual mouse was not found\n");
        return 1;
    }

    myQQuickView view;
    view.setHid(&hid);
    view.rootContext()->setContextProperty(QStringLiteral("ui_View"), &view);
    view.rootContext()->setContextProperty(QStringLiteral("hid"), &hid);
    view.rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), nullptr);
    view.setSource(QUrl(QStringLiteral("qrc:modules/qml/main.qml")));
    QQuickItem *root = view.rootObject();
    if (!root) {
        std::fprintf(stderr, "the interface did not load\n");
        return 1;
    }
    view.show();
    runConnectSequence(hid, index, DpiReports::SwitchOn);
    QMetaObject::invokeMethod(root, "initUI");
    // Let the start-up's protect interval pass.
    QElapsedTimer settle;
    settle.start();
    while (!view.isEnabled() && settle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    const auto dpi = measure([&] {
        view.mouseSetDpi(5, QStringLiteral("3389"),
                         {400, 800, 1600, 3200, 6400, 8000, 12000, 16000});
    });
    const auto profile =
        measure([&] { QMetaObject::invokeMethod(root, "changeProfile", Q_ARG(QVariant, 1)); });

    std::printf("560 gun DPI change: %lld ms, longest gap %lld ms\n",
                static_cast<long long>(dpi.second), static_cast<long long>(dpi.first));
    std::printf("profile change: %lld ms, longest gap %lld ms\n",
                static_cast<long long>(profile.second), static_cast<long long>(profile.first));
    std::printf("longest event-loop gap: %lld ms\n",
                static_cast<long long>(std::max(dpi.first, profile.first)));
    return 0;
}
