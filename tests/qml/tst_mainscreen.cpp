#include "store/languagechoice.h"
#include "tests/qml/mainscreenrig.h"

#include <QtTest>

// The main screen on the real bridge and the virtual mouse: what initUI,
// the protect overlay, Save, the factory reset and a profile change send to
// the mouse and write to the files.
class TestMainScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initUiSequence_data();
    void initUiSequence();
    void secondInitUiOnlyRefreshesStage();
    void protectZeroEndsAtOnce();
    void setCurrentDpi_data();
    void setCurrentDpi();
    void saveSendsOnlyWhatIsPending();
    void factoryReset_data();
    void factoryReset();
    void profileChange();
    void editorBoxFollowsGunFlag_data();
    void editorBoxFollowsGunFlag();
    void macroChangesReachKeyList();
    void capturedKeysReachOnlyArmedCaptures();
    void helpMenuShowsProgramVersion();
    void languageSwitchesEveryScreen();
    void trayStateAndStageChoice();
    void helpMenuCloses_data();
    void helpMenuCloses();
    void openListsAreAboveEverything_data();
    void openListsAreAboveEverything();
};

static QStringList codes(const QStringList &blocks)
{
    QStringList out;
    for (const QString &b : blocks)
        out << b.left(2);
    return out;
}

void TestMainScreen::initUiSequence_data()
{
    QTest::addColumn<bool>("family560");
    QTest::addColumn<int>("deviceProfile"); // 560 only
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("screenStage");

    // 553: only the current DPI stage is read; 560 reads the device's
    // profile first and switches it to 1 when it is on another one.
    // The DPI button is pressed (stage 3) while the device is on its
    // profile; after a switch to profile 1 the stage of profile 1 is read.
    QTest::newRow("553") << false << 0 << QStringList{"8b 00 00 00 00 00 00"} << 2;
    QTest::newRow("560 on profile 1")
        << true << 1 << QStringList{"82 00 00 00 00 00 00", "84 01 00 00 00 00 00"} << 2;
    QTest::newRow("560 on profile 3")
        << true << 3
        << QStringList{"82 00 00 00 00 00 00", "02 01 00 00 00 00 00", "84 01 00 00 00 00 00"} << 0;
}

void TestMainScreen::initUiSequence()
{
    QFETCH(bool, family560);
    QFETCH(int, deviceProfile);
    QFETCH(QStringList, expected);
    QFETCH(int, screenStage);

    BridgeRig::Model model;
    model.family560 = family560;
    model.gun = true;
    MainScreenRig rig(model);
    QVERIFY(rig.root);
    if (family560)
        rig.bridge.hid.hid560_02H_SetCurrentProfile(uchar(deviceProfile));
    rig.bridge.mouse.pressDpiButton(3);
    rig.bridge.clearRecords();

    QVERIFY(!rig.root->isVisible());
    rig.call("initUI");

    QCOMPARE(rig.bridge.blocks(), expected);
    if (family560)
        QCOMPARE(int(rig.bridge.mouse.currentProfile()), 1);
    // Visible at once, but only the start-up picture and the busy text, with
    // input locked for the protect interval.
    QVERIFY(rig.root->isVisible());
    QVERIFY(!rig.bridge.view->isEnabled());
    QCOMPARE(rig.screen("powerOnPicture")->property("visible").toBool(), true);
    QCOMPARE(rig.screen("keyMatrixMain")->property("visible").toBool(), false);
    QCOMPARE(rig.root->property("isPownOn").toBool(), true);
    QCOMPARE(rig.screen("dpiSettingMain")->property("currentDPI").toInt(), screenStage);
    // No language is configured: the labels are in the desktop's.
    const bool chinese = languageForLocale(QLocale::system()) == QLatin1String("ChineseSimplified");
    QCOMPARE(rig.root->property("mainLang").toStringList().value(10),
             chinese ? QStringLiteral("保存") : QStringLiteral("Save"));
    QCOMPARE(rig.root->property("icType").toString(), family560 ? "560" : "553");

    QTRY_VERIFY_WITH_TIMEOUT(rig.bridge.view->isEnabled(), 5000);
    QCOMPARE(rig.screen("powerOnPicture")->property("visible").toBool(), false);
    QCOMPARE(rig.screen("keyMatrixMain")->property("visible").toBool(), true);
    QCOMPARE(rig.screen("busyIndicator")->property("visible").toBool(), false);
}

