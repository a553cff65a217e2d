import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/basic/keycodes.js" as KeyTable

Item {
    id: root

    Component {
        id: tableComponent
        KeyCodeString {
        }
    }

    TestCase {
        name: "KeyCodeString"

        function init() {
            failOnWarning(/.?/);
        }

        function makeTable() {
            var table = createTemporaryObject(tableComponent, root);
            verify(table);
            return table;
        }

        function test_tableShape() {
            var codes = KeyTable.usages();
            var names = KeyTable.defaultNames();
            compare(codes.length, 133);
            compare(names.length, 133);
            // Ascending without repeats, from 0x04 to 0xF4.
            for (var i = 1; i < codes.length; ++i)
                verify(codes[i] > codes[i - 1], "usage " + i);
            compare([codes[0], codes[111], codes[112], codes[132]], [0x04, 0x73, 0x85, 0xF4]);
        }

        // Both directions, at the edges of every run of the table.
        function test_bothWays_data() {
            return [{
                    "tag": "A",
                    "code": 0x04,
                    "name": "A"
                }, {
                    "tag": "Z",
                    "code": 0x1D,
                    "name": "Z"
                }, {
                    "tag": "1",
                    "code": 0x1E,
                    "name": "1"
                }, {
                    "tag": "9",
                    "code": 0x26,
                    "name": "9"
                }, {
                    "tag": "0",
                    "code": 0x27,
                    "name": "0"
                }, {
                    "tag": "Enter",
                    "code": 0x28,
                    "name": "Enter"
                }, {
                    "tag": "Space",
                    "code": 0x2C,
                    "name": "Space"
                }, {
                    "tag": "]",
                    "code": 0x30,
                    "name": "]"
                }, {
                    "tag": "semicolon",
                    "code": 0x33,
                    "name": ";"
                }, {
                    "tag": "quote",
                    "code": 0x34,
                    "name": "'"
                }, {
                    "tag": "grave",
                    "code": 0x35,
                    "name": "`"
                }, {
                    "tag": "Caps",
                    "code": 0x39,
                    "name": "Caps"
                }, {
                    "tag": "F1",
                    "code": 0x3A,
                    "name": "F1"
                }, {
                    "tag": "F12",
                    "code": 0x45,
                    "name": "F12"
                }, {
                    "tag": "Prt",
                    "code": 0x46,
                    "name": "Prt"
                }, {
                    "tag": "PgD",
                    "code": 0x4E,
                    "name": "PgD"
                }, {
                    "tag": "right",
                    "code": 0x4F,
                    "name": "\u25BA"
                }, {
                    "tag": "left",
                    "code": 0x50,
                    "name": "\u25C4"
                }, {
                    "tag": "down",
                    "code": 0x51,
                    "name": "\u25BC"
                }, {
                    "tag": "up",
                    "code": 0x52,
                    "name": "\u25B2"
                }, {
                    "tag": "Num",
                    "code": 0x53,
                    "name": "Num"
                }, {
                    "tag": "KPEnter",
                    "code": 0x58,
                    "name": "KPEnter"
                }, {
                    "tag": "KP1",
                    "code": 0x59,
                    "name": "KP1"
                }, {
                    "tag": "KP9",
                    "code": 0x61,
                    "name": "KP9"
                }, {
                    "tag": "KP0",
                    "code": 0x62,
                    "name": "KP0"
                }, {
                    "tag": "KP.",
                    "code": 0x63,
                    "name": "KP."
                }, {
                    "tag": "Eur2",
                    "code": 0x64,
                    "name": "Eur2"
                }, {
                    "tag": "KP=",
                    "code": 0x67,
                    "name": "KP="
                }, {
                    "tag": "F13",
                    "code": 0x68,
                    "name": "F13"
                }, {
                    "tag": "F24",
                    "code": 0x73,
                    "name": "F24"
                }, {
                    "tag": "Keypad",
                    "code": 0x85,
                    "name": "Keypad"
                }, {
                    "tag": "Intl1",
                    "code": 0x87,
                    "name": "Intl1"
                }, {
                    "tag": "Intl5",
                    "code": 0x8B,
                    "name": "Intl5"
                }, {
                    "tag": "Lang1",
                    "code": 0x90,
                    "name": "Lang1"
                }, {
                    "tag": "Lang2",
                    "code": 0x91,
                    "name": "Lang2"
                }, {
                    "tag": "LCtrl",
                    "code": 0xE0,
                    "name": "LCtrl"
                }, {
                    "tag": "LWin",
                    "code": 0xE3,
                    "name": "LWin"
                }, {
                    "tag": "RWin",
                    "code": 0xE7,
                    "name": "RWin"
                }, {
                    "tag": "MS-L",
                    "code": 0xF0,
                    "name": "MS-L"
                }, {
                    "tag": "MS-B5",
                    "code": 0xF4,
                    "name": "MS-B5"
                },];
        }

        function test_bothWays(data) {
            var table = makeTable();
            compare(table.keycodeTostr(data.code), data.name);
            compare(table.strTokeycode(data.name), data.code);
        }

        function test_backslashTwice() {
            var table = makeTable();
            compare(table.keycodeTostr(0x31), "\\");
            compare(table.keycodeTostr(0x32), "\\");
            compare(table.strTokeycode("\\"), 0x31);
        }

        function test_unknown_data() {
            return [{
                    "tag": "usage 0",
                    "code": 0
                }, {
                    "tag": "below the table",
                    "code": 0x03
                }, {
                    "tag": "gap after F24",
                    "code": 0x74
                }, {
                    "tag": "gap at 0x86",
                    "code": 0x86
                }, {
                    "tag": "gap at 0x8C",
                    "code": 0x8C
                }, {
                    "tag": "past the end",
                    "code": 0xF5
                }, {
                    "tag": "negative",
                    "code": -1
                }, {
                    "tag": "not a number",
                    "code": "x"
                },];
        }

        function test_unknown(data) {
            compare(makeTable().keycodeTostr(data.code), "");
        }

        function test_unknownName_data() {
            return [{
                    "tag": "unknown",
                    "name": "Nope"
                }, {
                    "tag": "wrong case",
                    "name": "a"
                }, {
                    "tag": "empty",
                    "name": ""
                }, {
                    "tag": "name of another language",
                    "name": "\u56DE\u8F66"
                },];
        }

        function test_unknownName(data) {
            compare(makeTable().strTokeycode(data.name), 0);
        }

        function test_setKeyNames_data() {
            return [{
                    "tag": "full table",
                    "length": 133,
                    "warns": false,
                    "replaced": 133
                }, {
                    "tag": "short table",
                    "length": 2,
                    "warns": true,
                    "replaced": 2
                }, {
                    "tag": "long table",
                    "length": 140,
                    "warns": true,
                    "replaced": 133
                }, {
                    "tag": "empty table",
                    "length": 0,
                    "warns": true,
                    "replaced": 0
                },];
        }

        function test_setKeyNames(data) {
            var table = makeTable();
            var labels = [];
            for (var i = 0; i < data.length; ++i)
                labels.push("K" + i);
            if (data.warns)
                ignoreWarning(new RegExp("KeyCodeString: the key-name table has " + data.length + " entries instead of 133"));
            table.setKeyNames(labels);
            compare(table.keyNames.length, 133);
            var defaults = KeyTable.defaultNames();
            for (var j = 0; j < 133; ++j) {
                var expected = j < data.replaced ? "K" + j : defaults[j];
                compare(table.keyNames[j], expected, "entry " + j);
            }
            if (data.replaced > 0) {
                compare(table.keycodeTostr(0x04), "K0");
                compare(table.strTokeycode("K1"), 0x05);
                compare(table.strTokeycode("A"), 0);
            } else {
                compare(table.keycodeTostr(0x04), "A");
            }
            // Another table keeps its own names.
            compare(makeTable().keycodeTostr(0x04), "A");
        }
    }
}
