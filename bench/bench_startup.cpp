// Start-up of the interface: time to the first frame and peak memory of the
// whole program on the virtual mouse, beside an empty QQuickWidget of the same
// size, each in a fresh process, on Qt's offscreen platform.
//
//     bench_startup [--rounds N]
//
// Each round runs this program three times as a child: as "empty" (a bare
// QQuickWidget of 1024 by 640 with an empty root item), as "window" (the
// program's main window, tray and device check with an interface that has
// nothing but the functions the program calls, so the window's own share
// shows) and as "program" (the main window with the real interface, a device
// check that connects the virtual mouse and starts the interface). A child
// prints the milliseconds from the start of its event loop set-up to the
// first frame of its view, and its peak resident memory (VmHWM). The parent
// prints the median of each and the ratios to the empty view.

#include "app/uicontroller.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/demomouse.h"
#include "tests/support/privatedesktop.h"
#include "tests/support/programfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Peak resident set of this process in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Waits for the first frame of the view's window, then lets the event loop
// settle for a while (queued start-up calls, image loads) before reading the
// memory.
int finish(QQuickWidget *view, const QElapsedTimer &timer)
{
    qint64 firstFrame = -1;
    QObject::connect(view->quickWindow(), &QQuickWindow::afterRendering, view, [&] {
        if (firstFrame >= 0)
            return;
        firstFrame = timer.elapsed();
        QTimer::singleShot(1500, qApp, [] { QCoreApplication::exit(0); });
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
    view->update();
    const int rc = QCoreApplication::exec();
    std::printf("%lld %ld\n", static_cast<long long>(firstFrame), peakKiB());
    return rc;
}

// Writes text to name in folder; the file's path, or an empty string.
QString writeQml(const QTemporaryDir &folder, const QString &name, const QByteArray &text)
{
    const QString file = folder.filePath(name);
    QFile qml(file);
    if (!qml.open(QIODevice::WriteOnly) || qml.write(text) != text.size())
        return {};
    return file;
}

// The entry points the program calls on its interface and nothing drawn:
// like the real one it stays hidden until initUI, so the first frame comes
// the same way, after the device check.
const char kWindowOnlyQml[] = R"(import QtQuick
Item {
    width: 1024
    height: 640
    visible: false
    signal profileChosenByHand(int number)
    function initUI() { visible = true; }
    function run() {}
    function setProtectUI(interval) {}
    function setCurrentDPI(dpiValue) {}
    function trayState() { return { "profiles": [], "active": -1 }; }
    function autoSwitchAllowed() { return false; }
}
)";

int runProgram(QElapsedTimer &timer, bool withInterface)
{
    QTemporaryDir qmlFolder;
    if (!withInterface) {
        const QString file =
            writeQml(qmlFolder, QStringLiteral("windowonly.qml"), QByteArray(kWindowOnlyQml));
        if (file.isEmpty())
            return 1;
        Ui_Controller::setInterfaceSource(QUrl::fromLocalFile(file));
    }
    ProgramFolder folder({QStringLiteral("setting"), QStringLiteral("i18n")},
                         QCoreApplication::applicationDirPath() + QStringLiteral("/../modules"));
    folder.makeCurrent();
    QSettings config(folder.configPath(), QSettings::IniFormat);
    VirtualClock clock;
    const std::unique_ptr<VirtualMouse> mouse = makeDemoMouse(config, &clock);

    timer.restart();
    Widget window;
    window.hid().setBackend(mouse.get());
    window.hid().setClock(&clock);
    window.show();
    window.checkDevice();
    const int rc = finish(window.view(), timer);
    window.hid().stopReportListener();
    return rc;
}

int runEmpty(QElapsedTimer &timer)
{
    QTemporaryDir folder;
    const QString file = writeQml(folder, QStringLiteral("empty.qml"),
                                  QByteArrayLiteral("import QtQuick\nItem {}\n"));
    if (file.isEmpty())
        return 1;

    timer.restart();
    QQuickWidget view;
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.resize(1024, 640);
    view.setClearColor(Qt::transparent);
    view.setSource(QUrl::fromLocalFile(file));
    view.show();
    return finish(&view, timer);
}

struct Sample
{
    double ms;
    double kib;
};

Sample median(std::vector<Sample> v)
{
    std::sort(v.begin(), v.end(), [](const Sample &a, const Sample &b) { return a.ms < b.ms; });
    const double ms = v[v.size() / 2].ms;
    std::sort(v.begin(), v.end(), [](const Sample &a, const Sample &b) { return a.kib < b.kib; });
    return {ms, v[v.size() / 2].kib};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--child") {
        // Whatever the program changes on the desktop goes to a private
        // settings folder, never to the desktop of whoever measures.
        const PrivateDesktopSettings desktop;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QElapsedTimer timer;
        timer.start();
        QApplication app(argc, argv);
        const QByteArray kind(argv[2]);
        if (kind == "empty")
            return runEmpty(timer);
        return runProgram(timer, kind == "program");
    }

    QCoreApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    const int r = args.indexOf(QStringLiteral("--rounds"));
    if (r >= 0 && r + 1 < args.size())
        rounds = std::max(1, args.at(r + 1).toInt());

    std::vector<Sample> program, window, empty;
    for (int i = 0; i < rounds; ++i) {
        for (const char *kind : {"empty", "window", "program"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QLatin1String(kind)});
            child.waitForFinished(60000);
            const QList<QByteArray> fields =
                child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (child.exitCode() != 0 || fields.size() != 2 || fields[0].toLongLong() < 0) {
                std::fprintf(stderr, "%s run failed: %s\n", kind,
                             child.readAllStandardError().constData());
                return 1;
            }
            Sample s{fields[0].toDouble(), fields[1].toDouble()};
            const QByteArray k(kind);
            (k == "program" ? program : k == "window" ? window : empty).push_back(s);
        }
    }
    const Sample p = median(program);
    const Sample w = median(window);
    const Sample e = median(empty);
    std::printf("rounds: %d (medians)\n", rounds);
    std::printf("%-28s %10s %12s\n", "", "first frame", "peak memory");
    std::printf("%-28s %8.0f ms %9.1f MiB\n", "empty QQuickWidget", e.ms, e.kib / 1024);
    std::printf("%-28s %8.0f ms %9.1f MiB   (%.2f, %.2f)\n", "window, no interface", w.ms,
                w.kib / 1024, w.ms / e.ms, w.kib / e.kib);
    std::printf("%-28s %8.0f ms %9.1f MiB   (%.2f, %.2f)\n", "program with its interface", p.ms,
                p.kib / 1024, p.ms / e.ms, p.kib / e.kib);
    std::printf("ratio: time %.2f (goal <= 2), memory %.2f (goal <= 1.3)\n", p.ms / e.ms,
                p.kib / e.kib);
    return 0;
}