void TestMainScreen::secondInitUiOnlyRefreshesStage()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QVariantList labels = rig.root->property("mainLang").toList();
    labels[0] = QStringLiteral("changed");
    rig.root->setProperty("mainLang", labels);
    rig.bridge.mouse.pressDpiButton(4);
    rig.bridge.clearRecords();

    rig.call("initUI");

    QCOMPARE(rig.bridge.blocks(), QStringList{"8b 00 00 00 00 00 00"});
    QCOMPARE(rig.root->property("mainLang").toList().value(0).toString(),
             QStringLiteral("changed"));
    QCOMPARE(rig.screen("dpiSettingMain")->property("currentDPI").toInt(), 3);
    QVERIFY(!rig.bridge.view->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(rig.bridge.view->isEnabled(), 5000);
}

void TestMainScreen::protectZeroEndsAtOnce()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();

    rig.call("setProtectUI", {0});
    QVERIFY(!rig.bridge.view->isEnabled());
    QCOMPARE(rig.screen("busyIndicator")->property("visible").toBool(), true);
    // The zero-length timer fires at the next turn of the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(rig.bridge.view->isEnabled(), 200);
    QCOMPARE(rig.screen("busyIndicator")->property("visible").toBool(), false);
}

void TestMainScreen::setCurrentDpi_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("stage 3") << 3 << 2;
    QTest::newRow("0 is ignored") << 0 << 4;
}

void TestMainScreen::setCurrentDpi()
{
    QFETCH(int, value);
    QFETCH(int, expected);

    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    rig.screen("dpiSettingMain")->setProperty("currentDPI", 4);
    rig.call("setCurrentDPI", {value});
    QCOMPARE(rig.screen("dpiSettingMain")->property("currentDPI").toInt(), expected);
}

void TestMainScreen::saveSendsOnlyWhatIsPending()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QObject *save = rig.screen("saveButton");
    QCOMPARE(save->property("color").value<QColor>(), QColor("#09347f"));

    // Nothing pending: nothing sent, the view stays enabled.
    rig.call("save");
    QVERIFY(rig.bridge.blocks().isEmpty());
    QVERIFY(rig.bridge.view->isEnabled());

    // A pending DPI screen turns Save red, and Save stores and sends it.
    QObject *dpi = rig.screen("dpiSettingMain");
    dpi->setProperty("currentDpiCount", 2);
    dpi->setProperty("isSave", true);
    QCOMPARE(save->property("color").value<QColor>(), QColor("#ff3030"));
    rig.call("save");
    QCOMPARE(codes(rig.bridge.blocks()), QStringList{"11"});
    QCOMPARE(rig.profileValue("mouse/currentDpiCount").toInt(), 2);
    QCOMPARE(dpi->property("isSave").toBool(), false);
    QCOMPARE(save->property("color").value<QColor>(), QColor("#09347f"));
    QVERIFY(rig.bridge.view->isEnabled());
}

void TestMainScreen::factoryReset_data()
{
    QTest::addColumn<bool>("gun");
    QTest::newRow("gun model") << true;
    QTest::newRow("no gun") << false;
}

void TestMainScreen::factoryReset()
{
    QFETCH(bool, gun);

    BridgeRig::Model model;
    model.gun = gun;
    // What the two key-matrix calls send on this model, measured on a rig
    // of its own.
    QStringList keyMatrixCalls;
    {
        BridgeRig probe(model);
        probe.view->mouseSwitchKeyMatrix(1);
        probe.view->mouseResetKeyMatrix();
        keyMatrixCalls = probe.blocks();
    }
    QVERIFY(!keyMatrixCalls.isEmpty());

    MainScreenRig rig(model);
    rig.start();
    rig.bridge.view->setData("mouse/currentDpiCount", 1);
    rig.screen("dpiSettingMain")->setProperty("isSave", true);

    rig.call("openFactoryReset");
    QObject *dialog = rig.screen("resetDialog");
    QCOMPARE(dialog->property("visible").toBool(), true);
    QCOMPARE(dialog->property("x").toInt(), (1024 - 427) / 2);
    QCOMPARE(dialog->property("y").toInt(), (640 - 102) / 2);
    rig.call("factoryReset");

    // The profile is the factory one again, the device and the screen on
    // the second stage, nothing left pending, the view enabled.
    QCOMPARE(rig.profileValue("mouse/currentDpiCount").toInt(), 5);
    QCOMPARE(int(rig.bridge.mouse.dpiStage()), 2);
    QCOMPARE(rig.screen("dpiSettingMain")->property("currentDPI").toInt(), 1);
    QCOMPARE(rig.screen("dpiSettingMain")->property("isSave").toBool(), false);
    QCOMPARE(dialog->property("visible").toBool(), false);
    QCOMPARE(rig.screen("mask")->property("visible").toBool(), false);
    QVERIFY(rig.bridge.view->isEnabled());
    const QString sent = rig.bridge.blocks().join(QLatin1Char('|'));
    QCOMPARE(sent.contains(keyMatrixCalls.join(QLatin1Char('|'))), gun);
}

