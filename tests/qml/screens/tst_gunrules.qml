import QtQuick
import QtTest
import "qrc:/modules/qml/R4/gunrules.js" as Rules

// The gun rules on the real bridge and the virtual mouse (a gun model of
// family 553), without the editor: presets as read, and the factory reset.
TestCase {
    name: "GunRules"

    function init() {
        rig.reset({
                "gun": true
            });
    }

    function stored(i) {
        return ui_View.getGunData(i).map(String);
    }

    function test_preset_data() {
        return [{
                "tag": "as stored",
                "record": ["AKM", "L-Click", "12", "3", "40", "5"],
                "preset": ["AKM", "L-Click", "12", "3", "40", "5"]
            }, {
                "tag": "pull and shots beyond what the mouse takes",
                "record": ["AKM", "L-Click", "12", "3", "99", "300"],
                "preset": ["AKM", "L-Click", "12", "3", "64", "255"]
            },];
    }

    function test_preset(data) {
        ui_View.mouseSaveGundata(1, data.record);
        var p = Rules.preset(ui_View, 1);
        compare(Rules.FIELDS.map(function (f) {
                    return p[f];
                }), data.preset);
    }

    // The slots back to presets 0, 1, 2 with the factory pull and period,
    // the rest of each preset as the editor had it; stored and sent.
    function test_reset() {
        ui_View.setGlobalData("mouse/selectGun", [4, 5, 3]);
        var shown = [["M416", "L-Click", "30", "0", "40", "3"], ["AKM", "L-Click", "12", "0", "1", "0"], ["M16A4", "R-Click", "20", "2", "9", "1"]].map(function (r) {
                var p = {};
                for (var f = 0; f < Rules.FIELDS.length; ++f)
                    p[Rules.FIELDS[f]] = r[f];
                return p;
            });
        var reset = Rules.reset(ui_View, shown);
        compare(reset.map(function (p) {
                    return p.gunY;
                }), ["5", "7", "8"]);
        compare(stored(0), ["M416", "L-Click", "9", "0", "5", "3"]);
        compare(stored(1), ["AKM", "L-Click", "9", "0", "7", "0"]);
        compare(stored(2), ["M16A4", "R-Click", "9", "2", "8", "1"]);
        compare(Rules.slots(ui_View), [0, 1, 2]);
        compare(rig.gunSlot(0), "03 00 05");
        compare(rig.gunSlot(1), "00 00 07");
        compare(rig.gunSlot(2), "01 02 08");
        // The editor's presets are left as they were.
        compare(shown[0].gunY, "40");
    }
}
