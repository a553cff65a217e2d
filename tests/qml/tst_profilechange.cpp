#include "tests/qml/mainscreenrig.h"

#include <QQuickItem>
#include <QtTest>

// A profile change as the user meets it, on the real interface, bridge and
// virtual mouse: the macros of the new profile reach their slots, unsaved
// edits are asked about, the report rate and an effect the screen does not
// know come from the profile in use, and the key assignment never brings a
// deleted or renamed macro back.
class TestProfileChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void macrosFollowTheProfile_data();
    void macrosFollowTheProfile();
    void unsavedEditsAreAsked_data();
    void unsavedEditsAreAsked();
    void reportRateAtStartIsTheActiveProfiles();
    void unknownEffectIsKept_data();
    void unknownEffectIsKept();
    void deadMacroNeverComesBack_data();
    void deadMacroNeverComesBack();
};

namespace {

// The macro a test binds: pressing and releasing one key, 300 ms apart.
void makeMacro(BridgeRig &bridge, const QString &name, const QString &key)
{
    bridge.view->createMacroIni(name, 0);
    bridge.view->saveMacroIni(name, {"1," + key, "0,300", "2," + key}, 1);
}

// Button `button` of profile position `profile` plays macro `name`.
void bindMacro(BridgeRig &bridge, int profile, int button, const QString &name)
{
    const int before = bridge.view->currentProfileIndex();
    bridge.view->setCurrentProfile(profile);
    bridge.view->setDataList(QStringLiteral("mouseKeyMatrix/%1").arg(button), {0x04, 0, button, 0});
    bridge.view->setData(QStringLiteral("mouseMacroKey/%1").arg(button), name);
    bridge.view->setCurrentProfile(before);
}

QStringList codes(const QStringList &blocks)
{
    QStringList out;
    for (const QString &b : blocks)
        out << b.left(2);
    return out;
}

// The first eight bytes of the macro in a slot (1-based), as hex.
QByteArray slotHead(BridgeRig &bridge, int slot)
{
    return bridge.mouse.macro(uchar(slot)).left(8).toHex();
}

// An item drawn inside `root` by its objectName. Items a Repeater makes hang
// in the item tree only, so findChild() does not see them.
QQuickItem *itemNamed(QObject *root, const QString &name)
{
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}

void click(QObject *entry)
{
    QVERIFY2(entry, "no such entry");
    QMetaObject::invokeMethod(entry, "clicked");
}

} // namespace

void TestProfileChange::macrosFollowTheProfile_data()
{
    QTest::addColumn<bool>("family560");
    QTest::newRow("553") << false;
    QTest::newRow("560") << true;
}

void TestProfileChange::macrosFollowTheProfile()
{
    QFETCH(bool, family560);
    BridgeRig::Model model;
    model.family560 = family560;
    // The command codes of a macro and of the report rate on this model,
    // measured on a rig of its own.
    QString macroCode, rateCode;
    {
        BridgeRig probe(model);
        probe.view->mouseSendMacroData({0x00}, 2);
        macroCode = probe.blocks().value(0).left(2);
        probe.clearRecords();
        probe.view->mouseSetReportRate(1);
        rateCode = probe.blocks().value(0).left(2);
    }
    QVERIFY(!macroCode.isEmpty() && !rateCode.isEmpty());
    MainScreenRig rig(model);
    // Profiles 0 and 2 play different macros on button 3 (slot 3); profile
    // 2 also binds button 5 to a macro whose file is gone.
    makeMacro(rig.bridge, "jump", "A");
    makeMacro(rig.bridge, "duck", "B");
    bindMacro(rig.bridge, 0, 2, "jump");
    bindMacro(rig.bridge, 2, 2, "duck");
    bindMacro(rig.bridge, 2, 4, "ghost");
    rig.start();
    const QByteArray jump("00011e0481040000"), duck("00011e0581050000");

    rig.call("changeProfile", {2});
    QCOMPARE(slotHead(rig.bridge, 3), duck);
    // One macro sent, right after the key list and before the report rate;
    // nothing for the button whose macro has no file.
    QStringList sent = codes(rig.bridge.blocks());
    QCOMPARE(sent.count(macroCode), 1);
    QVERIFY2(sent.indexOf(macroCode) < sent.lastIndexOf(rateCode), qPrintable(sent.join(' ')));
    QVERIFY(rig.bridge.view->isEnabled());

    rig.bridge.clearRecords();
    rig.call("changeProfile", {0});
    QCOMPARE(slotHead(rig.bridge, 3), jump);

    // An import over the profile in use brings its macros as well.
    bindMacro(rig.bridge, 0, 2, "duck");
    rig.eval("screen('profileMain').profileImported(0)");
    QCOMPARE(slotHead(rig.bridge, 3), duck);
}