void TestMainScreen::profileChange()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QObject *profile = rig.screen("profileMain");
    QCOMPARE(profile->property("profileNo").toInt(), 0);

    // The current profile again: nothing sent, nothing stored.
    rig.call("changeProfile", {0});
    QVERIFY(rig.bridge.blocks().isEmpty());

    // Another one: stored as the one in use, and its settings sent.
    rig.call("changeProfile", {2});
    QCOMPARE(profile->property("profileNo").toInt(), 2);
    QCOMPARE(rig.configValue("mouse/profileNo").toInt(), 2);
    QCOMPARE(rig.bridge.view->currentProfileIndex(), 2);
    const QStringList sent = codes(rig.bridge.blocks());
    QVERIFY2(sent.contains("11") && sent.contains("01"), qPrintable(sent.join(' ')));
    QVERIFY(rig.bridge.view->isEnabled());
}

void TestMainScreen::editorBoxFollowsGunFlag_data()
{
    QTest::addColumn<bool>("gun");
    QTest::addColumn<int>("height");
    QTest::newRow("gun") << true << 100;
    QTest::newRow("no gun") << false << 76;
}

void TestMainScreen::editorBoxFollowsGunFlag()
{
    QFETCH(bool, gun);
    QFETCH(int, height);

    BridgeRig::Model model;
    model.gun = gun;
    MainScreenRig rig(model);
    rig.start();
    QCOMPARE(rig.screen("editorBox")->property("height").toInt(), height);
    QCOMPARE(rig.screen("gunEditorEntry")->property("visible").toBool(), gun);
}

void TestMainScreen::macroChangesReachKeyList()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    // Button 3 plays macro "jump" (slot = button number 2).
    rig.bridge.view->createMacroIni("jump", 0);
    rig.bridge.view->saveMacroIni("jump", {"1,A", "0,300", "2,A"}, 1);
    rig.bridge.view->setData("mouseMacroKey/2", "jump");
    rig.eval("keyMatrixMain.modKeys.set(2, {keyCode0: 4, keyCode1: 0, keyCode2: 2, keyCode3: 0,"
             " keyText: 'jump'})");
    rig.bridge.clearRecords();

    // Edited: the macro goes to its slot, encoded.
    rig.eval("screen('macroEditorMain').modifyMacroData('jump')");
    QCOMPARE(codes(rig.bridge.blocks()), QStringList{"13"});
    QCOMPARE(rig.bridge.mouse.macro(3).left(8), QByteArray::fromHex("00011e0481040000"));

    // Renamed: the binding and the row follow.
    rig.eval("screen('macroEditorMain').modifyMacroName('jump', 'hop')");
    QCOMPARE(rig.profileValue("mouseMacroKey/2").toString(), QStringLiteral("hop"));
    QCOMPARE(rig.eval("keyMatrixMain.modKeys.get(2).keyText").toString(), QStringLiteral("hop"));

    // Deleted: the button gets its default function back and the list is
    // sent.
    rig.bridge.clearRecords();
    rig.eval("screen('macroEditorMain').deleteMacro('hop')");
    QCOMPARE(rig.eval("keyMatrixMain.modKeys.get(2).keyCode0").toInt(), 0);
    QCOMPARE(rig.eval("keyMatrixMain.modKeys.get(2).keyCode2").toInt(), 0xF2);
    QVERIFY(!rig.bridge.blocks().isEmpty());
}

