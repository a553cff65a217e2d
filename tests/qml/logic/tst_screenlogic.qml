import QtQuick
import QtTest
import "qrc:/modules/qml/R4/macrocode.js" as MacroCode
import "qrc:/modules/qml/R4/dpiscale.js" as Scale
import "qrc:/modules/qml/R4/keychoices.js" as Choices
import "qrc:/modules/qml/R4/systemsteps.js" as Steps
import "qrc:/modules/qml/common/values.js" as Values

// The computations of the screens, on their own.
Item {
    function usage(name) {
        return {
            "A": 0x04,
            "B": 0x05,
            "MS-L": 0xF0
        }[name] || 0;
    }
    function act(type, info) {
        return {
            "type": type,
            "info": String(info)
        };
    }

    TestCase {
        name: "MacroEncoding"

        function test_encode_data() {
            return [{
                    "tag": "press, 300 ms, release",
                    "actions": [act(1, "A"), act(0, 300), act(2, "A")],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x1E, 0x04, 0x81, 0x04, 0x00, 0x00]
                }, {
                    "tag": "2000 ms needs the scale pairs",
                    "actions": [act(1, "A"), act(0, 2000), act(2, "A")],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x64, 0x81, 0x04, 0x00, 0x00]
                }, {
                    "tag": "release before a long pause keeps bit 7",
                    "actions": [act(2, "A"), act(0, 2000), act(1, "B")],
                    "repeat": 2,
                    "bytes": [0x00, 0x02, 0x80, 0x04, 0x00, 0x01, 0x00, 0x64, 0x01, 0x05, 0x00, 0x00]
                }, {
                    "tag": "leading and trailing delays are not sent",
                    "actions": [act(0, 50), act(3, "MS-L"), act(0, 20), act(4, "MS-L"), act(0, 70)],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x02, 0xF0, 0x81, 0xF0, 0x00, 0x00]
                }, {
                    "tag": "no delays: every T is 1",
                    "actions": [act(1, "A"), act(2, "A")],
                    "repeat": 0,
                    "bytes": [0x00, 0x00, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00]
                }, {
                    "tag": "part of a 10 ms unit is dropped",
                    "actions": [act(1, "A"), act(0, 35), act(2, "A")],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x03, 0x04, 0x81, 0x04, 0x00, 0x00]
                }, {
                    "tag": "a single action is one pair and the end",
                    "actions": [act(0, 100), act(1, "B")],
                    "repeat": 300,
                    "bytes": [0x01, 0x2C, 0x01, 0x05, 0x00, 0x00]
                }, {
                    "tag": "an empty macro is the count and the end",
                    "actions": [act(0, 100)],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x00, 0x00]
                }, {
                    "tag": "delays in a row add up",
                    "actions": [act(1, "A"), act(0, 1000), act(0, 1000), act(2, "A")],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x64, 0x81, 0x04, 0x00, 0x00]
                }, {
                    "tag": "actions the mouse cannot play are left out",
                    "actions": [act(1, "A"), act(0, "abc"), act(1, "NoSuchKey"), act(7, "A"), act(0, 50), {
                            "type": NaN,
                            "info": "B"
                        }, act(2, "A")],
                    "repeat": 1,
                    "bytes": [0x00, 0x01, 0x05, 0x04, 0x81, 0x04, 0x00, 0x00]
                },];
        }
        function test_encode(data) {
            compare(MacroCode.encode(data.actions, data.repeat, usage), data.bytes);
        }

        // Press A, the pause, release A: the pause in T up to 126 units,
        // beyond in the scale pairs, each scale up to its boundary.
        function test_pause_data() {
            return [{
                    "tag": "126 units",
                    "units": 126,
                    "pair": [0x7E, 0x04]
                }, {
                    "tag": "127 units",
                    "units": 127,
                    "pair": [0x00, 0x04, 0x00, 0x01, 0x00, 63]
                }, {
                    "tag": "99999 units",
                    "units": 99999,
                    "pair": [0x00, 0x04, 0x00, 0x01, 0xC3, 0x4F]
                }, {
                    "tag": "100000 units",
                    "units": 100000,
                    "pair": [0x00, 0x04, 0x00, 0x02, 0x4E, 0x20]
                }, {
                    "tag": "299999 units",
                    "units": 299999,
                    "pair": [0x00, 0x04, 0x00, 0x02, 0xEA, 0x5F]
                }, {
                    "tag": "300000 units",
                    "units": 300000,
                    "pair": [0x00, 0x04, 0x00, 0x03, 0x75, 0x30]
                }, {
                    "tag": "599999 units",
                    "units": 599999,
                    "pair": [0x00, 0x04, 0x00, 0x03, 0xEA, 0x5F]
                }, {
                    "tag": "600000 units: the longest scale 3 holds",
                    "units": 600000,
                    "pair": [0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF]
                }, {
                    "tag": "far beyond",
                    "units": 9000000,
                    "pair": [0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF]
                },];
        }
        function test_pause(data) {
            var actions = [act(1, "A"), act(0, data.units * 10), act(2, "A")];
            compare(MacroCode.encode(actions, 1, usage), [0x00, 0x01].concat(data.pair, [0x81, 0x04, 0x00, 0x00]));
            compare(MacroCode.encodedLength(actions, usage), data.pair.length + 6);
        }

        // A slot holds 128 bytes: a longer macro keeps the actions that fit
        // and still ends with a last pair and the end marker.
        function test_longMacroFitsTheSlot() {
            var actions = [];
            for (var i = 0; i < 70; ++i)
                actions.push(act(i % 2 ? 2 : 1, "A"));
            var bytes = MacroCode.encode(actions, 1, usage);
            compare(bytes.length, 128);
            compare(bytes.slice(2, 6), [0x01, 0x04, 0x81, 0x04]);
            compare(bytes.slice(124), [0x81, 0x04, 0x00, 0x00]);
            // One long pause early on leaves room for two actions fewer.
            actions.splice(1, 0, act(0, 5000));
            bytes = MacroCode.encode(actions, 1, usage);
            compare(bytes.length, 128);
            compare(bytes.slice(2, 8), [0x00, 0x04, 0x00, 0x01, 0x00, 0xFA]);
            compare(bytes.slice(124), [0x81, 0x04, 0x00, 0x00]);
        }

        function test_length_data() {
            return [{
                    "tag": "empty",
                    "actions": [],
                    "length": 2
                }, {
                    "tag": "only delays",
                    "actions": [act(0, 100), act(0, 5000)],
                    "length": 2
                }, {
                    "tag": "one action",
                    "actions": [act(1, "A")],
                    "length": 6
                }, {
                    "tag": "leading and trailing delays",
                    "actions": [act(0, 5000), act(1, "A"), act(0, 5000)],
                    "length": 6
                }, {
                    "tag": "short pause",
                    "actions": [act(1, "A"), act(0, 1260), act(2, "A")],
                    "length": 8
                }, {
                    "tag": "long pause",
                    "actions": [act(1, "A"), act(0, 1270), act(2, "A")],
                    "length": 12
                }, {
                    "tag": "unplayable action",
                    "actions": [act(1, "A"), act(1, "NoSuchKey"), act(2, "A")],
                    "length": 8
                },];
        }
        function test_length(data) {
            compare(MacroCode.encodedLength(data.actions, usage), data.length);
        }
    }

    TestCase {
        name: "DpiScale"

        function test_ends() {
            compare(Scale.positionToDpi(3, 200, 6000, 50), 200);
            compare(Scale.positionToDpi(161, 200, 6000, 50), 6000);
            for (var p = 3; p <= 161; ++p)
                compare(Scale.positionToDpi(p, 200, 6000, 50) % 50, 0);
            compare(Scale.dpiToRatio(200, 200, 6000), 0);
            compare(Scale.dpiToRatio(6000, 200, 6000), 1);
        }

        function test_reportInterval() {
            compare([0, 1, 2, 3, 7].map(Scale.reportInterval), [8, 4, 2, 1, 1]);
        }
    }

    TestCase {
        name: "RecordText"

        property var labels: {
            var l = [];
            for (var i = 0; i < 60; ++i)
                l.push("L" + i);
            return l;
        }
        function keyName(u) {
            // Usage ids 0x04, 0x05, 0xE0 and 0xE2.
            return {
                4: "A",
                5: "B",
                224: "LCtrl",
                226: "LAlt"
            }[u] || "";
        }
        function macro(n) {
            return "macro" + n;
        }

        function test_text_data() {
            return [{
                    "tag": "left",
                    "codes": [0, 0, 0xF0, 0],
                    "text": "L2"
                }, {
                    "tag": "other mouse code is double fire",
                    "codes": [0, 0xF0, 0x1E, 2],
                    "text": "L7"
                }, {
                    "tag": "auto-fire",
                    "codes": [1, 0x05, 10, 0],
                    "text": "B"
                }, {
                    "tag": "combination",
                    "codes": [2, 0x05, 0x04, 0x05],
                    "text": "LCtrl+LAlt+A+B"
                }, {
                    "tag": "media",
                    "codes": [3, 0, 0xb5, 0],
                    "text": "L28"
                }, {
                    "tag": "macro",
                    "codes": [4, 0, 6, 1],
                    "text": "macro6"
                }, {
                    "tag": "dpi",
                    "codes": [5, 0, 4, 0],
                    "text": "L56"
                }, {
                    "tag": "windows pair, modifier ignored",
                    "codes": [6, 0x99, 0x2c, 0x1b],
                    "text": "L38"
                }, {
                    "tag": "windows without match",
                    "codes": [6, 0, 0x2c, 0x99],
                    "text": ""
                }, {
                    "tag": "shortcut, modifier byte ignored",
                    "codes": [7, 0x99, 0xe0, 0x04],
                    "text": "L51"
                }, {
                    "tag": "gun",
                    "codes": [8, 0, 3, 0],
                    "text": "L55"
                }, {
                    "tag": "unknown kind",
                    "codes": [0xFF, 0, 1, 0],
                    "text": ""
                },];
        }
        function test_text(data) {
            var c = data.codes;
            compare(Choices.recordText(c[0], c[1], c[2], c[3], labels, keyName, macro), data.text);
        }
    }

    TestCase {
        name: "SettingSteps"

        function test_steps() {
            compare([3, 4, 36, 37, 170, 337].map(Steps.stepOf), [0, 1, 1, 2, 5, 10]);
        }
    }

    TestCase {
        name: "Values"

        function test_labels() {
            compare(Values.labels([], ["a", "b"]), ["a", "b"]);
            compare(Values.labels(["x"], ["a", "b"]), ["x", "b"]);
            compare(Values.labels(["x", "y", "z"], ["a", "b"]), ["x", "y", "z"]);
        }

        // The bridge's rule for stored flags: every text but "", "0" and
        // "false" (any case) is true; a missing key is false.
        function test_toBool_data() {
            return [{
                    "tag": "true",
                    "value": "true",
                    "flag": true
                }, {
                    "tag": "TRUE",
                    "value": "TRUE",
                    "flag": true
                }, {
                    "tag": "1",
                    "value": "1",
                    "flag": true
                }, {
                    "tag": "any text",
                    "value": "yes",
                    "flag": true
                }, {
                    "tag": "false",
                    "value": "false",
                    "flag": false
                }, {
                    "tag": "False",
                    "value": "False",
                    "flag": false
                }, {
                    "tag": "0",
                    "value": "0",
                    "flag": false
                }, {
                    "tag": "empty",
                    "value": "",
                    "flag": false
                }, {
                    "tag": "missing",
                    "value": undefined,
                    "flag": false
                }, {
                    "tag": "null",
                    "value": null,
                    "flag": false
                }, {
                    "tag": "bool true",
                    "value": true,
                    "flag": true
                }, {
                    "tag": "bool false",
                    "value": false,
                    "flag": false
                },];
        }
        function test_toBool(data) {
            compare(Values.toBool(data.value), data.flag);
        }

        function test_toText_data() {
            return [{
                    "tag": "missing",
                    "value": undefined,
                    "text": "3360"
                }, {
                    "tag": "null",
                    "value": null,
                    "text": "3360"
                }, {
                    "tag": "empty",
                    "value": "",
                    "text": "3360"
                }, {
                    "tag": "stored",
                    "value": "3389",
                    "text": "3389"
                },];
        }
        function test_toText(data) {
            compare(Values.toText(data.value, "3360"), data.text);
        }

        function test_numbers() {
            compare(Values.toInt("12", 0), 12);
            compare(Values.toInt("", 7), 7);
            compare(Values.toInt(undefined, 3), 3);
            compare(Values.centred(1024, 427), 298);
            compare(Values.imagePath("gun", 1, "AKM"), "qrc:/gun/modules/img/skin1/gun/AKM.png");
        }
    }
}
