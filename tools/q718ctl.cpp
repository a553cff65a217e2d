// q718ctl: drives the mouse through the same objects as the program, without
// a window, for scripts and tests.
//
// Given a verb (status, dpi, rate, profile, light; see ctlverbs.h), it does
// that one thing as the interface would and exits. Without one, it reads one
// call per line from standard input,
//     <object>.<operation> <JSON array of arguments>
// where object is ui_View (the bridge) or hid (the device object), calls the
// operation the way the interface's QML engine does (same name lookup, same
// argument conversion, extra arguments dropped, missing ones an error) and
// prints one line per call:
//     => <result as compact JSON, null for none>
//     !! <reason>
// Empty lines and lines starting with # are skipped. Only the operations the
// two objects declare themselves can be called, not what they inherit
// (start, setSource, close, deleteLater, ...). A call whose writes to the
// settings or to the device failed prints !! with what failed. The file
// operations (import and export of profiles and macros) never open a dialog:
// they take the file given with --file.
//
// Exit status: 0 when every call ran, 1 when any printed !! (or a verb's
// write or command failed, or another program kept the mouse busy), 2 when
// no device connected or the arguments are bad.

#include "app/autoprofilerules.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/connectsequence.h"
#include "device/demomouse.h"
#include "device/driver.h"
#include "device/hidapibackend.h"
#include "device/hidthread.h"
#include "device/virtualmouse.h"
#include "platform/pointersettings.h"
#include "store/programfiles.h"
#include "store/settingslocation.h"
#include "store/settingsstore.h"
#include "store/storefiles.h"
#include "tools/ctlrunner.h"
#include "tools/ctlverbs.h"
#include "tools/tracingbackend.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Whether the class itself (not one it derives from) declares a public slot
// of that name. Signals and inherited slots are no operations of the tool.
bool declaresOperation(const QMetaObject &meta, const QString &name)
{
    const QByteArray wanted = name.toLatin1();
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public &&
            m.name() == wanted)
            return true;
    }
    return false;
}

// The operations that ask the user for a file.
bool choosesAFile(const QString &operation)
{
    return operation == QLatin1String("loadProfile") || operation == QLatin1String("saveProfile") ||
           operation == QLatin1String("loadMacroFile") ||
           operation == QLatin1String("saveMacroFile");
}

// Where the verb stands among the arguments: the first word that is neither
// an option nor an option's value; -1 when there is none. Options before it
// are the tool's own, the words after it belong to the verb.
int verbPosition(const QStringList &arguments)
{
    static const QStringList withValue{QStringLiteral("--root"), QStringLiteral("--trace"),
                                       QStringLiteral("--file"), QStringLiteral("--wait")};
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--"))
            return i + 1 < arguments.size() ? i + 1 : -1;
        if (!a.startsWith(QLatin1Char('-')))
            return i;
        if (withValue.contains(a))
            ++i;
    }
    return -1;
}

// Longest call line taken. The longest call a script needs is a macro of
// the most actions a macro file keeps, a few hundred kilobytes.
constexpr int kMaxCallLine = 1024 * 1024;
// Most arguments a call may give; extra arguments are dropped by the call,
// but up to this bound only.
constexpr int kMaxCallArguments = 64;

// What the tool was given besides the calls.
struct Options
{
    bool haveFile = false;
};

