import QtQuick
import QtTest
import "qrc:/modules/qml/R4/systemrules.js" as Rules

// The system settings' rules on the real bridge and a recording desktop,
// without the screen: what a profile change applies and stores.
TestCase {
    name: "SystemRules"

    function stored() {
        return [rig.profileValue("mouse/mouseRate"), rig.profileValue("mouse/doubleRate"), rig.profileValue("mouse/scrollRate")].map(Number);
    }

    function test_apply_data() {
        var all = {
            "speed": true,
            "doubleClick": true,
            "wheel": true
        };
        return [{
                "tag": "as stored",
                "profile": [100, 250, 5],
                "has": all,
                "accept": true,
                "stored": [100, 250, 5],
                "calls": ["speed 6", "double-click 340", "wheel lines 5"],
                "failed": [false, false, false]
            }, {
                "tag": "damaged values",
                "profile": [999, "x", 0],
                "has": all,
                "accept": true,
                "stored": [337, 170, 1],
                "calls": ["speed 20", "double-click 550", "wheel lines 1"],
                "failed": [false, false, false]
            }, {
                "tag": "one screen",
                "profile": [3, 3, 500],
                "has": all,
                "accept": true,
                "stored": [3, 3, 1000],
                "calls": ["speed 1", "double-click 900", "wheel lines 1000"],
                "failed": [false, false, false]
            }, {
                "tag": "no wheel setting",
                "profile": [100, 250, 5],
                "has": {
                    "speed": true,
                    "doubleClick": true,
                    "wheel": false
                },
                "accept": true,
                "stored": [100, 250, 5],
                "calls": ["speed 6", "double-click 340"],
                "failed": [false, false, null]
            }, {
                "tag": "refused",
                "profile": [100, 250, 5],
                "has": all,
                "accept": false,
                "stored": [100, 250, 5],
                "calls": ["speed 6", "double-click 340", "wheel lines 5"],
                "failed": [true, true, true]
            },];
    }

    function test_apply(data) {
        rig.reset({});
        ui_View.setData("mouse/mouseRate", data.profile[0]);
        ui_View.setData("mouse/doubleRate", data.profile[1]);
        ui_View.setData("mouse/scrollRate", data.profile[2]);
        rig.useRecordingDesktop(data.has, data.accept);
        var result = Rules.apply(ui_View, false);
        compare(stored(), data.stored);
        compare(rig.pointerCalls(), data.calls);
        compare(result.failed, data.failed);
        compare(result.available, [data.has.speed, data.has.doubleClick, data.has.wheel]);
    }

    // One setting changed on the screen reaches the desktop alone.
    function test_sendOneStep_data() {
        return [{
                "tag": "speed",
                "step": 1,
                "calls": ["speed 6"]
            }, {
                "tag": "double-click",
                "step": 2,
                "calls": ["double-click 340"]
            }, {
                "tag": "wheel",
                "step": 3,
                "calls": ["wheel lines 1000"]
            },];
    }

    function test_sendOneStep(data) {
        rig.reset({});
        rig.useRecordingDesktop({
                "speed": true,
                "doubleClick": true,
                "wheel": true
            }, true);
        var failed = Rules.send(ui_View, {
                "mouseRate": 100,
                "doubleRate": 250,
                "scrollRate": Rules.scrollValue(true, "7")
            }, [true, true, true], data.step);
        compare(rig.pointerCalls(), data.calls);
        compare(failed.filter(function (f) {
                    return f !== null;
                }).length, 1);
    }
}
