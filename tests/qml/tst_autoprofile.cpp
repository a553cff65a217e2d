#include "app/autoprofile.h"
#include "app/interfacecalls.h"
#include "platform/linux/focussource_x11.h"
#include "tests/qml/mainscreenrig.h"

#include <QQmlContext>
#include <QSettings>
#include <QtTest>

#include <xcb/xcb.h>

// The profile that follows the focused application, on the real interface,
// bridge and virtual mouse, with the virtual clock: the focus comes from a
// scripted source, as a window manager would report it.
class TestAutoProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheFocusAndReturns();
    void waitsWhileTheUserEdits();
    void choiceByHandIsRemembered();
    void rulesFileIsPrivate_data();
    void rulesFileIsPrivate();
    void editorChangesTheRules();
    void focusedX11WindowSwitchesTheMouse();
};

namespace {

class ScriptedFocus : public FocusSource
{
public:
    bool isWatching() const override { return true; }
    Coverage coverage() const override { return Coverage::Everything; }
    void focus(const QString &windowClass)
    {
        FocusedWindow w;
        w.windowClass = windowClass;
        emit focusChanged(w);
    }
};

struct AutoRig
{
    explicit AutoRig(std::unique_ptr<FocusSource> realSource = nullptr) : main(BridgeRig::Model{})
    {
        main.start();
        // Two profiles beside the standard one, made as the manager's New.
        QObject *manager = main.screen("profileMain");
        main.call(manager, "newProfile");
        main.call(manager, "newProfile");
        const QVariantList profiles =
            callInterface(main.root, "trayState").toMap().value("profiles").toList();
        for (const QVariant &p : profiles)
            numbers << p.toMap().value(QStringLiteral("number")).toInt();
        rulesPath = main.bridge.root.filePath(QStringLiteral("modules/setting/autoProfile.bin"));
        QSettings rules(rulesPath, QSettings::IniFormat);
        rules.setValue(QStringLiteral("autoProfile/enabled"), "true");
        rules.beginWriteArray(QStringLiteral("rules"), 1);
        rules.setArrayIndex(0);
        rules.setValue(QStringLiteral("app"), QStringLiteral("cs2"));
        rules.setValue(QStringLiteral("profile"), game());
        rules.endArray();
        rules.sync();
        // The game's profile differs from the others in its report rate, so
        // that a switch has something to send.
        main.bridge.view->setCurrentProfile(game());
        main.bridge.view->setData(QStringLiteral("mouse/reportRate"), 0);
        main.bridge.view->setCurrentProfile(0);
        start(std::move(realSource));
        main.bridge.clearRecords();
    }
    // The automatic profile as the program makes it at start, from the rules
    // file; a scripted focus unless a real source is given.
    void start(std::unique_ptr<FocusSource> source = nullptr)
    {
        autoProfile.reset();
        if (!source) {
            auto scripted = std::make_unique<ScriptedFocus>();
            focus = scripted.get();
            source = std::move(scripted);
        }
        AutoProfile::Hooks hooks = autoProfileHooks(
            [this] { return main.root; }, [this] { return main.bridge.view->isEnabled(); });
        autoProfile =
            std::make_unique<AutoProfile>(rulesPath, &main.bridge.clock, std::move(source), hooks);
        QObject::connect(main.root, SIGNAL(profileChosenByHand(int)), autoProfile.get(),
                         SLOT(chosenByHand(int)));
        autoProfile->setMousePresent(true);
    }
    // The profile the rule names: the last of the list.
    int game() const { return numbers.last(); }
    int inUse() { return main.screen("profileMain")->property("profileNo").toInt(); }
    void wait(int ms)
    {
        main.bridge.clock.advance(ms);
        autoProfile->check();
    }

    MainScreenRig main;
    QList<int> numbers;
    QString rulesPath;
    ScriptedFocus *focus = nullptr;
    std::unique_ptr<AutoProfile> autoProfile;
};

} // namespace

