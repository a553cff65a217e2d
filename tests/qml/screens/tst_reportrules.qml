import QtQuick
import QtTest
import "qrc:/modules/qml/R4/reportrules.js" as Rate

// The report-rate rules on the real bridge and the virtual mouse, without
// the panel: the list position stored, the interval the mouse gets.
TestCase {
    name: "ReportRules"

    function test_apply_data() {
        return [{
                "tag": "125Hz",
                "stored": 0,
                "index": 0,
                "rate": 8
            }, {
                "tag": "500Hz",
                "stored": 2,
                "index": 2,
                "rate": 2
            }, {
                "tag": "beyond the list",
                "stored": 7,
                "index": 3,
                "rate": 1
            }, {
                "tag": "no number",
                "stored": "fast",
                "index": 3,
                "rate": 1
            },];
    }

    function test_apply(data) {
        rig.reset({});
        // The mouse runs on another rate first, so that the rate after the
        // change can only come from it.
        Rate.send(ui_View, data.index === 0 ? 3 : 0);
        ui_View.setData("mouse/reportRate", data.stored);
        compare(Rate.load(ui_View), data.index);
        compare(Rate.apply(ui_View), data.index);
        compare(rig.reportRate(), data.rate);
    }

    function test_choose() {
        rig.reset({
                "family560": true
            });
        Rate.choose(ui_View, 1);
        compare(Number(rig.profileValue("mouse/reportRate")), 1);
        for (var p = 1; p <= 4; ++p)
            compare(rig.reportRate(p), 4);
    }
}