void TestProfileChange::unsavedEditsAreAsked_data()
{
    QTest::addColumn<QString>("edited"); // objectName of the screen with edits, or empty
    QTest::addColumn<QString>("answer"); // objectName of the answer, or empty
    QTest::addColumn<int>("profileAfter");
    QTest::addColumn<int>("storedDpiCount"); // of the profile left

    QTest::newRow("nothing pending: no question") << ""
                                                  << "" << 2 << 5;
    QTest::newRow("cancel stays") << "dpiSettingMain"
                                  << "unsavedCancel" << 0 << 5;
    QTest::newRow("discard drops the edit") << "dpiSettingMain"
                                            << "unsavedDiscard" << 2 << 5;
    QTest::newRow("save keeps the edit") << "dpiSettingMain"
                                         << "unsavedSave" << 2 << 2;
    QTest::newRow("key list edited") << "keyMatrixMain"
                                     << "unsavedDiscard" << 2 << 5;
    QTest::newRow("lighting edited, cancel") << "lightControlMain"
                                             << "unsavedCancel" << 0 << 5;
    QTest::newRow("lighting edited") << "lightControlMain"
                                     << "unsavedDiscard" << 2 << 5;
}

void TestProfileChange::unsavedEditsAreAsked()
{
    QFETCH(QString, edited);
    QFETCH(QString, answer);
    const bool pending = !edited.isEmpty();
    QFETCH(int, profileAfter);
    QFETCH(int, storedDpiCount);

    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QObject *dpi = rig.screen("dpiSettingMain");
    QObject *dialog = rig.screen("unsavedDialog");
    QObject *save = rig.screen("saveButton");
    if (edited == QLatin1String("dpiSettingMain"))
        dpi->setProperty("currentDpiCount", 2);
    if (pending)
        rig.screen(qPrintable(edited))->setProperty("isSave", true);

    // The user picks profile 2 (the title-bar selector's choice).
    rig.call("requestProfileChange", {2});
    QCOMPARE(dialog->property("visible").toBool(), pending);
    if (pending) {
        // Nothing happens before the answer.
        QCOMPARE(rig.screen("profileMain")->property("profileNo").toInt(), 0);
        QVERIFY(rig.bridge.blocks().isEmpty());
        QCOMPARE(rig.screen("mask")->property("visible").toBool(), true);
        click(itemNamed(dialog, answer));
        QCOMPARE(dialog->property("visible").toBool(), false);
        QCOMPARE(rig.screen("mask")->property("visible").toBool(), false);
    }

    QCOMPARE(rig.screen("profileMain")->property("profileNo").toInt(), profileAfter);
    QCOMPARE(rig.configValue("mouse/profileNo").toInt(), profileAfter);
    QCOMPARE(rig.profileValue("mouse/currentDpiCount", 1).toInt(), storedDpiCount);
    QCOMPARE(
        rig.screen("upItem")->property("profileBtn").value<QObject *>()->property("currentSelect"),
        rig.call(rig.screen("profileMain"), "positionOf", {profileAfter}));
    const bool stayed = profileAfter == 0;
    // After a change nothing is pending and Save is no longer red; staying
    // keeps the edit pending.
    for (const char *name : {"keyMatrixMain", "dpiSettingMain", "lightControlMain"})
        QCOMPARE(rig.screen(name)->property("isSave").toBool(),
                 stayed && edited == QLatin1String(name));
    QCOMPARE(save->property("color").value<QColor>(),
             QColor(stayed && pending ? "#ff3030" : "#09347f"));
    if (stayed)
        QVERIFY(rig.bridge.blocks().isEmpty());
    QVERIFY(rig.bridge.view->isEnabled());
}

void TestProfileChange::reportRateAtStartIsTheActiveProfiles()
{
    MainScreenRig rig(BridgeRig::Model{});
    // The first profile runs at 1000 Hz (index 3), the one in use at 250 Hz.
    rig.bridge.view->setCurrentProfile(2);
    rig.bridge.view->setData("mouse/reportRate", 1);
    rig.bridge.view->setCurrentProfile(0);
    rig.bridge.view->setGlobalData("mouse/profileNo", 2);
    rig.start();
    QCOMPARE(rig.eval("reportRateMain.rateList.currentSelect").toInt(), 1);
}

void TestProfileChange::unknownEffectIsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("8") << "8, 2, 3";
    QTest::newRow("9") << "9, 2, 3";
    QTest::newRow("10") << "10, 1, 1";
    QTest::newRow("not a number") << "x, 1, 1";
}