void TestAutoProfile::followsTheFocusAndReturns()
{
    AutoRig rig;
    QCOMPARE(rig.numbers.size(), 3);
    QCOMPARE(rig.inUse(), 0);
    rig.focus->focus(QStringLiteral("CS2")); // the glob is case-insensitive
    rig.wait(999);
    QCOMPARE(rig.inUse(), 0);
    QVERIFY(rig.main.bridge.blocks().isEmpty());
    rig.wait(1);
    // The same change as the title bar's: screens, stored number and mouse.
    QCOMPARE(rig.inUse(), rig.game());
    QCOMPARE(rig.main.configValue("mouse/profileNo").toInt(), rig.game());
    QVERIFY(!rig.main.bridge.blocks().isEmpty());

    rig.main.bridge.clearRecords();
    rig.focus->focus(QStringLiteral("xterm"));
    rig.wait(4999);
    QCOMPARE(rig.inUse(), rig.game());
    rig.wait(1);
    QCOMPARE(rig.inUse(), 0);
    QCOMPARE(rig.main.configValue("mouse/profileNo").toInt(), 0);
    QVERIFY(!rig.main.bridge.blocks().isEmpty());
}

void TestAutoProfile::waitsWhileTheUserEdits()
{
    AutoRig rig;
    QObject *dpi = rig.main.screen("dpiSettingMain");
    dpi->setProperty("isSave", true);
    rig.focus->focus(QStringLiteral("cs2"));
    rig.wait(3000);
    QCOMPARE(rig.inUse(), 0);
    QVERIFY(rig.main.bridge.blocks().isEmpty());
    // Edits saved (or dropped): the switch follows.
    dpi->setProperty("isSave", false);
    rig.wait(1000);
    QCOMPARE(rig.inUse(), rig.game());
}

void TestAutoProfile::choiceByHandIsRemembered()
{
    AutoRig rig;
    const int chosen = rig.numbers.value(1);
    QVERIFY(chosen != rig.game() && chosen != 0);
    rig.main.call("requestProfileChange", {chosen});
    QCOMPARE(rig.inUse(), chosen);
    QSettings rules(rig.rulesPath, QSettings::IniFormat);
    QCOMPARE(rules.value(QStringLiteral("autoProfile/manualProfile")).toInt(), chosen);
    // The game and back: the profile chosen by hand returns, not the first.
    rig.focus->focus(QStringLiteral("cs2"));
    rig.wait(1000);
    QCOMPARE(rig.inUse(), rig.game());
    rig.focus->focus(QStringLiteral("xterm"));
    rig.wait(5000);
    QCOMPARE(rig.inUse(), chosen);
    // A restart while the game's profile is in use: the choice by hand is
    // read back from the rules file and returns once the game loses the focus.
    rig.focus->focus(QStringLiteral("cs2"));
    rig.wait(1000);
    QCOMPARE(rig.inUse(), rig.game());
    rig.start();
    rig.focus->focus(QStringLiteral("xterm"));
    rig.wait(5000);
    QCOMPARE(rig.inUse(), chosen);
    // Turned off, the focus changes nothing.
    rig.autoProfile->setEnabled(false);
    rig.focus->focus(QStringLiteral("cs2"));
    rig.wait(3000);
    QCOMPARE(rig.inUse(), chosen);
    QSettings after(rig.rulesPath, QSettings::IniFormat);
    QCOMPARE(after.value(QStringLiteral("autoProfile/enabled")).toString(),
             QStringLiteral("false"));
}

// The rules file is the user's alone, whether the program makes it or finds
// one made readable to others.
void TestAutoProfile::rulesFileIsPrivate_data()
{
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("made by the program") << false;
    QTest::newRow("found readable to all") << true;
}

