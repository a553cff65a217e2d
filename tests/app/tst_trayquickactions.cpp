/*
 * Checks how the tray menu's quick actions are built from a state map handed over through hooks.
 * Each hook is a lambda over local variables: one returns the state and the others record the
 * chosen profile, the chosen stage and the auto switch. The test reads the menu back as text lines
 * and compares them with the expected order: headings, entries, separators, the auto entry, and
 * Quit kept last. It then changes the state and fires aboutToShow to show that the menu is rebuilt
 * from the state as it is at that moment.
 */
#include "app/trayquickactions.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

// The tray menu's quick actions from the interface's state: what they list,
// what is checked, and what choosing one asks for.
class TestTrayQuickActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsAndChooses();
    void nothingBeforeTheInterfaceStarts();
};

namespace {
// One profile entry as the state map holds it: a display name and the number that marks it active.
QVariantMap profile(const QString &name, int number)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("number"), number}};
}
} // namespace

void TestTrayQuickActions::listsAndChooses()
{
    QMenu menu;
    QAction *quit = menu.addAction(QStringLiteral("Quit"));
    // Active 4 marks "Game" even though it is third in the list, because profiles are matched by
    // number. Stage 1 is a zero-based index into the stages list.
    QVariantMap state{
        {QStringLiteral("profiles"),
         QVariantList{profile("Standard", 0), profile("Game", 4), profile("Work", 2)}},
        {QStringLiteral("active"), 4},
        {QStringLiteral("stages"), QVariantList{400, 800, 1600}},
        {QStringLiteral("stage"), 1},
    };
    QList<int> profilesChosen, stagesChosen;
    bool autoOn = false;
    TrayQuickActions::Hooks hooks;
    hooks.state = [&] { return state; };
    hooks.chooseProfile = [&](int n) { profilesChosen << n; };
    hooks.chooseStage = [&](int i) { stagesChosen << i; };
    hooks.autoEnabled = [&] { return autoOn; };
    hooks.setAutoEnabled = [&](bool on) { autoOn = on; };
    TrayQuickActions quick(&menu, quit, hooks);
    quick.setTexts(QStringLiteral("Profiles"), QStringLiteral("DPI"), QStringLiteral("Auto"));

    // Each action becomes one line: "--" for a separator and a "* " prefix when checked, so order
    // and check marks can be compared at once.
    QStringList shown;
    for (QAction *a : menu.actions())
        shown << (a->isSeparator()
                      ? QStringLiteral("--")
                      : (a->isChecked() ? QStringLiteral("* ") : QString()) + a->text());
    // Stage labels are one-based, with two spaces before the value: index 1 shows as "2  800". The
    // quick actions go in before the existing Quit action.
    QCOMPARE(shown, (QStringList{"Profiles", "Standard", "* Game", "Work", "--", "DPI", "1  400",
                                 "* 2  800", "3  1600", "--", "Auto", "Quit"}));
    QVERIFY(!menu.actions().at(0)->isEnabled()); // headings are not choices

    quick.profileActions().at(2)->trigger();
    // Triggering the first stage action reports index 0, not its label number 1.
    quick.stageActions().at(0)->trigger();
    QCOMPARE(profilesChosen, QList<int>{2});
    QCOMPARE(stagesChosen, QList<int>{0});
    quick.autoAction()->trigger();
    QVERIFY(autoOn);

    // Opening the menu again shows the state of then.
    state[QStringLiteral("active")] = 0;
    state[QStringLiteral("stages")] = QVariantList{400};
    state[QStringLiteral("stage")] = 0;
    // aboutToShow is invoked by name, as opening the menu would emit it; the actions are rebuilt
    // from the current hook values.
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    QVERIFY(quick.profileActions().at(0)->isChecked());
    QCOMPARE(quick.stageActions().size(), 1);
    // Still checked from the earlier trigger, because the auto entry reads the autoEnabled hook
    // rather than the state map.
    QVERIFY(quick.autoAction()->isChecked());
    QCOMPARE(menu.actions().last(), quit);
}

void TestTrayQuickActions::nothingBeforeTheInterfaceStarts()
{
    QMenu menu;
    QAction *quit = menu.addAction(QStringLiteral("Quit"));
    TrayQuickActions::Hooks hooks;
    // An empty state map gives no profile or stage section; only the auto entry stays before Quit,
    // unchecked because no autoEnabled hook is set.
    hooks.state = [] { return QVariantMap(); };
    TrayQuickActions quick(&menu, quit, hooks);
    QCOMPARE(menu.actions(), (QList<QAction *>{quick.autoAction(), quit}));
    QVERIFY(!quick.autoAction()->isChecked());
}

QTEST_MAIN(TestTrayQuickActions)
#include "tst_trayquickactions.moc"