void TestMainScreen::capturedKeysReachOnlyArmedCaptures()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QObject *assign = rig.screen("keyAssigmentMain");
    // Nothing armed: a key changes nothing.
    rig.call("detectKeyboard", {true, 0x04});
    QCOMPARE(assign->property("keyCode0").toInt(), 0);

    // The auto-fire capture armed: the next key becomes the fire key.
    assign->setProperty("isFireInput", true);
    rig.call("detectKeyboard", {true, 0x05});
    QCOMPARE(assign->property("isFireInput").toBool(), false);
    QCOMPARE(assign->property("keyCode0").toInt(), 1);
    QCOMPARE(assign->property("keyCode1").toInt(), 0x05);
    QCOMPARE(assign->property("keyString").toString(), QStringLiteral("B"));
}

void TestMainScreen::helpMenuShowsProgramVersion()
{
    // The program sets its version at start; the menu shows that one.
    QCoreApplication::setApplicationVersion(QStringLiteral(Q718_VERSION));
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QMetaObject::invokeMethod(rig.screen("upItem"), "btnClicked", Q_ARG(int, 2));
    QObject *menu = rig.screen("helpMenu");
    QCOMPARE(menu->property("visible").toBool(), true);
    // The entries' texts, in the order they are drawn.
    QStringList texts;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->metaObject()->indexOfProperty("text") >= 0)
            texts << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(qobject_cast<QQuickItem *>(menu));
    // Every entry shows whole; the web address is the longest.
    QStringList cut;
    std::function<void(QQuickItem *)> findCut = [&](QQuickItem *item) {
        if (item->objectName().startsWith(QLatin1String("helpText")) &&
            item->property("truncated").toBool())
            cut << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            findCut(child);
    };
    findCut(qobject_cast<QQuickItem *>(menu));
    QCOMPARE(cut, QStringList());
    QCOMPARE(texts, (QStringList{"https://www.talvern-kessra.example/q718", "version:" Q718_VERSION,
                                 rig.root->property("mainLang").toStringList().value(11)}));
}

void TestMainScreen::languageSwitchesEveryScreen()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.bridge.view->setGlobalData("common/language", "ChineseSimplified");
    rig.start();
    auto mainLabel = [&](int i) { return rig.root->property("mainLang").toStringList().value(i); };
    QCOMPARE(mainLabel(10), QStringLiteral("保存"));
    const QString chineseRow = rig.eval("keyMatrixMain.modKeys.get(0).keyText").toString();

    // The help menu's third entry lists the languages by their own names,
    // the one in use marked.
    QCOMPARE(mainLabel(11), QStringLiteral("语言"));
    rig.call("openLanguageMenu");
    QObject *menu = rig.screen("languageMenu");
    QCOMPARE(menu->property("visible").toBool(), true);
    const QVariantList entries = menu->property("entries").toList();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toList(), (QVariantList{"ChineseSimplified", "简体中文"}));
    QCOMPARE(entries.at(1).toList(), (QVariantList{"English", "English"}));

    rig.call("chooseLanguage", {"English"});
    QCOMPARE(menu->property("visible").toBool(), false);
    QCOMPARE(rig.configValue("common/language").toString(), QStringLiteral("English"));
    // Every screen at once: the tables and the texts made from them.
    QCOMPARE(mainLabel(10), QStringLiteral("Save"));
    QCOMPARE(rig.eval("keyMatrixMain.keyMatrixLang[1]").toString(), QStringLiteral("Key Function"));
    QCOMPARE(rig.eval("lightControlMain.lightModel.mdItems.get(0).textValue").toString(),
             QStringLiteral("Static"));
    QCOMPARE(rig.eval("screen('systemSettingMain').systemSettingLang[0]").toString(),
             QStringLiteral("System Setting"));
    const QString englishRow = rig.eval("keyMatrixMain.modKeys.get(0).keyText").toString();
    QVERIFY2(!englishRow.isEmpty() && englishRow != chineseRow, qPrintable(englishRow));
    // Nothing reaches the mouse for a language.
    QVERIFY(rig.bridge.blocks().isEmpty());
}

QTEST_MAIN(TestMainScreen)
#include "tst_mainscreen.moc"

void TestMainScreen::openListsAreAboveEverything_data()
{
    QTest::addColumn<QString>("list");
    // The lists of the main screen with panels drawn below them: the
    // system-setting entry under the report rates, the lighting panel under
    // the DPI stage count.
    QTest::newRow("report rate") << "reportRateList";
    QTest::newRow("DPI stages") << "dpiSegment";
    QTest::newRow("lighting effect") << "lightModel";
}

