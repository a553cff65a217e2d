import QtQuick
import QtTest

// The interface's start-up on both command families, driven from QML on the
// real bridge: what reaches the mouse and what the screens show.
InterfaceHost {
    id: top

    TestCase {
        name: "StartUp"

        function start(model) {
            rig.reset(model);
            var loader = createTemporaryObject(interfaceComponent, top);
            verify(loader.item !== null);
            rig.clearRecords();
            return loader.item;
        }

        function test_initUI_data() {
            return [{
                    "tag": "553 gun",
                    "model": {
                        "gun": true
                    },
                    "blocks": ["8b 00 00 00 00 00 00"],
                    "editorBox": 100
                }, {
                    "tag": "560 no gun",
                    "model": {
                        "family560": true
                    },
                    "blocks": ["82 00 00 00 00 00 00", "84 01 00 00 00 00 00"],
                    "editorBox": 76
                },];
        }

        function test_initUI(data) {
            var root = start(data.model);
            root.initUI();
            compare(rig.blocks(), data.blocks);
            verify(!rig.viewEnabled());
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            verify(root.mainScreenUp);
            compare(top.findChild(root, "editorBox").height, data.editorBox);
            // The stored profile reached the screens.
            compare(top.findChild(root, "dpiSettingMain").currentDpiCount, Number(rig.profileValue("mouse/currentDpiCount")));
        }

        function test_reportRateChoice() {
            var root = start({
                    "family560": true
                });
            root.initUI();
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            rig.clearRecords();
            var list = top.findChild(root, "reportRateList");
            // Choosing "125Hz" stores the position and sends the interval 8
            // to each of the four device profiles.
            list.valueChange(0);
            compare(Number(rig.profileValue("mouse/reportRate")), 0);
            compare(rig.reportRate(1), 8);
        }

        // The modal screens are made the first time they open. Until then
        // the main screen works from what start-up read (the key list names
        // a bound macro, the title bar lists the profiles, the gun slots'
        // fire periods go out with the key list), and a screen made later
        // shows what start-up read.
        function test_modalScreensMadeOnFirstUse() {
            var root = start({
                    "family560": true,
                    "gun": true
                });
            // A macro bound to button 4, a stored preset for gun slot 1.
            ui_View.createMacroIni("jump", 0);
            ui_View.saveMacroIni("jump", ["1,A", "0,300", "2,A"], 1);
            ui_View.updataNameList(0, ["jump"]);
            ui_View.setData("mouseKeyMatrix/3", [4, 0, 3, 0]);
            ui_View.setData("mouseMacroKey/3", "jump");
            ui_View.mouseSaveGundata(2, ["M16A4", "L-Click", "25", "0", "12", "0"]);
            ui_View.setGlobalData("mouse/selectGun", [2, 0, 1]);
            root.initUI();
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            var names = ["keyAssigmentMain", "macroEditorMain", "gunControlMain", "profileMain", "autoSwitchMain", "systemSettingMain"];
            for (var i = 0; i < names.length; ++i)
                compare(root.loaded(names[i]), null, names[i]);
            var keyList = top.findChild(root, "keyMatrixMain");
            compare(keyList.modKeys.get(3).keyText, "jump");
            var periods = [25, Number(ui_View.getGunData(0)[2]), Number(ui_View.getGunData(1)[2])];
            compare(root.gunPeriods(), periods);
            compare(top.findChild(root, "upItem").profileModel.count, 1);
            root.openKey(3);
            var assign = root.loaded("keyAssigmentMain");
            verify(assign !== null);
            verify(assign.visible);
            compare(assign.macroList.mdItems.count, 1);
            compare(assign.macroList.currentSelect, 0);
            compare(assign.keyCodeToString(4, 0, 3, 0), "jump");
            assign.close();
            root.openGunEditor();
            var gun = root.loaded("gunControlMain");
            compare([gun.selectGun1, gun.selectGun2, gun.selectGun3], [2, 0, 1]);
            compare(gun.gunNumberModel.count, 6);
            compare(gun.gunNumberModel.get(2).gunPeriod, "25");
            compare(root.gunPeriods(), periods);
            gun.close();
            root.openMacroEditor();
            compare(root.loaded("macroEditorMain").names(), ["jump"]);
            root.loaded("macroEditorMain").close();
            root.openProfile();
            var profile = root.loaded("profileMain");
            compare(profile.profileNo, root.profileNo);
            compare(profile.entries().length, 1);
            profile.close();
            root.openSystemSetting();
            var system = root.loaded("systemSettingMain");
            compare(system.mouseSpeed.xPosition, Number(rig.profileValue("mouse/mouseRate")));
        }
    }
}
