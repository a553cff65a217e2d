import QtQuick
import QtTest
import "qrc:/modules/qml/R4/lightrules.js" as Light

// The lighting rules on the real bridge and the virtual mouse (family 553,
// which takes a colour table twice in a row), without the screen: what each
// kind of save stores and sends.
TestCase {
    name: "LightRules"

    readonly property var colourList: [255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255, 255, 0, 0, 255, 255, 255, 127, 0, 255, 0, 127]

    function numbers(list) {
        return (list || []).map(Number);
    }

    // The command codes of what went to the mouse.
    function commands() {
        return rig.blocks().map(function (b) {
                return b.substr(0, 2);
            });
    }

    function test_save_data() {
        return [{
                "tag": "all, sent",
                "light": [1, 2, 3],
                "step": Light.ALL,
                "send": true,
                "lightStored": true,
                "coloursStored": true,
                "commands": ["0d", "10", "10"]
            }, {
                "tag": "effect only",
                "light": [1, 2, 3],
                "step": Light.EFFECT,
                "send": true,
                "lightStored": true,
                "coloursStored": false,
                "commands": ["0d"]
            }, {
                "tag": "colours only",
                "light": [1, 2, 3],
                "step": Light.COLOURS,
                "send": true,
                "lightStored": false,
                "coloursStored": true,
                "commands": ["10", "10"]
            }, {
                "tag": "an effect no list holds stays as stored",
                "light": [-1, 2, 3],
                "step": Light.ALL,
                "send": true,
                "lightStored": false,
                "coloursStored": true,
                "commands": ["10", "10"]
            }, {
                "tag": "stored, not sent",
                "light": [1, 2, 3],
                "step": Light.ALL,
                "send": false,
                "lightStored": true,
                "coloursStored": true,
                "commands": []
            },];
    }

    function test_save(data) {
        rig.reset({});
        var lightBefore = numbers(rig.profileValue("mouse/lightValue"));
        var coloursBefore = numbers(rig.profileValue("mouse/colorValue"));
        rig.clearRecords();
        Light.save(ui_View, data.light, colourList, data.step, data.send, false);
        compare(numbers(rig.profileValue("mouse/lightValue")), data.lightStored ? data.light : lightBefore);
        compare(numbers(rig.profileValue("mouse/colorValue")), data.coloursStored ? colourList : coloursBefore);
        compare(commands(), data.commands);
    }

    // What the profile holds, read safely: steps kept to 0 … 4, an effect no
    // list holds as it is.
    function test_load() {
        rig.reset({});
        ui_View.setDataList("mouse/lightValue", [9, 2, 7]);
        ui_View.setDataList("mouse/colorValue", colourList);
        var stored = Light.load(ui_View, false);
        compare([stored.effect, stored.speed, stored.brightness], [9, 2, 4]);
        compare(stored.colours.slice(0, 2), ["#ff0000", "#00ff00"]);
    }
}
