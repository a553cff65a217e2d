import QtQuick
import QtTest
import "qrc:/modules/qml/R4/keychoices.js" as Choices

// What the key assignment computes on its own: the combination capture and
// the auto-fire rate.
Item {
    function names(u) {
        // Usage ids 0x04-0x06 and 0xE0, 0xE1, 0xE6.
        return {
            4: "A",
            5: "B",
            6: "C",
            224: "LCtrl",
            225: "LShift",
            230: "RAlt"
        }[u] || "";
    }

    TestCase {
        name: "Combination"

        // Key-down usages in the order pressed.
        function capture(usages) {
            var combo = Choices.emptyCombo();
            for (var i = 0; i < usages.length; ++i)
                combo = Choices.comboAdd(combo, usages[i], names(usages[i]));
            return combo;
        }

        function test_capture_data() {
            return [{
                    "tag": "Ctrl+Shift+A",
                    "keys": [0xE0, 0xE1, 0x04],
                    "text": "LCtrl + LShift + A",
                    "codes": [2, 0x03, 0x04, 0]
                }, {
                    "tag": "at most two other keys, modifiers still taken",
                    "keys": [0x04, 0x05, 0x06, 0xE6],
                    "text": "A + B + RAlt",
                    "codes": [2, 0x40, 0x04, 0x05]
                }, {
                    "tag": "modifier twice: named twice, one bit",
                    "keys": [0xE0, 0xE0, 0x05],
                    "text": "LCtrl + LCtrl + B",
                    "codes": [2, 0x01, 0x05, 0]
                }, {
                    "tag": "modifiers only",
                    "keys": [0xE1, 0xE6],
                    "text": "LShift + RAlt",
                    "codes": [2, 0x42, 0, 0]
                },];
        }
        function test_capture(data) {
            var combo = capture(data.keys);
            compare(Choices.comboText(combo), data.text);
            compare(Choices.comboCodes(combo), data.codes);
            verify(!Choices.comboIsEmpty(combo));
        }

        function test_nothingCollected() {
            verify(Choices.comboIsEmpty(capture([])));
            compare(Choices.comboText(capture([])), "");
        }
    }

    TestCase {
        name: "FireRate"

        function test_rate_data() {
            return [{
                    "tag": "slowest end",
                    "x": 79,
                    "text": "80MS",
                    "rate": 80
                }, {
                    "tag": "fastest end",
                    "x": 3,
                    "text": "4MS",
                    "rate": 4
                }, {
                    "tag": "between pixels",
                    "x": 8.6,
                    "text": "10MS",
                    "rate": 10
                },];
        }
        function test_rate(data) {
            compare(Choices.rateText(data.x), data.text);
            compare(Choices.rateOf(data.text), data.rate);
        }

        function test_startText() {
            // The box starts at "10ms": the unit is cut off whatever its case.
            compare(Choices.rateOf("10ms"), 10);
        }

        function test_handleForStoredRate() {
            compare([1, 4, 10, 80, 200].map(Choices.handleFor), [3, 3, 9, 79, 79]);
        }
    }
}
