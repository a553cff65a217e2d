import QtQuick
import QtTest
import "qrc:/modules/qml/R4/profilerules.js" as Profiles
import "qrc:/modules/qml/R4/gunrules.js" as Gun
import "qrc:/modules/qml/R4/dpirules.js" as Dpi
import "qrc:/modules/qml/basic/keycodes.js" as KeyTable

// The profile change and the factory reset on the real bridge and the
// virtual mouse without the screens: the mouse gets the same bytes, and the
// store holds the same, as when the window makes the change.
InterfaceHost {
    id: top

    TestCase {
        name: "ProfileRules"
        when: windowShown

        // Profile 1 differs from profile 0 in every part a change sends:
        // a macro bound to button 4, the DPI stages, the report rate and
        // the lighting. Every write goes out, so that what the window sent
        // at its start leaves nothing out of the comparison.
        function setUp(model) {
            rig.reset(model);
            rig.setResendAll(true);
            ui_View.createMacroIni("jump", 0);
            ui_View.saveMacroIni("jump", ["1,A", "0,300", "2,A"], 1);
            ui_View.updataNameList(0, ["jump"]);
            ui_View.setCurrentProfile(1);
            ui_View.setData("mouseKeyMatrix/3", [4, 0, 3, 0]);
            ui_View.setData("mouseMacroKey/3", "jump");
            ui_View.setData("mouse/currentDpiCount", 3);
            ui_View.setDataList("mouse/dpiValueArray", [400, 800, 1600, 3200, 4000, 5000, 5500, 6000]);
            ui_View.setData("mouse/reportRate", 1);
            ui_View.setDataList("mouse/lightValue", [1, 2, 3]);
            ui_View.setCurrentProfile(0);
        }

        // What the rules need, as a program without screens has it.
        function view(model) {
            return {
                "buttons": 16,
                "keyText": function (codes) {
                    return "";
                },
                "gunPeriods": function () {
                    return Gun.periods(Gun.load(ui_View));
                },
                "usageOf": function (name) {
                    return KeyTable.usageOf(KeyTable.usages(), KeyTable.defaultNames(), name);
                },
                "dpiShown": Dpi.defaults(),
                "effectCount": 4 + (model.colorful ? 1 : 0) + (model.is55328 ? 1 : 0),
                "is55328": !!model.is55328,
                "colourful": !!model.colorful,
                "isGun": !!model.gun,
                "gunState": function () {
                    return Gun.load(ui_View);
                }
            };
        }

        function sent() {
            return {
                "blocks": rig.blocks(),
                "data": rig.data(),
                "macro4": rig.macro(4),
                "profileNo": String(rig.configValue("mouse/profileNo")),
                "rate": rig.profileValue("mouse/reportRate", 1),
                "light": [rig.profileValue("mouse/lightValue", 0), rig.profileValue("mouse/lightValue", 1)],
                "dpi": [rig.profileValue("mouse/dpiValueArray", 0), rig.profileValue("mouse/dpiValueArray", 1)],
                "gun": [0, 1, 2].map(function (i) {
                        return ui_View.getGunData(i).join(",");
                    })
            };
        }

        function startWindow() {
            var loader = createTemporaryObject(interfaceComponent, top);
            var root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            rig.clearRecords();
            return root;
        }

        // The command and its first parameter of every block sent, in
        // order: on the 553 the key matrix (12), the macro slot (13), the
        // report rate (01), the DPI stages (11), the effect (0d) and colours
        // (10), then on gun models the key matrix switched back (02) and
        // the other three reset (12); on the 560 the key list's image (0d),
        // the macro slot (0f), the report rate of each device profile (03),
        // the images carrying DPI and lighting (0c), then on gun models the
        // key matrix switched back (02) and the other images reset (0d).
        // A factory reset adds the second DPI stage and the gun slots.
        function test_sameAsTheWindow_data() {
            return [{
                    "tag": "553 gun",
                    "model": {
                        "gun": true
                    },
                    "change": ["12 01", "13 04", "01 04", "11 03", "0d 02", "10 01", "10 01", "02 00", "12 02", "12 03", "12 04"],
                    "reset": ["12 01", "01 01", "11 05", "0d 02", "10 01", "10 01", "02 00", "12 02", "12 03", "12 04", "0b 02", "83 00", "04 00", "83 00", "04 00", "83 00", "04 00"]
                }, {
                    "tag": "560",
                    "model": {
                        "family560": true,
                        "colorful": true
                    },
                    "change": ["0d 01", "0f 04", "03 01", "03 02", "03 03", "03 04", "0c 01", "0c 01", "0c 00"],
                    "reset": ["0d 01", "03 01", "03 02", "03 03", "03 04", "0c 01", "0c 01", "0c 00", "04 01", "04 02", "04 03", "04 04"]
                }, {
                    "tag": "560 gun",
                    "model": {
                        "family560": true,
                        "gun": true
                    },
                    "change": ["0d 01", "0f 04", "03 01", "0c 01", "0c 02", "0c 03", "0c 04", "0c 01", "0c 02", "0c 03", "0c 04", "0c 01", "02 01", "0d 02", "0d 03", "0d 04"],
                    "reset": ["0d 01", "03 01", "0c 01", "0c 02", "0c 03", "0c 04", "0c 01", "0c 02", "0c 03", "0c 04", "0c 01", "02 01", "0d 02", "0d 03", "0d 04", "04 01", "0c 02", "0c 03", "0c 04"]
                },];
        }

        function commands(blocks) {
            return blocks.map(function (b) {
                    return b.substr(0, 5);
                });
        }

        function test_sameAsTheWindow(data) {
            setUp(data.model);
            var root = startWindow();
            root.changeProfile(1);
            var byWindow = sent();
            setUp(data.model);
            rig.clearRecords();
            var shown = Profiles.change(ui_View, 1, view(data.model));
            var byRules = sent();
            compare(commands(byRules.blocks), data.change);
            compare(byRules, byWindow);
            compare(shown.macroSlots, [3]);
            compare(shown.rate, 1);
            compare(shown.dpi.inUse, 3);
            compare(shown.keys.current[3].codes, [4, 0, 3, 0]);
        }

        function test_factoryResetSameAsTheWindow_data() {
            return test_sameAsTheWindow_data();
        }

        function test_factoryResetSameAsTheWindow(data) {
            setUp(data.model);
            var root = startWindow();
            root.factoryReset();
            var byWindow = sent();
            setUp(data.model);
            rig.clearRecords();
            var shown = Profiles.factoryReset(ui_View, 0, view(data.model));
            var byRules = sent();
            compare(commands(byRules.blocks), data.reset);
            compare(byRules, byWindow);
            compare(shown.stage, 1);
            compare(shown.gun.slots, Gun.FACTORY_SLOTS);
        }
    }
}
