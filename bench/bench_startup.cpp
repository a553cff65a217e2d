// Start-up of the interface: time to the first frame and peak memory of the
// whole program on the virtual mouse, beside an empty QQuickWidget of the same
// size, each in a fresh process, on Qt's offscreen platform (software
// rendering) unless another platform is named.
//
//     bench_startup [--rounds N] [--platform NAME]
//
// With --platform xcb the children open real windows on the X server of
// DISPLAY and render with OpenGL where the server offers it, for instance
// under "xvfb-run -a" with Mesa's software OpenGL.
//
// Each round runs this program once per side, as a child:
//
// - "empty": a bare QQuickWidget of 1024 by 640 with an empty root item;
// - "window": the program's main window, tray and device check with an
//   interface that has nothing but the functions the program calls, so the
//   window's own share shows;
// - "artwork": the same with the pictures the main screen and the start-up
//   picture show and a line of text in each font size, nothing else: what any
//   interface with this look costs before its first control;
// - "program": the main window with the real interface, a device check that
//   connects the virtual mouse and starts the interface.
//
// A child prints the milliseconds from the start of its event loop set-up to
// the first frame of its view, and its peak resident memory (VmHWM). The
// parent prints the median of each side and its ratios to the empty view.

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
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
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

// The entry points the program calls on its interface. Like the real one
// the stand-ins stay hidden until initUI, so the first frame comes the same
// way, after the device check. %1 is what they import beyond QtQuick, %2
// what they draw.
const char kStandInQml[] = R"(import QtQuick
%1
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
%2}
)";

// The pictures shown at start, loaded as the program loads them, and a line
// in each font size, the normal one in bold as the button numbers on the
// mouse drawing are (so both the plain and the bold face load).
const char kArtworkImports[] = R"(import "qrc:/modules/qml/common")";
const char kArtworkQml[] = R"(
    Repeater {
        model: [Theme.background, Theme.titleBar, Theme.titleLogo, Theme.powerOn,
                Theme.mousePicture, Theme.colorBar, Theme.speedScale, Theme.ask,
                Theme.minBtn, Theme.closeBtn, Theme.back, Theme.dropBtn, Theme.slide]
        Image { required property string modelData; asynchronous: true; source: modelData }
    }
    Column {
        Repeater {
            model: [Theme.fontMinSize, Theme.fontNormalSize, Theme.fontMiddleSize,
                    Theme.fontMaxSize]
            Text {
                required property int modelData
                text: "Key Function 1000Hz DPI 800"
                color: Theme.fontColor
                font.family: Theme.fontFamily
                font.pixelSize: modelData
                font.bold: modelData === Theme.fontNormalSize
            }
        }
    }
)";

// Runs the program's window; interfaceQml, when given, replaces the real
// interface.
int runProgram(QElapsedTimer &timer, const QString &interfaceQml)
{
    QTemporaryDir qmlFolder;
    if (!interfaceQml.isEmpty()) {
        const QString file =
            writeQml(qmlFolder, QStringLiteral("standin.qml"), interfaceQml.toUtf8());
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
    if (argc == 4 && QByteArray(argv[1]) == "--child") {
        // Whatever the program changes on the desktop goes to a private
        // settings folder, never to the desktop of whoever measures.
        const PrivateDesktopSettings desktop;
        qputenv("QT_QPA_PLATFORM", argv[3]);
        QElapsedTimer timer;
        timer.start();
        QApplication app(argc, argv);
        const QByteArray kind(argv[2]);
        if (kind == "empty")
            return runEmpty(timer);
        if (kind == "window")
            return runProgram(timer, QString::fromUtf8(kStandInQml).arg(QString(), QString()));
        if (kind == "artwork")
            return runProgram(timer,
                              QString::fromUtf8(kStandInQml)
                                  .arg(QLatin1String(kArtworkImports), QLatin1String(kArtworkQml)));
        return runProgram(timer, QString());
    }

    QCoreApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    const int r = args.indexOf(QStringLiteral("--rounds"));
    if (r >= 0 && r + 1 < args.size())
        rounds = std::max(1, args.at(r + 1).toInt());
    QString platform = QStringLiteral("offscreen");
    const int named = args.indexOf(QStringLiteral("--platform"));
    if (named >= 0 && named + 1 < args.size())
        platform = args.at(named + 1);

    struct Side
    {
        const char *kind;
        const char *label;
        std::vector<Sample> samples;
    };
    std::vector<Side> sides = {{"empty", "empty QQuickWidget", {}},
                               {"window", "window, no interface", {}},
                               {"artwork", "window, pictures and text", {}},
                               {"program", "program with its interface", {}}};
    for (int i = 0; i < rounds; ++i) {
        for (Side &side : sides) {
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QLatin1String(side.kind), platform});
            child.waitForFinished(60000);
            const QList<QByteArray> fields =
                child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (child.exitCode() != 0 || fields.size() != 2 || fields[0].toLongLong() < 0) {
                std::fprintf(stderr, "%s run failed: %s\n", side.kind,
                             child.readAllStandardError().constData());
                return 1;
            }
            side.samples.push_back({fields[0].toDouble(), fields[1].toDouble()});
        }
    }
    const Sample e = median(sides.front().samples);
    std::printf("rounds: %d on %s (medians; ratios to the empty view)\n", rounds,
                qPrintable(platform));
    std::printf("%-28s %10s %12s\n", "", "first frame", "peak memory");
    for (const Side &side : sides) {
        const Sample m = median(side.samples);
        std::printf("%-28s %8.0f ms %9.1f MiB   (%.2f, %.2f)\n", side.label, m.ms, m.kib / 1024,
                    m.ms / e.ms, m.kib / e.kib);
    }
    const Sample p = median(sides.back().samples);
    std::printf("ratio: time %.2f (goal <= 2), memory %.2f (goal <= 1.3)\n", p.ms / e.ms,
                p.kib / e.kib);
    return 0;
}
