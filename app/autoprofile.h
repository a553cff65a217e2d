#pragma once

#include "app/autoprofilepolicy.h"
#include "app/autoprofilerules.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class Clock;
class FocusSource;

// The profile that follows the focused application: the rules file, the
// focus source and the switch policy tied together. The program tells it
// what happens (the mouse comes and goes, the user picks a profile); it
// asks the program, through the hooks, which profiles exist, whether a
// switch may happen now, and to make one.
class AutoProfile : public QObject
{
    Q_OBJECT
    // What the editor screen shows and changes.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    struct Hooks
    {
        // The stored profile numbers that exist, and the one in use.
        std::function<QList<int>()> profiles;
        std::function<int()> activeProfile;
        // Whether a switch may happen now (no unsaved edits, no screen open).
        std::function<bool()> allowed;
        // Makes the switch as the title bar would.
        std::function<void(int)> switchTo;
    };

    // rulesPath: the rules file (modules/setting/autoProfile.bin of the
    // settings in use). The source may be null: nothing is then seen.
    AutoProfile(const QString &rulesPath, Clock *clock, std::unique_ptr<FocusSource> source,
                Hooks hooks, QObject *parent = nullptr);
    ~AutoProfile() override;

    bool isEnabled() const { return m_config.enabled; }
    void setEnabled(bool enabled);
    const AutoProfileConfig &config() const { return m_config; }
    void setRules(const QList<AutoProfileRule> &rules);
    // Applications seen in focus since start, by name, most recent first.
    Q_INVOKABLE QStringList seenApplications() const { return m_seen; }
    // The rules as [{app, title, profile}], in order.
    Q_INVOKABLE QVariantList rulesList() const;
    // Adds a rule at the end; an empty application is refused (false).
    Q_INVOKABLE bool addRule(const QString &app, int profile);
    Q_INVOKABLE void removeRule(int index);
    // What the focus source sees: 0 every window, 1 X11 windows only,
    // 2 nothing (FocusSource::Coverage).
    Q_INVOKABLE int coverage() const;
    const FocusSource *source() const { return m_source.get(); }

    // The mouse is there (connected and the window started) or not.
    void setMousePresent(bool present);

public Q_SLOTS:
    // The user picked this profile: it returns when no rule matches.
    void chosenByHand(int profile);
    // Asks the policy whether a switch is due, makes it, and sets the timer
    // for the next moment one may be. Called on every change and by the
    // timer; tests on a virtual clock call it after moving the clock.
    void check();

Q_SIGNALS:
    void enabledChanged(bool enabled);
    // An automatic switch to this stored profile number was made.
    void switched(int profile);

private:
    void onFocusChanged(const FocusedWindow &window);
    void load();
    void store();
    // Another program (q718ctl auto) changed the rules file.
    void reloadIfChanged();

    QString m_rulesPath;
    Clock *m_clock;
    std::unique_ptr<FocusSource> m_source;
    Hooks m_hooks;
    AutoProfilePolicy m_policy;
    AutoProfileConfig m_config;
    FocusedWindow m_focused;
    QStringList m_seen;
    QTimer m_timer;
    QFileSystemWatcher m_watcher;
    QDateTime m_loadedStamp;
};