// One call line, run through the QML engine of the view. Returns the line to
// print, "=> ..." or "!! ...".
QString runCall(QQmlContext *context, const QString &line, const Options &options)
{
    static const QRegularExpression head(
        QStringLiteral("^(ui_View|hid)\\.([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(.*))?$"));
    const QRegularExpressionMatch m = head.match(line);
    if (!m.hasMatch())
        return QStringLiteral("!! not a call: expected <ui_View|hid>.<operation> <JSON array>");
    const QString object = m.captured(1);
    const QString operation = m.captured(2);
    QString argsText = m.captured(3).trimmed();
    if (argsText.isEmpty())
        argsText = QStringLiteral("[]");

    QJsonParseError parseError;
    const QJsonDocument args = QJsonDocument::fromJson(argsText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("!! arguments are not JSON: ") + parseError.errorString();
    if (!args.isArray())
        return QStringLiteral("!! arguments must be a JSON array");
    // Each argument takes a place on the script engine's stack, which a list
    // of hundreds of thousands overruns; no operation takes more than a few.
    if (args.array().size() > kMaxCallArguments)
        return QStringLiteral("!! %1 arguments refused: no operation takes more than %2")
            .arg(args.array().size())
            .arg(kMaxCallArguments);
    // The interface may reach what the objects inherit; a script may not:
    // hid.start would run the device object as a thread, ui_View.setSource
    // would load any QML.
    const QMetaObject &meta = object == QLatin1String("hid") ? Hid_Thread::staticMetaObject
                                                             : myQQuickView::staticMetaObject;
    if (!declaresOperation(meta, operation))
        return QStringLiteral("!! unknown operation ") + operation;
    if (choosesAFile(operation) && !options.haveFile)
        return QStringLiteral("!! ") + operation +
               QStringLiteral(" works on a file: give it with --file PATH");

    // The arguments go in as a value, the JSON text that JSON.parse turns
    // into the same values a script literal would give. Pasted into the
    // source instead, a long line made the script compiler crash.
    static const QString caller =
        QStringLiteral("(function (object, name, argsText) {"
                       "  var target = object === 'hid' ? hid : ui_View;"
                       "  var f = target[name];"
                       "  if (typeof f !== 'function')"
                       "    throw new Error('unknown operation ' + name);"
                       "  var r = f.apply(target, JSON.parse(argsText));"
                       "  var text = (r === undefined) ? 'null' : JSON.stringify(r);"
                       "  return text === undefined ? 'null' : text;"
                       "})");
    QQmlExpression expression(context, nullptr, caller);
    const QJSValue function = expression.evaluate().value<QJSValue>();
    if (expression.hasError() || !function.isCallable())
        return QStringLiteral("!! the call could not be prepared: ") +
               expression.error().description();
    const QJSValue result =
        function.call({QJSValue(object), QJSValue(operation),
                       QJSValue(QString::fromUtf8(args.toJson(QJsonDocument::Compact)))});
    if (result.isError()) {
        QString reason = result.toString();
        if (reason.startsWith(QLatin1String("Error: ")))
            reason.remove(0, 7);
        return QStringLiteral("!! ") + reason;
    }
    return QStringLiteral("=> ") + result.toString();
}

} // namespace

