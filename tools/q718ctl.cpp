// q718ctl: drives the mouse through the same objects as the program, without
// a window, for scripts and tests.
//
// Reads one call per line from standard input,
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
// Exit status: 0 when every call ran, 1 when any printed !!, 2 when no device
// connected.

#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/driver.h"
#include "device/hidapibackend.h"
#include "device/hidthread.h"
#include "device/virtualmouse.h"
#include "store/settingslocation.h"
#include "store/settingsstore.h"
#include "tools/tracingbackend.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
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

    // The name is checked above and the arguments are re-serialised JSON, so
    // nothing from the input is evaluated as code.
    const QString script =
        QStringLiteral("(function (target, name, args) {"
                       "  var f = target[name];"
                       "  if (typeof f !== 'function')"
                       "    throw new Error('unknown operation ' + name);"
                       "  var r = f.apply(target, args);"
                       "  var text = (r === undefined) ? 'null' : JSON.stringify(r);"
                       "  return text === undefined ? 'null' : text;"
                       "})(%1, '%2', %3)")
            .arg(object, operation, QString::fromUtf8(args.toJson(QJsonDocument::Compact)));
    QQmlExpression expression(context, nullptr, script);
    const QVariant result = expression.evaluate();
    if (expression.hasError()) {
        QString reason = expression.error().description();
        if (reason.startsWith(QLatin1String("Error: ")))
            reason.remove(0, 7);
        return QStringLiteral("!! ") + reason;
    }
    return QStringLiteral("=> ") + result.toString();
}

} // namespace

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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs calls of the bridge (ui_View) and the device object (hid), one per line of "
        "standard input: <object>.<operation> <JSON array of arguments>."));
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
        QStringLiteral("Really pause between reports (a real mouse needs this); otherwise the "
                       "pauses only advance a virtual clock."));
    const QCommandLineOption fileOption(
        QStringLiteral("file"),
        QStringLiteral("The file that loadProfile, saveProfile, loadMacroFile and saveMacroFile "
                       "read or write, in place of the dialog the program shows."),
        QStringLiteral("path"));
    parser.addOptions({rootOption, demoOption, traceOption, realTimeOption, fileOption});
    parser.process(app);

    // Without --root, the settings the program itself uses.
    const QString root = parser.isSet(rootOption)
                             ? parser.value(rootOption)
                             : prepareSettingsRoot(QCoreApplication::applicationDirPath());
    if (!QDir::setCurrent(root)) {
        err() << "q718ctl: cannot use " << root << " as the program directory\n";
        return 2;
    }

    VirtualClock virtualClock;
    Clock *clock =
        parser.isSet(realTimeOption) ? static_cast<Clock *>(RealClock::instance()) : &virtualClock;

    SettingsStore::repairAppConfig(QDir::currentPath());
    QSettings config(QStringLiteral("./modules/setting/apConfig.bin"), QSettings::IniFormat);
    const bool family560 =
        config.value(QStringLiteral("mouse/icType")).toString() == QLatin1String("560");

    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<TracingBackend> tracer;
    HidBackend *backend = HidapiBackend::instance();
    WireTrace *trace = nullptr;
    if (parser.isSet(demoOption)) {
        // The virtual mouse takes the identity of the first device-table entry,
        // so detection finds it as it would find the real one.
        const QList<DeviceEntry> table = readDeviceTable(config);
        if (table.isEmpty())
            err() << "q718ctl: the device table is empty; the virtual mouse gets default ids\n";
        mouse = std::make_unique<VirtualMouse>(table.value(0), clock);
        mouse->setFamily(family560 ? VirtualMouse::Family::F560 : VirtualMouse::Family::F553);
        backend = mouse.get();
        trace = &mouse->trace();
    } else if (parser.isSet(traceOption)) {
        tracer = std::make_unique<TracingBackend>(backend, clock);
        backend = tracer.get();
        trace = &tracer->trace();
    }
    if (parser.isSet(traceOption)) {
        trace->restart();
        if (!trace->attachFile(parser.value(traceOption))) {
            err() << "q718ctl: cannot write the trace to " << parser.value(traceOption) << "\n";
            return 1;
        }
    }

    Hid_Thread hid;
    hid.setBackend(backend);
    hid.setClock(clock);
    myQQuickView view;
    view.setHid(&hid);
    // No dialog ever opens here: nobody could answer it.
    Options options;
    options.haveFile = parser.isSet(fileOption);
    const QString file = QFileInfo(parser.value(fileOption)).absoluteFilePath();
    view.settingsStore()->setFileDialog(
        [file, options](const FileDialogRequest &) { return options.haveFile ? file : QString(); });
    QQmlContext *context = view.rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), &view);
    context->setContextProperty(QStringLiteral("hid"), &hid);

    // Detection and the connect sequence, less what only a window needs
    // (tray balloon, enabling the view, starting the interface).
    hid.loadDeviceTable(config);
    const int index = hid.findAnsweringDevice();
    if (index < 0) {
        err() << "q718ctl: no device connected\n";
        return 2;
    }
    view.clearHidBusy();
    // Without a window nothing shows the DPI button's reports, so the
    // listener is not started; the device is still told to send them, as the
    // program does.
    const DeviceEntry connected = hid.deviceTable().at(index);
    hid.enableDpiReports();
    hid.driver()->readStateOnConnect();
    err() << "q718ctl: connected device entry " << index << ", "
          << QStringLiteral("%1:%2")
                 .arg(connected.vid, 4, 16, QLatin1Char('0'))
                 .arg(connected.pid, 4, 16, QLatin1Char('0'))
          << (mouse ? " (virtual mouse)" : "") << ", family " << hid.driver()->family()
          << " (DPI button reports are not followed: there is no window to show them)\n";
    err().flush();

    // What failed while a call ran: writes of the settings, commands to the
    // device.
    QStringList failures;
    QObject::connect(view.settingsStore(), &SettingsStore::writeFailed,
                     [&failures](const QString &reason) { failures << reason; });
    QObject::connect(&hid, &Hid_Thread::commandFailed,
                     [&failures](const QString &reason) { failures << reason; });

    QTextStream in(stdin);
    QTextStream out(stdout);
    bool anyFailed = false;
    QString line;
    while (in.readLineInto(&line)) {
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
    return anyFailed ? 1 : 0;
}