void TestAutoProfile::rulesFileIsPrivate()
{
    QFETCH(bool, madeBefore);
    AutoRig rig;
    if (madeBefore) {
        QVERIFY(QFile::setPermissions(rig.rulesPath,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else {
        QVERIFY(QFile::remove(rig.rulesPath));
    }
    rig.start();
    QVERIFY(rig.autoProfile->addRule(QStringLiteral("steam"), rig.game()));
    QVERIFY(QFile::exists(rig.rulesPath));
    QCOMPARE(QFileInfo(rig.rulesPath).permissions() &
                 ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The rules screen, opened from the profile manager, on the program's
// automatic profile: it lists, adds and removes rules and turns the switch
// off, all of it in the rules file.
void TestAutoProfile::editorChangesTheRules()
{
    AutoRig rig;
    rig.main.bridge.view->rootContext()->setContextProperty(QStringLiteral("autoProfile"),
                                                            rig.autoProfile.get());
    rig.focus->focus(QStringLiteral("steam"));                // seen since start
    rig.autoProfile->addRule(QStringLiteral("old-game"), 77); // a profile that is gone
    rig.main.call("openProfile");
    QMetaObject::invokeMethod(rig.main.screen("profileMain"), "autoSwitchRequested");
    QObject *editor = rig.main.screen("autoSwitchMain");
    QVERIFY(editor->property("visible").toBool());
    QVERIFY(!rig.main.screen("profileMain")->property("visible").toBool());
    QVERIFY(editor->property("switchOn").toBool());
    QCOMPARE(editor->property("coverage").toInt(), 0);

    auto rows = [&] {
        QStringList out;
        for (const QVariant &r : editor->property("ruleRows").toList())
            out << r.toMap().value("app").toString() + "=" + r.toMap().value("profile").toString() +
                       (r.toMap().value("broken").toBool() ? "!" : "");
        return out;
    };
    const QStringList names = [&] {
        QStringList n;
        for (const QVariant &p : editor->property("profiles").toList())
            n << p.toMap().value("name").toString();
        return n;
    }();
    QCOMPARE(rows(), (QStringList{"cs2=" + names.last(), "old-game=(profile deleted)!"}));
    QCOMPARE(editor->property("seen").toStringList(), QStringList{"steam"});

    // Add: the application typed (or taken from those seen) and a profile.
    editor->findChild<QObject *>(QStringLiteral("appInput"))->setProperty("text", "steam");
    editor->findChild<QObject *>(QStringLiteral("profileChoice"))->setProperty("currentSelect", 1);
    rig.main.call(editor, "addRule");
    QCOMPARE(rows().last(), "steam=" + names.at(1));
    // Remove the broken one.
    editor->setProperty("selected", 1);
    rig.main.call(editor, "removeSelected");
    QCOMPARE(rows(), (QStringList{"cs2=" + names.last(), "steam=" + names.at(1)}));
    rig.main.call(editor, "setSwitch", {false});
    QVERIFY(!editor->property("switchOn").toBool());

    QSettings file(rig.rulesPath, QSettings::IniFormat);
    const AutoProfileConfig stored = readAutoProfileConfig(file);
    QVERIFY(!stored.enabled);
    QCOMPARE(stored.rules,
             (QList<AutoProfileRule>{{"cs2", "", rig.game()}, {"steam", "", rig.numbers.at(1)}}));
    // Closing goes back to the profile manager.
    rig.main.call(editor, "close");
    QVERIFY(rig.main.screen("profileMain")->property("visible").toBool());
}

// End to end on an X server of the test's own: the test plays the window
// manager, the focused window's WM_CLASS picks the rule, and the mouse gets
// the rule's profile, then the manual one back after the return delay.
void TestAutoProfile::focusedX11WindowSwitchesTheMouse()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QVERIFY2(c && !xcb_connection_has_error(c), "no X server: run under xvfb-run");
    const quint32 root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto atom = [c](const char *name) {
        auto *r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const quint32 a = r ? r->atom : 0;
        free(r);
        return a;
    };
    auto focusOn = [&](const QByteArray &wmClass) {
        const quint32 w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(wmClass.size()), wmClass.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &w);
        xcb_flush(c);
    };

    auto x11 = std::make_unique<X11FocusSource>();
    X11FocusSource *source = x11.get();
    AutoRig rig(std::move(x11));
    focusOn(QByteArray("cs2\0cs2\0", 8));
    QTRY_COMPARE(source->current().windowClass, QStringLiteral("cs2"));
    rig.main.bridge.clearRecords();
    rig.wait(1000);
    QCOMPARE(rig.inUse(), rig.game());
    QCOMPARE(rig.main.configValue("mouse/profileNo").toInt(), rig.game());
    QVERIFY(!rig.main.bridge.blocks().isEmpty());

    focusOn(QByteArray("xterm\0XTerm\0", 12));
    QTRY_COMPARE(source->current().windowClass, QStringLiteral("XTerm"));
    rig.wait(4999);
    QCOMPARE(rig.inUse(), rig.game());
    rig.wait(1);
    QCOMPARE(rig.inUse(), 0);
    QCOMPARE(rig.main.configValue("mouse/profileNo").toInt(), 0);
    xcb_disconnect(c);
}

QTEST_MAIN(TestAutoProfile)
#include "tst_autoprofile.moc"
