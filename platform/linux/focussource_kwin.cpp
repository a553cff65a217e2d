#include "platform/linux/focussource_kwin.h"

#include "platform/runtimedir.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kScriptInterface = QStringLiteral("org.kde.kwin.Script");
const QString kOwnInterface = QStringLiteral("org.q718config.FocusSource");

// Several sources may live in one process (one after the other in a test,
// for instance); each has its own name in KWin and its own path.
int nextInstance()
{
    static int count = 0;
    return ++count;
}

// text as a JavaScript string literal.
QString jsString(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The script KWin runs. Plasma 6 calls the focused window's signal
// windowActivated, Plasma 5 clientActivated; the window's properties have the
// same names in both (Plasma 5 gives the resource names as byte arrays,
// which Qt's engine turns into text with String()). The title is followed too, since a rule may
// narrow by it. Everything is sent as text so that the call's D-Bus signature never depends on how
// KWin converts a script's numbers.
QString scriptText(const QString &service, const QString &path)
{
    QString script = QStringLiteral(
        R"js(// Written by q718-config while it runs: tells it which window has the focus.
(function () {
    function text(value) {
        if (value === undefined || value === null)
            return "";
        return String(value);
    }
    function report(window) {
        callDBus(@SERVICE@, @PATH@, @INTERFACE@, "windowActivated",
                 window ? text(window.resourceClass) : "",
                 window ? text(window.resourceName) : "",
                 window ? text(window.caption) : "",
                 window ? text(window.pid) : "",
                 window ? text(window.desktopFileName) : "");
    }
    var followed = null;
    function reportFollowed() {
        report(followed);
    }
    function follow(window) {
        if (followed && followed.captionChanged) {
            try {
                followed.captionChanged.disconnect(reportFollowed);
            } catch (gone) {
            }
        }
        followed = window;
        if (window && window.captionChanged)
            window.captionChanged.connect(reportFollowed);
        report(window);
    }
    if (workspace.windowActivated)
        workspace.windowActivated.connect(follow);
    else
        workspace.clientActivated.connect(follow);
    follow(workspace.activeWindow !== undefined ? workspace.activeWindow
                                                : workspace.activeClient);
})();
)js");
    script.replace(QStringLiteral("@SERVICE@"), jsString(service));
    script.replace(QStringLiteral("@PATH@"), jsString(path));
    script.replace(QStringLiteral("@INTERFACE@"), jsString(kOwnInterface));
    return script;
}

QDBusMessage scriptingCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kKWin, kScriptingPath, kScriptingInterface, method);
}

} // namespace

KWinFocusSource::KWinFocusSource(const QDBusConnection &bus, QObject *parent)
    : FocusSource(parent), m_bus(bus)
{
    const int instance = nextInstance();
    const QString name = QStringLiteral("q718config-focus-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(instance);
    m_pluginName = name;
    m_path = QStringLiteral("/q718config/Focus%1").arg(instance);
    // Reported from the event loop, so that whoever made the source can
    // connect to it first.
    QMetaObject::invokeMethod(this, &KWinFocusSource::load, Qt::QueuedConnection);
}

KWinFocusSource::~KWinFocusSource()
{
    if (m_loaded) {
        // Nothing waits for the answer: the program may be on its way out.
        QDBusMessage unload = scriptingCall(QStringLiteral("unloadScript"));
        unload << m_pluginName;
        m_bus.send(unload);
    }
    if (!m_scriptPath.isEmpty())
        QFile::remove(m_scriptPath);
    m_bus.unregisterObject(m_path);
}

bool KWinFocusSource::writeScript()
{
    const QString dir = privateRuntimeDir();
    if (dir.isEmpty())
        return false;
    const QString path = QDir(dir).filePath(m_pluginName + QStringLiteral(".js"));
    QFile file(path);
    // Only the user may read it, from the moment it exists.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    m_scriptPath = path;
    const QByteArray text = scriptText(m_bus.baseService(), m_path).toUtf8();
    return file.write(text) == text.size() && file.flush();
}

void KWinFocusSource::load()
{
    if (!m_bus.isConnected())
        return fail(QStringLiteral("no session bus"));
    if (!m_bus.registerObject(m_path, this, QDBusConnection::ExportScriptableSlots))
        return fail(QStringLiteral("cannot register %1 on the session bus").arg(m_path));
    if (!writeScript())
        return fail(QStringLiteral("cannot write the script to the private runtime folder"));

    QDBusMessage call = scriptingCall(QStringLiteral("loadScript"));
    call << m_scriptPath << m_pluginName;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<int> reply = *w;
        if (reply.isError())
            return fail(reply.error().message());
        // KWin answers -1 when it did not take the script.
        if (reply.value() < 0)
            return fail(QStringLiteral("KWin refused the script"));
        m_loaded = true;
        run(reply.value(), 0);
    });
}

// Plasma 5 publishes each loaded script at /<id> or, later, at
// /Scripting/Script<id>, each with a run() of its own; Plasma 6 starts what
// was loaded with the scripting object's start(). They are tried in turn
// until one answers.
void KWinFocusSource::run(int id, int attempt)
{
    QDBusMessage call;
    switch (attempt) {
    case 0:
        call = QDBusMessage::createMethodCall(kKWin, QStringLiteral("/Scripting/Script%1").arg(id),
                                              kScriptInterface, QStringLiteral("run"));
        break;
    case 1:
        call = QDBusMessage::createMethodCall(kKWin, QStringLiteral("/%1").arg(id),
                                              kScriptInterface, QStringLiteral("run"));
        break;
    case 2:
        call = scriptingCall(QStringLiteral("start"));
        break;
    default:
        return fail(QStringLiteral("KWin loaded the script but does not start it"));
    }
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id, attempt](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (w->isError())
                    return run(id, attempt + 1);
                m_state = State::Watching;
                qDebug() << "Automatic profile: the focused window is told by KWin";
                emit started();
            });
}

void KWinFocusSource::fail(const QString &why)
{
    qDebug().noquote() << "Automatic profile: KWin does not tell the focused window:" << why;
    m_state = State::Failed;
    emit failed();
}

void KWinFocusSource::windowActivated(const QString &resourceClass, const QString &resourceName,
                                      const QString &caption, const QString &pid,
                                      const QString &desktopFileName)
{
    FocusedWindow window;
    window.windowClass = resourceClass;
    window.instance = resourceName;
    window.title = caption;
    window.appId = desktopFileName;
    bool ok = false;
    const qint64 process = pid.toLongLong(&ok);
    if (ok && process > 0) {
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(process)).symLinkTarget();
        window.executable = QFileInfo(exe).fileName();
    }
    if (window == m_current)
        return;
    m_current = window;
    emit focusChanged(window);
}
