import QtQuick
import QtTest
import "qrc:/modules/qml/R4"

Item {
    id: root
    width: 200
    height: 100

    Component {
        id: radioComponent
        RadioButton {
            x: 40
            y: 40
            textValue: "Scroll"
            index: 1
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "RadioButton"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeRadio(properties) {
            var radio = createTemporaryObject(radioComponent, root, properties || {});
            verify(radio);
            return radio;
        }

        function test_layout() {
            var radio = makeRadio();
            var circle = findChild(radio, "circle");
            var dot = findChild(radio, "dot");
            compare([circle.width, circle.height, circle.radius], [10, 10, 5]);
            compare(circle.color, Qt.color("#d1d1d1"));
            compare([dot.width, dot.height, dot.x, dot.y], [6, 6, 2, 2]);
            compare(dot.color, Qt.color("#cf3e00"));
            var label = radio.children[1];
            compare(label.text, "Scroll");
            compare(label.x, 10 + 16);
        }

        // A click selects and reports, also when the button was selected
        // already.
        function test_click_data() {
            return [{
                    "tag": "not selected",
                    "start": false
                }, {
                    "tag": "selected already",
                    "start": true
                },];
        }

        function test_click(data) {
            var radio = makeRadio({
                    "isSelect": data.start
                });
            var dot = findChild(radio, "dot");
            compare(dot.visible, data.start);
            var seen = [];
            radio.btnClick.connect(function (index) {
                    seen.push([index, radio.isSelect]);
                });
            mouseClick(radio, 5, radio.height / 2);
            compare(seen, [[1, true]]);
            mouseClick(radio, -5, radio.height / 2);
            compare(seen, [[1, true], [1, true]]);
            verify(radio.isSelect);
            verify(dot.visible);
        }

        function test_clickOutsideMargin() {
            var radio = makeRadio();
            var spy = createTemporaryObject(spyComponent, root, {
                    "target": radio,
                    "signalName": "btnClick"
                });
            mouseClick(radio, -7, radio.height / 2);
            compare(spy.count, 0);
            verify(!radio.isSelect);
        }
    }
}
