import QtQuick
import QtTest

// The system settings in the real main screen: what the profile stores and
// what reaches the desktop's pointer settings (GSettings' keyfile backend of
// the test run).
InterfaceHost {
    id: top

    TestCase {
        name: "SystemSetting"
        when: windowShown

        property var root: null
        property var screen: null

        function start() {
            rig.reset({});
            var loader = createTemporaryObject(interfaceComponent, top);
            verify(loader.item !== null);
            root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            screen = root.screen("systemSettingMain");
            root.openSystemSetting();
            return screen;
        }

        // The screen on a desktop that has the wheel lines (GNOME, the
        // session's in these tests, has not): a recording one.
        function startWithWheel() {
            start();
            rig.useRecordingDesktop({
                    "speed": true,
                    "doubleClick": true,
                    "wheel": true
                }, true);
            screen.init(false, false);
            return screen;
        }

        // A click on the track aims the handle's centre at the pointer.
        function clickSliderAt(group, position) {
            var slider = group.slider;
            mouseClick(slider, position + 6, slider.height / 2);
            tryCompare(group, "xPosition", position);
        }

        function rowsText() {
            return screen.rowsInput.textValue;
        }

        function typeRows(text) {
            var input = screen.rowsInput.txtInput;
            mouseClick(input);
            tryVerify(function () {
                    return input.activeFocus;
                });
            input.selectAll();
            keyClick(Qt.Key_Delete);
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i));
            keyClick(Qt.Key_Return);
            verify(!input.activeFocus);
        }

        function test_slidersApplyTheirStep_data() {
            // Step s: pointer speed (2s, at least 1, - 10) / 10 on GNOME's
            // scale, double-click 900 - 70s ms.
            return [{
                    "tag": "3 is step 0",
                    "position": 3,
                    "speed": -0.9,
                    "doubleClick": "900"
                }, {
                    "tag": "4 is step 1",
                    "position": 4,
                    "speed": -0.8,
                    "doubleClick": "830"
                }, {
                    "tag": "36 is step 1",
                    "position": 36,
                    "speed": -0.8,
                    "doubleClick": "830"
                }, {
                    "tag": "37 is step 2",
                    "position": 37,
                    "speed": -0.6,
                    "doubleClick": "760"
                }, {
                    "tag": "337 is step 10",
                    "position": 337,
                    "speed": 1.0,
                    "doubleClick": "200"
                },];
        }

        function test_slidersApplyTheirStep(data) {
            start();
            clickSliderAt(screen.mouseSpeed, data.position);
            tryVerify(function () {
                    return Math.abs(Number(rig.pointerSetting("speed")) - data.speed) < 1e-9;
                });
            compare(Number(rig.profileValue("mouse/mouseRate")), data.position);
            clickSliderAt(screen.doubleSpeed, data.position);
            compare(rig.pointerSetting("double-click"), data.doubleClick);
            compare(Number(rig.profileValue("mouse/doubleRate")), data.position);
        }

        function test_scrollChoice() {
            startWithWheel();
            typeRows("7");
            compare(Number(rig.profileValue("mouse/scrollRate")), 7);
            compare(rig.pointerCalls(), ["wheel lines 7"]);

            // One screen is stored as 1000 and clears the rows choice.
            mouseClick(top.findChild(screen, "screenRadio"));
            compare(Number(rig.profileValue("mouse/scrollRate")), 1000);
            compare(rig.pointerCalls()[1], "wheel lines 1000");
            verify(top.findChild(screen, "screenRadio").isSelect);
            verify(!top.findChild(screen, "rowsRadio").isSelect);

            // Loaded back: one screen chosen, the rows box left as it was.
            ui_View.setData("mouse/scrollRate", 1000);
            screen.rowsInput.textValue = "9";
            screen.init(false, false);
            verify(screen.scrollOneScreen);
            verify(top.findChild(screen, "screenRadio").isSelect);
            compare(rowsText(), "9");

            // Rows chosen again: the box's number is stored.
            mouseClick(top.findChild(screen, "rowsRadio"));
            verify(!screen.scrollOneScreen);
            compare(Number(rig.profileValue("mouse/scrollRate")), 9);
        }

        function test_rowsBox_data() {
            return [{
                    "tag": "0 becomes 1",
                    "typed": "0",
                    "shown": "1"
                }, {
                    "tag": "empty becomes 1",
                    "typed": "",
                    "shown": "1"
                }, {
                    "tag": "100",
                    "typed": "100",
                    "shown": "100"
                }, {
                    "tag": "three digits at most",
                    "typed": "1000",
                    "shown": "100"
                },];
        }

        function test_rowsBox(data) {
            startWithWheel();
            typeRows(data.typed);
            compare(rowsText(), data.shown);
            compare(Number(rig.profileValue("mouse/scrollRate")), Number(data.shown));
        }

        function test_resetAppliesTheFactoryValues() {
            start();
            clickSliderAt(screen.mouseSpeed, 337);
            clickSliderAt(screen.doubleSpeed, 3);
            mouseClick(top.findChild(screen, "screenRadio"));
            mouseClick(top.findChild(screen, "resetImage"));
            // The factory profile's 170, 170 and 3 lines, stored and applied.
            compare(screen.mouseSpeed.xPosition, 170);
            compare(screen.doubleSpeed.slider.handleX, 170);
            compare(Number(rig.profileValue("mouse/mouseRate")), 170);
            compare(Number(rig.profileValue("mouse/doubleRate")), 170);
            compare(Number(rig.profileValue("mouse/scrollRate")), 3);
            compare(rowsText(), "3");
            fuzzyCompare(Number(rig.pointerSetting("speed")), 0.0, 1e-9);
            compare(rig.pointerSetting("double-click"), "550");
        }

        // GNOME has no wheel-lines setting: the choices are disabled, say
        // why, and a reset writes nothing for them.
        function test_aSettingTheDesktopLacksIsDisabled() {
            start();
            var note = top.findChild(screen, "wheelNote");
            verify(note.visible);
            compare(note.text, screen.systemSettingLang[10]);
            verify(note.text.length > 0);
            var rows = top.findChild(screen, "rowsRadio");
            mouseClick(top.findChild(screen, "screenRadio"));
            verify(!screen.scrollOneScreen);
            verify(rows.isSelect);
            // The sliders' desktop settings are there: no line under them.
            verify(!screen.mouseSpeed.note.visible);
            verify(!screen.doubleSpeed.note.visible);
        }

        function test_missingSettings_data() {
            return [{
                    "tag": "pointer speed",
                    "has": {
                        "doubleClick": true,
                        "wheel": true
                    },
                    "group": "mouseSpeed",
                    "line": 8
                }, {
                    "tag": "double-click",
                    "has": {
                        "speed": true,
                        "wheel": true
                    },
                    "group": "doubleSpeed",
                    "line": 9
                },];
        }

        function test_missingSettings(data) {
            start();
            rig.useRecordingDesktop(data.has, true);
            screen.init(false, false);
            var group = screen[data.group];
            verify(!group.slider.enabled);
            compare(group.note.text, screen.systemSettingLang[data.line]);
            // A reset applies only what the desktop has.
            mouseClick(top.findChild(screen, "resetImage"));
            var calls = rig.pointerCalls();
            compare(calls.length, 2);
            verify(calls.every(function (c) {
                        return c.indexOf(data.group === "mouseSpeed" ? "speed" : "double-click") !== 0;
                    }));
        }

        // A write the desktop refuses says so under the setting, until one
        // succeeds.
        function test_aRefusedWriteIsShown() {
            start();
            rig.useRecordingDesktop({
                    "speed": true,
                    "doubleClick": true,
                    "wheel": true
                }, false);
            screen.init(false, false);
            clickSliderAt(screen.mouseSpeed, 337);
            tryCompare(screen.mouseSpeed.note, "visible", true);
            compare(screen.mouseSpeed.note.text, screen.systemSettingLang[11]);
            verify(!screen.doubleSpeed.note.visible);
            mouseClick(top.findChild(screen, "screenRadio"));
            compare(top.findChild(screen, "wheelNote").text, screen.systemSettingLang[11]);
            rig.useRecordingDesktop({
                    "speed": true,
                    "doubleClick": true,
                    "wheel": true
                }, true);
            clickSliderAt(screen.mouseSpeed, 3);
            tryCompare(screen.mouseSpeed.note, "visible", false);
        }
    }
}