void TestProfileChange::unknownEffectIsKept()
{
    QFETCH(QString, stored);

    // What the effect command looks like on this model, measured on a rig
    // of its own.
    QString effectCode;
    {
        BridgeRig probe(BridgeRig::Model{});
        probe.view->mouseSetRGBEffect(1, 2, 4);
        QCOMPARE(probe.blocks().size(), 1);
        effectCode = probe.blocks().first().left(2);
    }

    MainScreenRig rig(BridgeRig::Model{});
    rig.bridge.view->setCurrentProfile(2);
    QVariantList values;
    for (const QString &t : stored.split(QStringLiteral(", ")))
        values << t;
    rig.bridge.view->setDataList("mouse/lightValue", values);
    rig.bridge.view->setCurrentProfile(0);
    rig.start();
    QObject *light = rig.screen("lightControlMain");
    const bool speedRow = light->property("speedRow").toBool();
    const bool brightnessRow = light->property("brightnessRow").toBool();

    rig.call("changeProfile", {2});
    // Not sent, not rewritten, the rows as they were.
    QVERIFY2(!codes(rig.bridge.blocks()).contains(effectCode),
             qPrintable(rig.bridge.blocks().join('|')));
    QCOMPARE(rig.profileValue("mouse/lightValue", 3).toStringList().join(", "), stored);
    QCOMPARE(light->property("speedRow").toBool(), speedRow);
    QCOMPARE(light->property("brightnessRow").toBool(), brightnessRow);

    // Saving an edit of the colours keeps the effect as well.
    light->setProperty("isSave", true);
    rig.bridge.clearRecords();
    rig.call("save");
    QVERIFY(!codes(rig.bridge.blocks()).contains(effectCode));
    QCOMPARE(rig.profileValue("mouse/lightValue", 3).toStringList().join(", "), stored);

    // Choosing an effect in the list makes it the screen's again.
    rig.eval("lightControlMain.lightModel.currentSelect = 2; "
             "lightControlMain.lightModel.valueChange(2)");
    rig.bridge.clearRecords();
    rig.call("save");
    QVERIFY(codes(rig.bridge.blocks()).contains(effectCode));
    QCOMPARE(rig.profileValue("mouse/lightValue", 3).toStringList().value(0), QStringLiteral("2"));
}

void TestProfileChange::deadMacroNeverComesBack_data()
{
    QTest::addColumn<bool>("deleted"); // else renamed
    QTest::newRow("deleted") << true;
    QTest::newRow("renamed") << false;
}

void TestProfileChange::deadMacroNeverComesBack()
{
    QFETCH(bool, deleted);

    MainScreenRig rig(BridgeRig::Model{});
    makeMacro(rig.bridge, "jump", "A");
    rig.bridge.view->updataNameList(0, {"jump"});
    rig.start();

    // Button 2 gets macro "jump" in the key assignment, and the macro editor
    // is opened from there.
    rig.call("openKey", {1});
    QObject *assign = rig.screen("keyAssigmentMain");
    QCOMPARE(assign->property("visible").toBool(), true);
    rig.eval("screen('keyAssigmentMain').macroChosen(0); "
             "screen('keyAssigmentMain').macroList.currentSelect = 0");
    QCOMPARE(assign->property("keyString").toString(), QStringLiteral("jump"));
    rig.eval("screen('keyAssigmentMain').openMacroEditor()");
    rig.eval("screen('macroEditorMain').macroNumber_lv.currentIndex = 0");
    if (deleted) {
        rig.eval("screen('macroEditorMain').deleteCurrent()");
    } else {
        rig.eval("screen('macroEditorMain').startRename(0); screen('macroEditorMain').renameText = "
                 "'hop';"
                 " screen('macroEditorMain').finishRename()");
    }
    rig.eval("screen('macroEditorMain').close()");
    rig.bridge.clearRecords();
    rig.eval("screen('keyAssigmentMain').close()");

    const QString bound = rig.profileValue("mouseMacroKey/1").toString();
    if (deleted) {
        // Nothing written back, nothing sent, the button as it was.
        QVERIFY2(bound.isEmpty(), qPrintable(bound));
        QVERIFY(!codes(rig.bridge.blocks()).contains("13"));
        QCOMPARE(rig.eval("keyMatrixMain.modKeys.get(1).keyCode0").toInt(), 0);
    } else {
        // The new name is bound, and the macro sent is the real one.
        QCOMPARE(bound, QStringLiteral("hop"));
        QCOMPARE(rig.eval("keyMatrixMain.modKeys.get(1).keyText").toString(),
                 QStringLiteral("hop"));
        QCOMPARE(codes(rig.bridge.blocks()).count("13"), 1);
        QCOMPARE(rig.bridge.mouse.macro(2).left(8).toHex(), QByteArray("00011e0481040000"));
    }
}

QTEST_MAIN(TestProfileChange)
#include "tst_profilechange.moc"