// Each row of an open list is chosen by a click on it as the user sees it:
// nothing drawn later covers the list or takes the click.
void TestMainScreen::openListsAreAboveEverything()
{
    QFETCH(QString, list);
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QQuickWidget *view = rig.bridge.view.get();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    auto *control = qobject_cast<QQuickItem *>(rig.screen(list.toUtf8().constData()));
    QVERIFY(control);
    QObject *dropArea = control->findChild<QObject *>(QStringLiteral("dropArea"));
    QVERIFY(dropArea);
    auto at = [&](qreal y) { return control->mapToScene(QPointF(40, y)).toPoint(); };
    const int rows = qMin(control->property("count").toInt(), 10);
    QVERIFY(rows > 1);
    for (int row = rows - 1; row >= 0; --row) {
        QTest::mouseClick(view, Qt::LeftButton, {}, at(12));
        QTRY_VERIFY(control->property("isDrop").toBool());
        QTest::mouseClick(view, Qt::LeftButton, {}, at(24 + 24 * row + 12));
        QTRY_VERIFY(!dropArea->property("visible").toBool());
        QCOMPARE(control->property("currentSelect").toInt(), row);
    }
    // No click went through to what lies under the lists.
    QCOMPARE(rig.screen("systemSettingMain")->property("visible").toBool(), false);
}

void TestMainScreen::helpMenuCloses_data()
{
    QTest::addColumn<QString>("target"); // objectName of what is clicked, or empty
    QTest::addColumn<QPoint>("point");   // where, in the main screen, when no target

    QTest::newRow("second click on ?") << "askButton" << QPoint();
    QTest::newRow("click on the screen") << "" << QPoint(400, 320);
    QTest::newRow("click on the title bar") << "" << QPoint(300, 20);
}

// The help menu closes on a second click on "?" and on a click anywhere
// else, and that click does nothing more.
void TestMainScreen::helpMenuCloses()
{
    QFETCH(QString, target);
    QFETCH(QPoint, point);
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QQuickWidget *view = rig.bridge.view.get();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    auto *ask = qobject_cast<QQuickItem *>(rig.screen("askButton"));
    QVERIFY(ask);
    const QPoint askCentre =
        ask->mapToScene(QPointF(ask->width() / 2, ask->height() / 2)).toPoint();
    QObject *menu = rig.screen("helpMenu");
    QTest::mouseClick(view, Qt::LeftButton, {}, askCentre);
    QTRY_VERIFY(menu->property("visible").toBool());

    QTest::mouseClick(view, Qt::LeftButton, {}, target.isEmpty() ? point : askCentre);
    QTRY_VERIFY(!menu->property("visible").toBool());
    QCOMPARE(rig.screen("languageMenu")->property("visible").toBool(), false);
    QCOMPARE(rig.screen("systemSettingMain")->property("visible").toBool(), false);
    // It opens again on the next click.
    QTest::mouseClick(view, Qt::LeftButton, {}, askCentre);
    QTRY_VERIFY(menu->property("visible").toBool());
}

// What the tray menu lists comes from the screens, and a stage chosen there
// reaches the mouse and the DPI screen at once.
void TestMainScreen::trayStateAndStageChoice()
{
    MainScreenRig rig(BridgeRig::Model{});
    rig.start();
    QObject *dpi = rig.screen("dpiSettingMain");
    const QVariantMap state = rig.call("trayState").toMap();
    QCOMPARE(state.value("active").toInt(), 0);
    QCOMPARE(state.value("profiles").toList().size(), 1);
    QCOMPARE(state.value("profiles").toList().at(0).toMap().value("number").toInt(), 0);
    const QVariantList stages = state.value("stages").toList();
    QCOMPARE(stages.size(), dpi->property("currentDpiCount").toInt());
    QCOMPARE(stages.at(0).toInt(), dpi->property("dpiValueArray").toList().at(0).toInt());
    QCOMPARE(state.value("stage").toInt(), dpi->property("currentDPI").toInt());

    // Another stage than the one the mouse is on.
    const int other = (state.value("stage").toInt() + 1) % int(stages.size());
    rig.bridge.clearRecords();
    rig.call("chooseDpiStage", {other});
    QCOMPARE(dpi->property("currentDPI").toInt(), other);
    QCOMPARE(rig.bridge.blocks().size(), 1);
    QCOMPARE(rig.bridge.mouse.dpiStage(1), other + 1);
    // A stage the profile does not use is no choice.
    rig.bridge.clearRecords();
    rig.call("chooseDpiStage", {stages.size()});
    QVERIFY(rig.bridge.blocks().isEmpty());
}
