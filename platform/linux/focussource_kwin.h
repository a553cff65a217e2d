#pragma once

#include "platform/focussource.h"

#include <QDBusConnection>
#include <QString>

// The focused window of a KDE Plasma session (Wayland, where no other
// program may ask the compositor which window has the focus). KWin runs a
// small script of ours: it is written to the program's private runtime
// folder, loaded through KWin's scripting object on the session bus and
// started; it follows the workspace's active window (Plasma 5's
// clientActivated, Plasma 6's windowActivated) and its title, and calls this
// object back over D-Bus with the window's class, instance, title, process id
// and desktop file name. Nothing is installed; the script is unloaded when
// the source ends. Every call to KWin is asynchronous: the GUI thread never
// waits for it.
class KWinFocusSource : public FocusSource
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.q718config.FocusSource")

public:
    enum class State
    {
        Starting, // KWin has not answered yet
        Watching, // the script runs
        Failed,   // KWin is absent or refused the script
    };

    explicit KWinFocusSource(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);
    ~KWinFocusSource() override;

    bool isWatching() const override { return m_state == State::Watching; }
    Coverage coverage() const override
    {
        return m_state == State::Failed ? Coverage::Nothing : Coverage::Everything;
    }
    State state() const { return m_state; }

    // The name KWin knows the script by, and the file it was loaded from.
    QString pluginName() const { return m_pluginName; }
    QString scriptPath() const { return m_scriptPath; }
    // The window the source last reported.
    FocusedWindow current() const { return m_current; }

    // Where the script calls this object back.
    QString objectPath() const { return m_path; }

public Q_SLOTS:
    // Called by the script in KWin. The process id comes as text: KWin
    // passes a script's numbers on as whatever D-Bus type it sees fit.
    Q_SCRIPTABLE void windowActivated(const QString &resourceClass, const QString &resourceName,
                                      const QString &caption, const QString &pid,
                                      const QString &desktopFileName);

Q_SIGNALS:
    // The script runs (Watching) or never will (Failed).
    void started();
    void failed();

private:
    bool writeScript();
    void load();
    void run(int id, int attempt);
    void fail(const QString &why);

    QDBusConnection m_bus;
    QString m_pluginName;
    QString m_scriptPath;
    QString m_path;
    State m_state = State::Starting;
    bool m_loaded = false;
    FocusedWindow m_current;
};
