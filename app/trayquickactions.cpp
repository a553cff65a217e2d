/*
 * Builds the tray menu's quick entries before a fixed entry and rebuilds them each time the menu
 * is about to open. refresh() removes and schedules deletion of the entries and action groups
 * built last time, then reads the state map through the state hook. It inserts a disabled heading,
 * exclusive checkable entries and a separator for the profiles and then for the DPI stages, each
 * only when its list is non-empty, and finally reinserts the lasting auto-switch action. A
 * triggered entry calls the matching hook with its profile number or 0-based stage index, and a
 * missing hook is skipped.
 */
#include "app/trayquickactions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

TrayQuickActions::TrayQuickActions(QMenu *menu, QAction *before, Hooks hooks, QObject *parent)
    : QObject(parent), m_menu(menu), m_before(before), m_hooks(std::move(hooks))
{
    // Made once and kept across rebuilds: refresh only takes it out and puts it back, so its text
    // and connection survive.
    m_auto = new QAction(QStringLiteral("Auto switch"), this);
    m_auto->setCheckable(true);
    connect(m_auto, &QAction::triggered, this, [this](bool on) {
        if (m_hooks.setAutoEnabled)
            m_hooks.setAutoEnabled(on);
    });
    connect(m_menu, &QMenu::aboutToShow, this, &TrayQuickActions::refresh);
    refresh();
}

void TrayQuickActions::setTexts(const QString &profiles, const QString &dpi,
                                const QString &autoSwitch)
{
    // An empty text keeps the current heading, so a language without one changes nothing.
    if (!profiles.isEmpty())
        m_profilesText = profiles;
    if (!dpi.isEmpty())
        m_dpiText = dpi;
    if (!autoSwitch.isEmpty())
        m_auto->setText(autoSwitch);
    refresh();
}

void TrayQuickActions::refresh()
{
    for (QAction *a : std::as_const(m_built)) {
        m_menu->removeAction(a);
        // Removed from the menu first; its deletion waits for the event loop.
        a->deleteLater();
    }
    m_built.clear();
    // The groups go with their entries, or every opening of the menu would
    // leave two behind.
    for (QActionGroup *g : std::as_const(m_groups))
        g->deleteLater();
    m_groups.clear();
    m_profiles.clear();
    m_stages.clear();
    // Taken out so the final insertAction places it after the rebuilt entries, just before
    // m_before.
    m_menu->removeAction(m_auto);

    const QVariantMap state = m_hooks.state ? m_hooks.state() : QVariantMap();
    auto add = [this](QAction *a) {
        m_menu->insertAction(m_before, a);
        m_built << a;
        return a;
    };
    auto heading = [&](const QString &text) {
        QAction *a = add(new QAction(text, this));
        a->setEnabled(false);
    };
    // Before the interface has started there is nothing to choose from.
    const QVariantList profiles = state.value(QStringLiteral("profiles")).toList();
    if (!profiles.isEmpty()) {
        heading(m_profilesText);
        auto *group = new QActionGroup(this);
        m_groups << group;
        // An active number that matches no entry leaves every profile unchecked.
        const int active = state.value(QStringLiteral("active")).toInt();
        for (const QVariant &p : profiles) {
            const QVariantMap entry = p.toMap();
            const int number = entry.value(QStringLiteral("number")).toInt();
            QAction *a = add(new QAction(entry.value(QStringLiteral("name")).toString(), this));
            a->setCheckable(true);
            a->setChecked(number == active);
            a->setActionGroup(group);
            connect(a, &QAction::triggered, this, [this, number] {
                if (m_hooks.chooseProfile)
                    m_hooks.chooseProfile(number);
            });
            m_profiles << a;
        }
        add(new QAction(this))->setSeparator(true);
    }
    const QVariantList stages = state.value(QStringLiteral("stages")).toList();
    if (!stages.isEmpty()) {
        heading(m_dpiText);
        auto *group = new QActionGroup(this);
        m_groups << group;
        const int current = state.value(QStringLiteral("stage")).toInt();
        // Labels are 1-based: index 0 with a value of 800 reads "1  800", while the hook still
        // gets 0.
        for (int i = 0; i < stages.size(); ++i) {
            QAction *a = add(
                new QAction(QStringLiteral("%1  %2").arg(i + 1).arg(stages.at(i).toInt()), this));
            a->setCheckable(true);
            a->setChecked(i == current);
            a->setActionGroup(group);
            connect(a, &QAction::triggered, this, [this, i] {
                if (m_hooks.chooseStage)
                    m_hooks.chooseStage(i);
            });
            m_stages << a;
        }
        add(new QAction(this))->setSeparator(true);
    }
    // Unchecked when no autoEnabled hook is set.
    m_auto->setChecked(m_hooks.autoEnabled && m_hooks.autoEnabled());
    m_menu->insertAction(m_before, m_auto);
}
