#include "app/autoprofile.h"

#include "device/clock.h"
#include "platform/focussource.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {
// More names than a menu can show help nobody.
constexpr int kMaxSeen = 30;
} // namespace

AutoProfile::AutoProfile(const QString &rulesPath, Clock *clock,
                         std::unique_ptr<FocusSource> source, Hooks hooks, QObject *parent)
    : QObject(parent), m_rulesPath(rulesPath), m_clock(clock), m_source(std::move(source)),
      m_hooks(std::move(hooks)), m_policy(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoProfile::check);
    load();
    m_policy.setEnabled(m_config.enabled);
    // Until the user picks one, the profile in use at start is the manual
    // one (the rules file remembers it across restarts).
    const int manual = m_config.manualProfile.value_or(m_hooks.activeProfile());
    m_policy.setManualProfile(manual);
    m_policy.setActiveProfile(m_hooks.activeProfile());
    if (m_source)
        connect(m_source.get(), &FocusSource::focusChanged, this, &AutoProfile::onFocusChanged);
    // The file is replaced whole when written, which ends a watch on the
    // file itself: its folder is watched instead.
    m_watcher.addPath(QFileInfo(m_rulesPath).absolutePath());
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AutoProfile::reloadIfChanged);
}

void AutoProfile::reloadIfChanged()
{
    const QDateTime stamp = QFileInfo(m_rulesPath).lastModified();
    if (stamp == m_loadedStamp)
        return;
    const bool wasEnabled = m_config.enabled;
    load();
    if (m_config.enabled != wasEnabled) {
        m_policy.setActiveProfile(m_hooks.activeProfile());
        m_policy.setEnabled(m_config.enabled);
        if (m_config.enabled)
            onFocusChanged(m_focused);
        emit enabledChanged(m_config.enabled);
    } else {
        onFocusChanged(m_focused);
    }
    check();
}

AutoProfile::~AutoProfile() = default;

void AutoProfile::load()
{
    if (!QFile::exists(m_rulesPath))
        return;
    QSettings file(m_rulesPath, QSettings::IniFormat);
    m_config = readAutoProfileConfig(file);
    m_loadedStamp = QFileInfo(m_rulesPath).lastModified();
}

void AutoProfile::store()
{
    // Private like every file the program writes, from its first byte on:
    // the toolkit keeps the permissions of a file it rewrites.
    createPrivateFile(m_rulesPath);
    {
        QSettings file(m_rulesPath, QSettings::IniFormat);
        writeAutoProfileConfig(file, m_config);
        file.sync();
        if (file.status() != QSettings::NoError)
            qDebug() << "Automatic profile: cannot write" << m_rulesPath;
    }
    // A file made before the rule above keeps what it had; it becomes private too.
    QFile::setPermissions(m_rulesPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_loadedStamp = QFileInfo(m_rulesPath).lastModified();
}

void AutoProfile::setEnabled(bool enabled)
{
    if (enabled == m_config.enabled)
        return;
    m_config.enabled = enabled;
    store();
    m_policy.setActiveProfile(m_hooks.activeProfile());
    m_policy.setEnabled(enabled);
    // Turned on, what has the focus now counts.
    if (enabled)
        onFocusChanged(m_focused);
    emit enabledChanged(enabled);
    check();
}

void AutoProfile::setRules(const QList<AutoProfileRule> &rules)
{
    m_config.rules = rules;
    store();
    onFocusChanged(m_focused);
}

void AutoProfile::setMousePresent(bool present)
{
    m_policy.setMousePresent(present);
    if (present) {
        m_policy.setActiveProfile(m_hooks.activeProfile());
        // Nobody chose one by hand yet: the profile the program started on.
        if (!m_config.manualProfile)
            m_policy.setManualProfile(m_hooks.activeProfile());
    }
    check();
}

void AutoProfile::chosenByHand(int profile)
{
    m_policy.chosenByHand(profile);
    if (m_config.manualProfile != profile) {
        m_config.manualProfile = profile;
        store();
    }
    check();
}

void AutoProfile::onFocusChanged(const FocusedWindow &window)
{
    m_focused = window;
    const QString name = window.name();
    if (!name.isEmpty()) {
        m_seen.removeAll(name);
        m_seen.prepend(name);
        while (m_seen.size() > kMaxSeen)
            m_seen.removeLast();
    }
    const std::optional<int> profile = matchingProfile(m_config.rules, window, m_hooks.profiles());
    qDebug() << "Automatic profile: focus on" << name << "->"
             << (profile ? QString::number(*profile) : QStringLiteral("the manual profile"));
    m_policy.focusChanged(profile);
    check();
}

void AutoProfile::check()
{
    m_timer.stop();
    // The window may have edits or a screen open; asked each time.
    const bool allowed = m_hooks.allowed();
    m_policy.setBlocked(!allowed);
    while (const std::optional<int> profile = m_policy.due()) {
        m_hooks.switchTo(*profile);
        m_policy.switchFinished();
        emit switched(*profile);
    }
    qint64 next = m_policy.nextCheckMs();
    // Waiting for the user to finish in the window: looked at again each
    // second, since the window tells no one when it is done.
    if (!allowed && next >= 0)
        next = std::max(next, m_clock->nowMs() + 1000);
    if (next >= 0)
        m_timer.start(int(qBound(qint64(0), next - m_clock->nowMs(), qint64(60000))));
}

QVariantList AutoProfile::rulesList() const
{
    QVariantList out;
    for (const AutoProfileRule &rule : m_config.rules)
        out << QVariantMap{{QStringLiteral("app"), rule.app},
                           {QStringLiteral("title"), rule.title},
                           {QStringLiteral("profile"), rule.profile}};
    return out;
}

bool AutoProfile::addRule(const QString &app, int profile)
{
    const QString name = app.trimmed();
    if (name.isEmpty() || profile < 0)
        return false;
    QList<AutoProfileRule> rules = m_config.rules;
    rules << AutoProfileRule{name, QString(), profile};
    setRules(rules);
    return true;
}

void AutoProfile::removeRule(int index)
{
    if (index < 0 || index >= m_config.rules.size())
        return;
    QList<AutoProfileRule> rules = m_config.rules;
    rules.removeAt(index);
    setRules(rules);
}

int AutoProfile::coverage() const
{
    return int(m_source ? m_source->coverage() : FocusSource::Coverage::Nothing);
}