// q718ctl auto on|off|status: the rules file of the settings in use.
int runAutoVerb(const QStringList &args)
{
    const VerbParse parsed = parseVerb(QStringLiteral("auto"), args, VerbLimits());
    if (parsed.request.help) {
        QTextStream(stdout) << verbHelp(Verb::Auto, VerbLimits());
        return 0;
    }
    if (!parsed.ok()) {
        err() << "q718ctl auto: " << parsed.error << "\n(q718ctl auto --help says more)\n";
        return 2;
    }
    const QString path =
        QDir::current().filePath(QStringLiteral("modules/setting/autoProfile.bin"));
    const QString mode = parsed.request.autoMode;
    // Born private: the toolkit keeps the permissions of a file it rewrites.
    if (mode != QLatin1String("status"))
        createPrivateFile(path);
    QSettings file(path, QSettings::IniFormat);
    AutoProfileConfig config = readAutoProfileConfig(file);
    if (mode != QLatin1String("status")) {
        config.enabled = mode == QLatin1String("on");
        writeAutoProfileConfig(file, config);
        file.sync();
        if (file.status() != QSettings::NoError) {
            err() << "q718ctl auto: cannot write " << path << "\n";
            return 1;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QTextStream out(stdout);
    out << "automatic profile: " << (config.enabled ? "on" : "off") << "\n";
    if (config.manualProfile)
        out << "chosen by hand: profile " << *config.manualProfile << "\n";
    for (const AutoProfileRule &rule : std::as_const(config.rules)) {
        out << "rule: " << rule.app;
        if (!rule.title.isEmpty())
            out << " (title " << rule.title << ")";
        out << " -> profile " << rule.profile << "\n";
    }
    if (config.rules.isEmpty())
        out << "no rules\n";
    return 0;
}

int main(int argc, char *argv[])
{
    // The view is a widget, so a GUI application is needed even here; with no
    // display it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q718ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(Q718_VERSION));

    // The tool's options come before the verb; what follows it is the verb's.
    const QStringList arguments = QCoreApplication::arguments();
    const int verbAt = verbPosition(arguments);
    const QString verb = verbAt < 0 ? QString() : arguments.at(verbAt);
    const QStringList verbArguments = verbAt < 0 ? QStringList() : arguments.mid(verbAt + 1);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Does one of the verbs below on the mouse, as the program's interface would. Without a "
        "verb, runs calls of the bridge (ui_View) and the device object (hid), one per line of "
        "standard input: <object>.<operation> <JSON array of arguments>. Options go before the "
        "verb; q718ctl <verb> --help describes a verb."));
    parser.addPositionalArgument(QStringLiteral("verb"),
                                 QStringLiteral("status, dpi, rate, profile or light (see below)."),
                                 QStringLiteral("[verb [arguments]]"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption rootOption(
        QStringLiteral("root"),
        QStringLiteral("Folder whose modules/ is used (default: the program's settings)."),
        QStringLiteral("dir"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Drive the virtual mouse instead of USB."));
    const QCommandLineOption traceOption(QStringLiteral("trace"),
                                         QStringLiteral("Write every report exchanged to <file>."),
                                         QStringLiteral("file"));
    const QCommandLineOption realTimeOption(
        QStringLiteral("real-time"),
        QStringLiteral("With --demo, really pause between reports; otherwise the virtual mouse's "
                       "pauses only advance a virtual clock. A real mouse always gets real "
                       "pauses."));
    const QCommandLineOption waitOption(
        QStringLiteral("wait"),
        QStringLiteral("How long to wait for the mouse while the program (or another q718ctl) is "
                       "talking to it, in seconds (default %1); then give up with status 1.")
            .arg(Hid_Thread::kDeviceLockWaitMs / 1000),
        QStringLiteral("seconds"));
    const QCommandLineOption fileOption(
        QStringLiteral("file"),
        QStringLiteral("The file that loadProfile, saveProfile, loadMacroFile and saveMacroFile "
                       "read or write, in place of the dialog the program shows."),
        QStringLiteral("path"));
    const QCommandLineOption resendOption(
        QStringLiteral("resend"),
        QStringLiteral("Send every setting, also those the mouse is known to hold already (for a "
                       "mouse changed by another program or computer)."));
    parser.addOptions({rootOption, demoOption, traceOption, realTimeOption, fileOption, waitOption,
                       resendOption});
    if (!parser.parse(verbAt < 0 ? arguments : arguments.mid(0, verbAt))) {
        err() << "q718ctl: " << parser.errorText() << "\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText() << "\nVerbs:\n" << verbSummary();
        return 0;
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (verbAt >= 0 && verb.isEmpty()) {
        // An empty word is a mistake of the calling script, not a wish to
        // type calls on standard input.
        err() << "q718ctl: the verb is empty; the verbs are "
              << verbNames().join(QStringLiteral(", ")) << "\n";
        return 2;
    }
    if (!verb.isEmpty() && !isVerb(verb)) {
        err() << "q718ctl: unknown verb '" << verb << "'; the verbs are "
              << verbNames().join(QStringLiteral(", ")) << "\n";
        return 2;
    }
    int waitMs = Hid_Thread::kDeviceLockWaitMs;
    if (parser.isSet(waitOption)) {
        bool ok = false;
        const double seconds = parser.value(waitOption).toDouble(&ok);
        // Written so that "nan", which compares false with everything, fails.
        if (!ok || !(seconds >= 0 && seconds <= 3600)) {
            err() << "q718ctl: --wait takes a number of seconds from 0 to 3600, not '"
                  << parser.value(waitOption) << "'\n";
            return 2;
        }
        waitMs = int(seconds * 1000);
    }

    // Without --root, the settings the program itself uses.
    const QString root = parser.isSet(rootOption)
                             ? parser.value(rootOption)
                             : prepareSettingsRoot(QCoreApplication::applicationDirPath());
    if (!QDir::setCurrent(root)) {
        err() << "q718ctl: cannot use " << root << " as the program directory\n";
        return 2;
    }
    // The automatic profile is a setting of the program, not of the mouse.
    if (verb == QLatin1String("auto"))
        return runAutoVerb(verbArguments);

    // Only the virtual mouse may run on a virtual clock: a real one is not
    // built to take its reports without the protocol's pauses.
    VirtualClock virtualClock;
    const bool virtualTime = parser.isSet(demoOption) && !parser.isSet(realTimeOption);
    Clock *clock = virtualTime ? static_cast<Clock *>(&virtualClock) : RealClock::instance();

    QString configRepair;
    SettingsStore::repairAppConfig(QDir::currentPath(), &configRepair);
    if (!configRepair.isEmpty())
        err() << "q718ctl: " << configRepair << "\n";
    QSettings config(appConfigPath(QStringLiteral(".")), QSettings::IniFormat);

    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<TracingBackend> tracer;
    HidBackend *backend = HidapiBackend::instance();
    WireTrace *trace = nullptr;
    if (parser.isSet(demoOption)) {
        mouse = makeDemoMouse(config, clock);
        backend = mouse.get();
        trace = &mouse->trace();
    } else if (parser.isSet(traceOption)) {
        tracer = std::make_unique<TracingBackend>(backend, clock);
        backend = tracer.get();
        trace = &tracer->trace();
    }
    if (parser.isSet(traceOption)) {
        trace->restart();
        const QFileInfo traceFile(parser.value(traceOption));
        if (traceFile.exists() && !traceFile.isFile()) {
            // Opening a pipe waits for a reader that may never come.
            err() << "q718ctl: --trace takes a regular file or a new one; "
                  << parser.value(traceOption) << " is neither\n";
            return 2;
        }
        if (!trace->attachFile(parser.value(traceOption))) {
            err() << "q718ctl: cannot write the trace to " << parser.value(traceOption) << "\n";
            return 1;
        }
    }
    // A trace that lost lines (a full disk) must not pass for a whole one.
    const auto traceLost = [trace, &parser, &traceOption] {
        if (!trace || !parser.isSet(traceOption) || trace->fileError().isEmpty())
            return false;
        err() << "q718ctl: the trace in " << parser.value(traceOption)
              << " is incomplete: " << trace->fileError() << "\n";
        return true;
    };

    Hid_Thread hid;
    hid.setBackend(backend);
    hid.setClock(clock);
    hid.setResendAll(parser.isSet(resendOption));
    myQQuickView view;
    view.setHid(&hid);
    for (const QString &repair : view.settingsStore()->repairs())
        err() << "q718ctl: " << repair << "\n";
    err().flush();
    // No dialog ever opens here: nobody could answer it.
    Options options;
    options.haveFile = parser.isSet(fileOption);
    const QString file = QFileInfo(parser.value(fileOption)).absoluteFilePath();
    view.setFileDialog(
        [file, options](const FileDialogRequest &) { return options.haveFile ? file : QString(); });
    // Call lines run in the view's own QML context; the verbs run the
    // screens' rules on the bridge and the device object.
    QQmlContext *context = view.rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), &view);
    context->setContextProperty(QStringLiteral("hid"), &hid);
    CtlRunner runner(view, hid);

    // A verb's arguments are checked before anything reaches the mouse or
    // the settings.
    VerbRequest request;
    VerbLimits limits;
    if (!verb.isEmpty()) {
        if (!runner.error().isEmpty()) {
            err() << "q718ctl: " << runner.error() << "\n";
            return 1;
        }
        limits = runner.limits();
        const VerbParse parsed = parseVerb(verb, verbArguments, limits);
        if (parsed.request.help) {
            QTextStream(stdout) << verbHelp(parsed.request.verb, limits);
            return 0;
        }
        if (!parsed.ok()) {
            err() << "q718ctl " << verb << ": " << parsed.error << "\n"
                  << "(q718ctl " << verb << " --help says more)\n";
            return 2;
        }
        request = parsed.request;
    }

    // The program (or another q718ctl) may be talking to the mouse: each
    // transfer waits for it within the bound, and once one gave up the rest
    // only try once, so the tool ends soon after.
    hid.setDeviceLockWaitMs(waitMs);
    bool busy = false;
    bool toldWaiting = false;
    QObject::connect(&hid, &Hid_Thread::deviceLockWaiting, [&toldWaiting] {
        if (!toldWaiting)
            err() << "q718ctl: waiting for the mouse: another program is talking to it\n";
        toldWaiting = true;
        err().flush();
    });
    QObject::connect(&hid, &Hid_Thread::deviceLockTimedOut, [&busy, &hid] {
        busy = true;
        hid.setDeviceLockWaitMs(0);
    });
    const auto sayBusy = [waitMs] {
        err() << "q718ctl: the program is busy: another program kept the mouse for "
              << QString::number(waitMs / 1000.0) << " s, so q718ctl gave up; try again when it "
              << "is done\n";
    };

    // Detection and the connect sequence, less what only a window needs
    // (tray balloon, enabling the view, starting the interface).
    hid.loadDeviceTable(config);
    const int index = hid.findAnsweringDevice();
    if (busy) {
        sayBusy();
        return 1;
    }
    if (index < 0) {
        if (!verb.isEmpty() && request.verb == Verb::Status) {
            QTextStream out(stdout);
            runner.printStatus(out, limits, QString());
        }
        err() << "q718ctl: no device connected\n";
        return 2;
    }
    // Without a window nothing shows the DPI button's reports, so the
    // listener is not started; the device is still told to send them, as the
    // program does.
    const DeviceEntry connected = hid.deviceTable().at(index);
    view.pointerSettings()->setMouse(connected.vid, connected.pid);
    runConnectSequence(hid, index, DpiReports::SwitchOn);
    const QString ids = QStringLiteral("%1:%2")
                            .arg(connected.vid, 4, 16, QLatin1Char('0'))
                            .arg(connected.pid, 4, 16, QLatin1Char('0'));
    err() << "q718ctl: connected device entry " << index << ", " << ids
          << (mouse ? " (virtual mouse)" : "") << ", family " << hid.driver()->family()
          << " (DPI button reports are not followed: there is no window to show them)\n";
    err().flush();
    if (busy) {
        sayBusy();
        return 1;
    }

    // What failed while a call ran: writes of the settings, commands to the
    // device.
    QStringList failures;
    QObject::connect(view.settingsStore(), &SettingsStore::writeFailed,
                     [&failures](const QString &reason) { failures << reason; });
    QObject::connect(&hid, &Hid_Thread::commandFailed,
                     [&failures](const QString &reason) { failures << reason; });

    if (!verb.isEmpty()) {
        QTextStream out(stdout);
        QString note;
        QString failed;
        if (request.verb == Verb::Status)
            runner.printStatus(out, limits,
                               ids + (mouse ? QStringLiteral(", virtual mouse") : QString()));
        else
            failed = runner.run(request, limits, &note);
        hid.stopReportListener();
        if (!note.isEmpty())
            err() << "q718ctl " << verb << ": " << note << "\n";
        if (busy) {
            sayBusy();
            return 1;
        }
        if (!failed.isEmpty())
            failures.prepend(failed);
        if (!failures.isEmpty()) {
            err() << "q718ctl " << verb << ": failed: " << failures.join(QStringLiteral("; "))
                  << "\n";
            return 1;
        }
        return traceLost() ? 1 : 0;
    }

    QTextStream in(stdin);
    QTextStream out(stdout);
    bool anyFailed = false;
    QString line;
    while (in.readLineInto(&line, kMaxCallLine + 1)) {
        if (line.size() > kMaxCallLine) {
            // The rest of the line is read and dropped in pieces of the
            // same bound, so a line of any length costs no more memory.
            QString rest;
            while (in.readLineInto(&rest, kMaxCallLine + 1) && rest.size() > kMaxCallLine) {
            }
            out << "!! line refused: longer than " << kMaxCallLine
                << " characters, which no call needs\n";
            out.flush();
            anyFailed = true;
            continue;
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        failures.clear();
        QString answer = runCall(context, line, options);
        if (!failures.isEmpty() && answer.startsWith(QLatin1String("=>")))
            answer = QStringLiteral("!! failed: ") + failures.join(QStringLiteral("; "));
        anyFailed = anyFailed || answer.startsWith(QLatin1String("!!"));
        out << answer << "\n";
        out.flush();
    }
    hid.stopReportListener();
    if (busy)
        sayBusy();
    const bool lost = traceLost();
    return anyFailed || busy || lost ? 1 : 0;
}
