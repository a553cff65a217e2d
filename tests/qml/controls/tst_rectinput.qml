import QtQuick
import QtTest
import "qrc:/modules/qml/R4"

Item {
    id: root
    width: 200
    height: 100

    Component {
        id: inputComponent
        RectInput {
            x: 20
            y: 20
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "RectInput"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeInput(properties) {
            var input = createTemporaryObject(inputComponent, root, properties || {});
            verify(input);
            return input;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        function test_defaults() {
            var input = makeInput();
            compare([input.width, input.height, input.textValue], [48, 20, "0"]);
            compare(input.txtInput.maximumLength, 4);
            verify(input.txtInput.selectByMouse);
        }

        function test_endOfInput_data() {
            var byEnter = function (input) {
                keyClick(Qt.Key_Return);
            };
            var byKeypadEnter = function (input) {
                keyClick(Qt.Key_Enter);
            };
            var byCloseFocus = function (input) {
                input.closeFocus();
            };
            return [{
                    "tag": "empty becomes 0",
                    "start": "5",
                    "keys": [Qt.Key_Backspace],
                    "end": byEnter,
                    "text": "0"
                }, {
                    "tag": "0 stays 0",
                    "start": "0",
                    "keys": [],
                    "end": byCloseFocus,
                    "text": "0"
                }, {
                    "tag": "00 becomes 0",
                    "start": "",
                    "keys": ["0", "0"],
                    "end": byKeypadEnter,
                    "text": "0"
                }, {
                    "tag": "a number stays",
                    "start": "",
                    "keys": ["4", "2"],
                    "end": byEnter,
                    "text": "42"
                }, {
                    "tag": "at most four digits",
                    "start": "",
                    "keys": ["1", "2", "3", "4", "5"],
                    "end": byCloseFocus,
                    "maxValue": 9999,
                    "text": "1234"
                }, {
                    "tag": "no letters",
                    "start": "",
                    "keys": ["7", "a", "-"],
                    "end": byEnter,
                    "text": "7"
                },];
        }

        function test_endOfInput(data) {
            var input = makeInput(data.maxValue ? {
                    "maxValue": data.maxValue
                } : {});
            input.textValue = data.start;
            var started = spyOn(input, "inputSignal");
            var ended = spyOn(input, "endInputSignal");
            var textAtEnd = [];
            input.endInputSignal.connect(function () {
                    textAtEnd.push(input.textValue);
                });
            mouseClick(input, 24, 10);
            verify(input.txtInput.activeFocus);
            compare(started.count, 1);
            input.txtInput.cursorPosition = input.textValue.length;
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i]);
            data.end(input);
            verify(!input.txtInput.activeFocus);
            compare(input.textValue, data.text);
            compare(textAtEnd, [data.text]);
            compare(ended.count, 1);
            compare(started.count, 1);
        }

        function test_closeFocus() {
            var input = makeInput();
            var ended = spyOn(input, "endInputSignal");
            input.closeFocus();
            compare(ended.count, 0);
            input.textValue = "123";
            input.txtInput.forceActiveFocus();
            input.txtInput.selectAll();
            compare(input.txtInput.selectedText, "123");
            input.closeFocus();
            verify(!input.txtInput.activeFocus);
            compare(input.txtInput.selectedText, "");
            compare(ended.count, 1);
        }
    }
}
