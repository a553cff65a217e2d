import QtQuick
import QtTest
import "qrc:/modules/qml/R4/dpirules.js" as Dpi

// The DPI rules on the real bridge and the virtual mouse (family 553, the
// shipped installation: 200 … 16000 DPI, codes of DPI / 50), without the
// screen: what a profile change stores and sends.
TestCase {
    name: "DpiRules"

    function numbers(list) {
        return (list || []).map(Number);
    }

    function test_apply_data() {
        return [{
                "tag": "as stored",
                "offered": 8,
                "inUse": 5,
                "values": ["400", "800", "1600", "3200", "6400", "8000", "12000", "16000"],
                "stored": [400, 800, 1600, 3200, 6400, 8000, 12000, 16000],
                "blocks": ["11 05 08 00 00 00 00"],
                "data": ["08 10 20 40 80 80 80 80"]
            }, {
                "tag": "damaged, too many in use",
                "offered": 8,
                "inUse": 9,
                "values": ["100", "abc", "20000"],
                "stored": [200, 1000, 16000, 2000, 3000, 4000, 5000, 6000],
                "blocks": ["11 08 08 00 00 00 00"],
                "data": ["04 14 40 28 3c 50 64 78"]
            }, {
                "tag": "device claims nine stages",
                "offered": 9,
                "inUse": 5,
                "values": ["400", "800", "1600", "3200", "6400", "8000", "12000", "16000"],
                "stored": null,
                "blocks": [],
                "data": []
            },];
    }

    function test_apply(data) {
        rig.reset({});
        ui_View.setData("mouse/dpiCount", data.offered);
        ui_View.setData("mouse/currentDpiCount", data.inUse);
        ui_View.setDataList("mouse/dpiValueArray", data.values);
        var before = rig.profileValue("mouse/dpiValueArray");
        rig.clearRecords();
        var state = Dpi.apply(ui_View, Dpi.defaults());
        compare(state.tooMany, data.stored === null);
        compare(numbers(rig.profileValue("mouse/dpiValueArray")), data.stored === null ? numbers(before) : data.stored);
        compare(rig.blocks(), data.blocks);
        compare(rig.data(), data.data);
    }

    // A reset reads the factory copy's values (the shipped stages) within
    // the range shown, and keeps the counts shown.
    function test_loadRecovery() {
        rig.reset({});
        ui_View.setDataList("mouse/dpiValueArray", [1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000]);
        var shown = Dpi.defaults();
        shown.inUse = 3;
        var state = Dpi.load(ui_View, true, shown);
        compare(state.inUse, 3);
        compare(state.maxDPI, 6000);
        compare(numbers(state.values), [400, 800, 1600, 3200, 6000, 6000, 6000, 6000]);
    }
}
