import QtQuick
import QtTest
import "qrc:/modules/qml/R4/macrocode.js" as MacroCode
import "qrc:/modules/qml/R4/gunpresets.js" as Gun

// The macro editor's names and stored values, and the gun editor's numbers.
Item {
    TestCase {
        name: "MacroNames"

        function test_freeName() {
            compare(MacroCode.freeName([], null), "Macro_0");
            compare(MacroCode.freeName(["Macro_0", "Macro_2"], null), "Macro_1");
            // A file left behind under a name keeps that name from a new macro.
            compare(MacroCode.freeName(["Macro_0"], function (n) {
                        return n === "Macro_1";
                    }), "Macro_2");
            var all = [];
            for (var n = 0; n < 100; ++n)
                all.push("Macro_" + n);
            compare(MacroCode.freeName(all, null), "");
        }

        function test_newName_data() {
            return [{
                    "tag": "free",
                    "text": "Jump",
                    "ok": true
                }, {
                    "tag": "in use",
                    "text": "Macro_1",
                    "ok": false
                }, {
                    "tag": "unchanged",
                    "text": "Macro_0",
                    "ok": false
                }, {
                    "tag": "empty",
                    "text": "",
                    "ok": false
                }, {
                    "tag": "folder",
                    "text": "..",
                    "ok": false
                }, {
                    "tag": "path",
                    "text": "a/b",
                    "ok": false
                }, {
                    "tag": "backslash",
                    "text": "a\\b",
                    "ok": false
                }, {
                    "tag": "control character",
                    "text": "a\tb",
                    "ok": false
                }, {
                    "tag": "list marker",
                    "text": "loadermorvek",
                    "ok": false
                }, {
                    "tag": "comma and dots",
                    "text": "a, b..c",
                    "ok": true
                }, {
                    "tag": "longest",
                    "text": "m".repeat(244),
                    "ok": true
                }, {
                    "tag": "too long",
                    "text": "m".repeat(245),
                    "ok": false
                }, {
                    "tag": "too long in UTF-8",
                    "text": "宏".repeat(82),
                    "ok": false
                },];
        }
        function test_newName(data) {
            compare(MacroCode.isNewName(data.text, ["Macro_0", "Macro_1"]), data.ok);
        }

        function test_storedForms() {
            compare(MacroCode.namesOf(["Macro_3", "loadermorvek"]), ["Macro_3"]);
            compare(MacroCode.namesOf(["a", "b"]), ["a", "b"]);
            compare(MacroCode.namesOf([]), []);
            compare(MacroCode.actionOf("1,A"), {
                    "type": 1,
                    "info": "A"
                });
            compare(MacroCode.actionOf("2,,"), {
                    "type": 2,
                    "info": ","
                });
            compare(MacroCode.storedText({
                        "type": 0,
                        "info": "300"
                    }), "0,300");
            compare(["5", "0", "", "x", "-3", "12345", " 7 "].map(MacroCode.repeatOf), [5, 0, 1, 1, 1, 9999, 7]);
        }
    }

    TestCase {
        name: "GunNumbers"

        function test_dot() {
            compare(Gun.dotY(0), 89);
            compare(Gun.dotY(64), 183);
            compare(Gun.dotY(99), 183);
            for (var y = 0; y <= 64; ++y)
                compare(Gun.pullAt(Gun.dotY(y)), y);
            compare(Gun.pullAt(89 + 93.9), 63);
        }

        function test_rate() {
            compare(Gun.rateText(3), "4MS");
            compare(Gun.rateText(8), "9MS");
            compare(Gun.rateText(89), "90MS");
            compare(["9MS", "10MS", "90MS", "10ms", ""].map(Gun.periodOf), [9, 10, 90, 10, 0]);
            // The slider of 104 px puts the handle at (travel x ratio) + 4.
            for (var p = 4; p <= 90; ++p)
                compare(Math.floor(86 * Gun.periodRatio(p)) + 4 + 1, p);
            compare(Gun.periodRatio(200), Gun.periodRatio(90));
        }

        function test_storedValues() {
            compare(["10", "64", "65", "-1", "x"].map(Gun.pull), [10, 64, 64, 0, 0]);
            compare(["0", "255", "300"].map(Gun.times), [0, 255, 255]);
            compare(Gun.slotsOf(["0", "3", "5"]), [0, 3, 5]);
            compare(Gun.slotsOf(["9", "x"]), [5, 0, 0]);
            compare(Gun.slotsOf("2"), [2, 0, 0]);
        }
    }
}
