#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;

// The quick actions at the top of the tray menu: the profiles (the one in
// use checked), the DPI stages of that profile (the current one checked)
// and the automatic profile on or off. They are read from the interface each
// time the menu opens; choosing one acts at once, without opening the
// window.
class TrayQuickActions : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // {profiles: [{name, number}], active, stages: [dpi...], stage}
        std::function<QVariantMap()> state;
        std::function<void(int)> chooseProfile; // stored profile number
        std::function<void(int)> chooseStage;   // 0-based stage
        std::function<bool()> autoEnabled;
        std::function<void(bool)> setAutoEnabled;
    };

    // The actions go into `menu` before `before` (its first fixed entry).
    TrayQuickActions(QMenu *menu, QAction *before, Hooks hooks, QObject *parent = nullptr);

    // Headings: profiles, DPI, the automatic switch.
    void setTexts(const QString &profiles, const QString &dpi, const QString &autoSwitch);
    // Rebuilds the entries from the interface's state.
    void refresh();

    QAction *autoAction() const { return m_auto; }
    // The entries of the last refresh, for whoever wants to choose one.
    QList<QAction *> profileActions() const { return m_profiles; }
    QList<QAction *> stageActions() const { return m_stages; }

private:
    QMenu *m_menu;
    QAction *m_before;
    Hooks m_hooks;
    QString m_profilesText = QStringLiteral("Profiles");
    QString m_dpiText = QStringLiteral("DPI");
    QList<QAction *> m_built;
    QList<QActionGroup *> m_groups;
    QList<QAction *> m_profiles;
    QList<QAction *> m_stages;
    QAction *m_auto = nullptr;
};
