#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJSEngine>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

// A small stand-in of KWin's scripting on a private bus: the scripting
// object that loads, starts and unloads scripts, and a JavaScript engine
// that runs a loaded script the way KWin does, with a workspace whose active
// window the test chooses and a callDBus() that really calls over the bus.
// So the program's script is run, not merely read: what reaches the program
// is what its script sends.

// A window as KWin's scripts see it; its resource names are added by the
// Plasma version's own kind below.
class StandInWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(int pid MEMBER pid CONSTANT)
    Q_PROPERTY(QString desktopFileName MEMBER desktopFileName CONSTANT)

public:
    int pid = 0;
    QString desktopFileName;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        emit captionChanged();
    }

Q_SIGNALS:
    void captionChanged();

private:
    QString m_caption;
};

// Plasma 6 gives the resource names as strings.
class Plasma6Window : public StandInWindow
{
    Q_OBJECT
    Q_PROPERTY(QString resourceClass MEMBER resourceClass CONSTANT)
    Q_PROPERTY(QString resourceName MEMBER resourceName CONSTANT)
public:
    QString resourceClass;
    QString resourceName;
};

// Plasma 5 gives them as byte arrays.
class Plasma5Window : public StandInWindow
{
    Q_OBJECT
    Q_PROPERTY(QByteArray resourceClass MEMBER resourceClass CONSTANT)
    Q_PROPERTY(QByteArray resourceName MEMBER resourceName CONSTANT)
public:
    QByteArray resourceClass;
    QByteArray resourceName;
};

class Plasma6Workspace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *activeWindow MEMBER active)
public:
    QObject *active = nullptr;
Q_SIGNALS:
    void windowActivated(QObject *window);
};

class Plasma5Workspace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *activeClient MEMBER active)
public:
    QObject *active = nullptr;
Q_SIGNALS:
    void clientActivated(QObject *client);
};

// What the script finds as its global callDBus(): KWin converts the
// script's arguments to variants and calls without waiting.
class StandInScriptGlobals : public QObject
{
    Q_OBJECT
public:
    explicit StandInScriptGlobals(QDBusConnection *bus) : m_bus(bus) {}
    Q_INVOKABLE void callDBus(const QString &service, const QString &path, const QString &interface,
                              const QString &method, const QVariantList &arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        m_bus->send(call);
    }

private:
    QDBusConnection *m_bus;
};

class KWinScriptingStandIn;

// One loaded script, published as Plasma 5 does at /<id> or
// /Scripting/Script<id>.
class StandInScript : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Script")
public:
    StandInScript(KWinScriptingStandIn *kwin, int id) : m_kwin(kwin), m_id(id) {}
public Q_SLOTS:
    void run();

private:
    KWinScriptingStandIn *m_kwin;
    int m_id;
};

class KWinScriptingStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    enum Kind
    {
        Plasma6,     // started by the scripting object's start()
        Plasma5,     // each script has its run() at /<id>
        Plasma5Late, // ... at /Scripting/Script<id>
        Refusing,    // loadScript answers -1
        Absent,      // nobody owns org.kde.KWin
    };
    Q_ENUM(Kind)

    KWinScriptingStandIn(const QString &address, Kind kind)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("kwin-scripting-stand-in"))),
          m_kind(kind), m_globals(&m_bus)
    {
        if (kind == Plasma6)
            m_workspace = new Plasma6Workspace;
        else
            m_workspace = new Plasma5Workspace;
        m_workspace->setParent(this);
        QJSEngine::setObjectOwnership(m_workspace, QJSEngine::CppOwnership);
        QJSEngine::setObjectOwnership(&m_globals, QJSEngine::CppOwnership);
        m_engine.globalObject().setProperty(QStringLiteral("workspace"),
                                            m_engine.newQObject(m_workspace));
        m_engine.globalObject().setProperty(QStringLiteral("kwinStandIn"),
                                            m_engine.newQObject(&m_globals));
        m_engine.evaluate(
            QStringLiteral("function callDBus(service, path, iface, method) {"
                           "    kwinStandIn.callDBus(service, path, iface, method,"
                           "                         Array.prototype.slice.call(arguments, 4));"
                           "}"));
        if (kind == Absent)
            return;
        m_bus.registerObject(QStringLiteral("/Scripting"), this, QDBusConnection::ExportAllSlots);
        m_registered = m_bus.registerService(QStringLiteral("org.kde.KWin"));
    }

    ~KWinScriptingStandIn() override
    {
        m_bus.unregisterService(QStringLiteral("org.kde.KWin"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kwin-scripting-stand-in"));
        qDeleteAll(m_scripts);
    }

    bool isReady() const { return m_kind == Absent || m_registered; }
    // The text of each script loaded, the plugin names unloaded, and what
    // went wrong in a script that ran.
    QStringList loaded() const { return m_loaded; }
    QStringList unloaded() const { return m_unloaded; }
    QStringList errors() const { return m_errors; }
    bool hasRun() const { return m_running; }

    // A window of this Plasma version.
    std::unique_ptr<StandInWindow> makeWindow(const QString &resourceClass,
                                              const QString &resourceName)
    {
        if (m_kind == Plasma6) {
            auto window = std::make_unique<Plasma6Window>();
            window->resourceClass = resourceClass;
            window->resourceName = resourceName;
            return window;
        }
        auto window = std::make_unique<Plasma5Window>();
        window->resourceClass = resourceClass.toUtf8();
        window->resourceName = resourceName.toUtf8();
        return window;
    }

    // The user focuses window (none: nullptr).
    void activate(StandInWindow *window)
    {
        if (window)
            QJSEngine::setObjectOwnership(window, QJSEngine::CppOwnership);
        m_workspace->setProperty(m_kind == Plasma6 ? "activeWindow" : "activeClient",
                                 QVariant::fromValue<QObject *>(window));
        QMetaObject::invokeMethod(m_workspace,
                                  m_kind == Plasma6 ? "windowActivated" : "clientActivated",
                                  Q_ARG(QObject *, window));
    }

    void runScript(int id)
    {
        if (m_running || id != int(m_loaded.size()))
            return;
        m_running = true;
        const QJSValue result = m_engine.evaluate(m_loaded.constLast());
        if (result.isError())
            m_errors << result.toString();
    }

public Q_SLOTS:
    int loadScript(const QString &path, const QString &pluginName)
    {
        QFile file(path);
        if (m_kind == Refusing || !file.open(QIODevice::ReadOnly))
            return -1;
        m_loaded << QString::fromUtf8(file.readAll());
        m_pluginName = pluginName;
        const int id = int(m_loaded.size());
        auto *script = new StandInScript(this, id);
        m_scripts << script;
        if (m_kind == Plasma5)
            m_bus.registerObject(QStringLiteral("/%1").arg(id), script,
                                 QDBusConnection::ExportAllSlots);
        else if (m_kind == Plasma5Late)
            m_bus.registerObject(QStringLiteral("/Scripting/Script%1").arg(id), script,
                                 QDBusConnection::ExportAllSlots);
        return id;
    }

    bool unloadScript(const QString &pluginName)
    {
        m_unloaded << pluginName;
        return pluginName == m_pluginName;
    }

    void start()
    {
        // Each kind answers one way of starting only, so that every way the
        // program tries is shown to work.
        if (m_kind == Plasma6)
            runScript(int(m_loaded.size()));
    }

private:
    QDBusConnection m_bus;
    Kind m_kind;
    StandInScriptGlobals m_globals;
    QJSEngine m_engine;
    QObject *m_workspace = nullptr;
    QList<StandInScript *> m_scripts;
    QStringList m_loaded;
    QStringList m_unloaded;
    QStringList m_errors;
    QString m_pluginName;
    bool m_running = false;
    bool m_registered = false;
};

inline void StandInScript::run()
{
    m_kwin->runScript(m_id);
}
