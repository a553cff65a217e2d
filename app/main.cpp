#include "app/capturecallbacks.h"
#include "app/democonsole.h"
#include "app/singleapplication.h"
#include "app/widget.h"
#include "device/clock.h"
#include "device/demomouse.h"
#include "device/devicetable.h"
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "platform/devicechangenotifier.h"
#include "platform/display.h"
#ifndef Q_OS_WIN
#include "platform/linux/udevrules.h"
#include "platform/linux/windowcapture.h"
#endif
#include "store/programfiles.h"
#include "store/settingslocation.h"
#include "store/settingsstore.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QDir>
#include <QQmlDebuggingEnabler>
#include <QSettings>

#include <cstdio>

#ifdef Q_OS_WIN
#include "platform/win/copydatafilter_win.h"
#endif

#include <memory>

int main(int argc, char *argv[])
{
    // --help and --version only print; they must work without a display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" ||
            arg == "-v" || arg == "--print-udev-rules") {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }

    // Without a display the toolkit would abort with a core dump; say what is
    // missing instead.
    const QString noDisplay = missingDisplayMessage(QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }

#ifndef QT_NO_DEBUG
    // In debug builds the QML debugger can attach when the program is started
    // with Qt's -qmljsdebugger argument. Never in a release: the debugger's
    // port would let anyone who reaches it run script against the bridge and
    // the device object.
    QQmlDebuggingEnabler::enableDebugging(true);
#endif
    SingleApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q718-config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(Q718_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration utility of the TALVERN KESSRA Q718 mouse."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Drive the virtual mouse instead of USB."));
    const QCommandLineOption traceOption(
        QStringLiteral("demo-trace"),
        QStringLiteral("With --demo, write every report exchanged to <file>."),
        QStringLiteral("file"));
    const QCommandLineOption udevOption(
        QStringLiteral("print-udev-rules"),
        QStringLiteral("Print the udev rules that let a desktop user open the mice of the "
                       "device table without root, and exit."));
    // For developers and for a mouse changed elsewhere: every setting goes
    // out, also what the mouse is known to hold. Not in --help.
    QCommandLineOption resendOption(
        QStringLiteral("resend"),
        QStringLiteral("Send every setting, also those the mouse is known to hold."));
    resendOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(demoOption);
    parser.addOption(traceOption);
    parser.addOption(udevOption);
    parser.addOption(resendOption);
    parser.process(app);

    // modules/ beside the program when it can write there, otherwise the
    // user's own copy of the shipped one.
    const QString settingsRoot = prepareSettingsRoot(QCoreApplication::applicationDirPath());

#ifndef Q_OS_WIN
    // Only prints, so it also works while the program runs.
    if (parser.isSet(udevOption)) {
        QSettings config(appConfigPath(settingsRoot), QSettings::IniFormat);
        QList<UsbId> ids;
        for (const DeviceEntry &e : readDeviceTable(config))
            ids.append({e.vid, e.pid});
        std::fputs(qPrintable(udevRules(ids)), stdout);
        return 0;
    }
#endif

    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }

    // Everything the program reads lives under ./modules/ of the settings
    // folder, wherever it was started from.
    const QString dir = settingsRoot;
    if (!QDir::setCurrent(dir))
        qDebug() << "Settings: cannot enter the settings folder" << dir;
    // Everything below reads the configuration; a missing or damaged one is
    // restored from its factory copy first.
    SettingsStore::repairAppConfig(dir);

    std::unique_ptr<VirtualMouse> demoMouse;
    if (parser.isSet(demoOption)) {
        QSettings config(appConfigPath(dir), QSettings::IniFormat);
        demoMouse = makeDemoMouse(config, RealClock::instance());
        if (parser.isSet(traceOption) && !demoMouse->trace().attachFile(parser.value(traceOption)))
            qDebug() << "Demo: cannot write the trace to" << parser.value(traceOption);
    }

    int status = 0;
    {
        Widget w;
        if (demoMouse)
            w.hid().setBackend(demoMouse.get());
        w.hid().setResendAll(parser.isSet(resendOption));
        QObject::connect(&app, &SingleApplication::messageReceived, &w, &Widget::receiveMessage);

        std::unique_ptr<DemoConsole> console;
        if (demoMouse) {
            console = std::make_unique<DemoConsole>(demoMouse.get());
            // Pulling the mouse out or putting it back is a device change, as udev
            // would report it.
            auto *notifier = new DeviceChangeNotifier(&w);
            w.setDeviceChangeNotifier(notifier);
            QObject::connect(console.get(), &DemoConsole::devicesChanged, notifier,
                             &DeviceChangeNotifier::notify);
        }

        // The platform's hooks feed the capture procedures, which hand each
        // key and button to the window. Without hooks (no X display) only the
        // window's own keys are captured.
        CaptureHook capture;
        capture.initialise(false);
        capture.setKeyboardCallback(forwardCapturedKey, &w);
        capture.setMouseCallback(forwardCapturedMouse, &w);
        CaptureSource captureSource(capture);
        captureSource.installHooks();
#ifndef Q_OS_WIN
        // Where the X11 observer cannot see the keys (no X display, or a
        // Wayland window), the window's own keys and buttons stand in while
        // it has the focus.
        WindowCapture windowCapture(capture, captureSource, &w);
#endif

#ifdef Q_OS_WIN
        CopyDataFilter copyDataFilter(&w);
        app.installNativeEventFilter(&copyDataFilter);
#endif

        w.showNormal();
        w.checkDevice();
        status = app.exec();
        captureSource.removeHooks();
    }
    return status;
}
