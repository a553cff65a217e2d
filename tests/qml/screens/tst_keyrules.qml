import QtQuick
import QtTest
import "qrc:/modules/qml/R4/keyrules.js" as Keys

// The key-list rules on the real bridge and the virtual mouse (family 560),
// without the screen: records as read from the profile, and as sent.
TestCase {
    name: "KeyRules"

    function init() {
        rig.reset({
                "family560": true
            });
    }

    function test_stored_data() {
        return [{
                "tag": "values cut to bytes",
                "button": 9,
                "stored": [1, 260, 300],
                "record": [1, 4, 44, 0]
            }, {
                "tag": "empty record",
                "button": 10,
                "stored": [],
                "record": [0, 0, 0, 0]
            }, {
                "tag": "no numbers",
                "button": 3,
                "stored": ["x", "2", "y", "4"],
                "record": [0, 2, 0, 4]
            },];
    }

    function test_stored(data) {
        ui_View.setDataList("mouseKeyMatrix/" + data.button, data.stored);
        compare(Keys.stored(ui_View, data.button, false), data.record);
    }

    // The factory copy is read apart from the profile in use.
    function test_storedDefault() {
        ui_View.setDataList("mouseKeyMatrix/0", [2, 1, 0, 0]);
        compare(Keys.stored(ui_View, 0, true), [0, 0, 0xF0, 0]);
        compare(Keys.stored(ui_View, 0, false), [2, 1, 0, 0]);
    }

    // Sixteen records in button order reach the mouse's matrix 1.
    function test_send() {
        var records = [];
        for (var j = 0; j < 16; ++j)
            records.push(Keys.stored(ui_View, j, true));
        records[9] = [1, 4, 44, 0];
        Keys.send(ui_View, records, [0, 0, 0]);
        var matrix = rig.keyMatrix(1).split(" ");
        compare(matrix.slice(36, 40).join(" "), "0a 04 2c 00");
    }

    function test_onlyLeftButton_data() {
        var left = [0, 0, Keys.LEFT_BUTTON, 0];
        var right = [0, 0, 0xF1, 0];
        return [{
                "tag": "the only one, selected",
                "records": [left, right],
                "selected": 0,
                "only": true
            }, {
                "tag": "the only one, another selected",
                "records": [left, right],
                "selected": 1,
                "only": false
            }, {
                "tag": "two left buttons",
                "records": [left, left],
                "selected": 0,
                "only": false
            }, {
                "tag": "a key record with F0 in keyCode2",
                "records": [[0x01, 0, Keys.LEFT_BUTTON, 0], left],
                "selected": 1,
                "only": true
            },];
    }

    function test_onlyLeftButton(data) {
        compare(Keys.isOnlyLeftButton(data.records, data.selected), data.only);
    }

    // What closing the key assignment writes back. Slot 3 holds "jump".
    function test_closing_data() {
        return [{
                "tag": "nothing changed",
                "held": [1, 0, 0xF1, 0],
                "chosen": [1, 0, 0xF1, 0],
                "picked": null,
                "outcome": {
                    "changed": false,
                    "macroName": ""
                }
            }, {
                "tag": "another function",
                "held": [1, 0, 0xF1, 0],
                "chosen": [1, 0, 0xF2, 0],
                "picked": null,
                "outcome": {
                    "changed": true,
                    "macroName": ""
                }
            }, {
                "tag": "the same macro picked again",
                "held": [4, 0, 3, 0],
                "chosen": [4, 0, 3, 0],
                "picked": "jump",
                "outcome": {
                    "changed": false,
                    "macroName": ""
                }
            }, {
                "tag": "another macro on the same slot",
                "held": [4, 0, 3, 0],
                "chosen": [4, 0, 3, 0],
                "picked": "run",
                "outcome": {
                    "changed": true,
                    "macroName": "run"
                }
            }, {
                "tag": "a macro function with no macro left to pick",
                "held": [1, 0, 0xF1, 0],
                "chosen": [4, 0, 3, 0],
                "picked": null,
                "outcome": {
                    "changed": false,
                    "macroName": ""
                }
            }, {
                "tag": "a macro run mode changed",
                "held": [4, 0, 3, 0],
                "chosen": [4, 1, 3, 0],
                "picked": "jump",
                "outcome": {
                    "changed": true,
                    "macroName": "jump"
                }
            },];
    }

    function test_closing(data) {
        ui_View.setData("mouseMacroKey/3", "jump");
        compare(Keys.closing(ui_View, data.held, data.chosen, data.picked), data.outcome);
    }
}
