import QtQuick
import QtTest
import "qrc:/modules/qml/R4"

Item {
    id: root
    width: 200
    height: 100

    Component {
        id: checkComponent
        CheckBox {
            x: 40
            y: 40
            textValue: "Delay"
            index: 3
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "CheckBox"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeCheck(properties) {
            var check = createTemporaryObject(checkComponent, root, properties || {});
            verify(check);
            return check;
        }

        function test_layout_data() {
            return [{
                    "tag": "default gap",
                    "gap": undefined,
                    "expectedGap": 8
                }, {
                    "tag": "wider gap",
                    "gap": 20,
                    "expectedGap": 20
                },];
        }

        function test_layout(data) {
            var check = makeCheck(data.gap === undefined ? {} : {
                    "gapValue": data.gap
                });
            var box = findChild(check, "box");
            var label = check.children[0];
            compare(label.text, "Delay");
            verify(label.implicitWidth > 0);
            compare(box.x, label.implicitWidth + data.expectedGap);
            compare([box.width, box.height, box.radius, box.border.width], [12, 12, 2, 1]);
            compare(box.border.color, Qt.color("#969696"));
            compare(box.color, Qt.color("transparent"));
            compare(check.width, box.x + 12);
        }

        // The screen hears of the click while the box still shows the state
        // the user clicked on; the state changes right after.
        function test_emitsThenToggles_data() {
            return [{
                    "tag": "clear to set",
                    "start": false
                }, {
                    "tag": "set to clear",
                    "start": true
                },];
        }

        function test_emitsThenToggles(data) {
            var check = makeCheck({
                    "isSelect": data.start
                });
            var seen = [];
            check.btnClick.connect(function (index) {
                    seen.push([index, check.isSelect]);
                });
            var mark = findChild(check, "checkImage");
            compare(mark.visible, data.start);
            mouseClick(findChild(check, "box"), 6, 6);
            compare(seen, [[3, data.start]]);
            compare(check.isSelect, !data.start);
            compare(mark.visible, !data.start);
            compare([mark.width, mark.height], [10, 11]);
        }

        function test_clickMargin_data() {
            return [{
                    "tag": "left margin",
                    "dx": -5,
                    "dy": 6,
                    "hit": true
                }, {
                    "tag": "past the left margin",
                    "dx": -7,
                    "dy": 6,
                    "hit": false
                }, {
                    "tag": "right margin",
                    "dx": 5,
                    "dy": 6,
                    "hit": true,
                    "fromRight": true
                }, {
                    "tag": "past the right margin",
                    "dx": 7,
                    "dy": 6,
                    "hit": false,
                    "fromRight": true
                }, {
                    "tag": "top margin",
                    "dx": 10,
                    "dy": -5,
                    "hit": true
                }, {
                    "tag": "past the top margin",
                    "dx": 10,
                    "dy": -7,
                    "hit": false
                },];
        }

        function test_clickMargin(data) {
            var check = makeCheck();
            var spy = createTemporaryObject(spyComponent, root, {
                    "target": check,
                    "signalName": "btnClick"
                });
            var x = data.fromRight ? check.width + data.dx : data.dx;
            var y = data.dy < 0 ? data.dy : check.height / 2;
            mouseClick(check, x, y);
            compare(spy.count, data.hit ? 1 : 0);
            compare(check.isSelect, data.hit);
        }
    }
}
