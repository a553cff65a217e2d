import QtQuick
import QtTest
import "qrc:/modules/qml/R4"
import "qrc:/modules/qml/R4/slider.js" as Geometry

Item {
    id: root
    width: 300
    height: 120

    Component {
        id: sliderComponent
        // Travel 100 px: with 10 segments the steps fall on 3, 13, ... 103.
        SliderButton {
            x: 40
            y: 50
            width: 118
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "SliderButton"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeSlider(properties) {
            var slider = createTemporaryObject(sliderComponent, root, properties || {});
            verify(slider);
            return slider;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        // Every signal of the slider, in the order it came.
        function recordSignals(slider) {
            var log = [];
            slider.btnClick.connect(function () {
                    log.push("btnClick");
                });
            slider.dragSignal.connect(function (isDrag) {
                    log.push("drag " + isDrag);
                });
            slider.valueChange.connect(function (x) {
                    log.push("value " + x);
                });
            slider.valueChangeDelay.connect(function (x) {
                    log.push("delay " + x);
                });
            return log;
        }

        function test_geometry_data() {
            return [{
                    "tag": "min x",
                    "fn": "minX",
                    "args": [],
                    "expected": 3
                }, {
                    "tag": "max x",
                    "fn": "maxX",
                    "args": [118],
                    "expected": 103
                }, {
                    "tag": "max x of the default width",
                    "fn": "maxX",
                    "args": [100],
                    "expected": 85
                }, {
                    "tag": "travel",
                    "fn": "travel",
                    "args": [118],
                    "expected": 100
                }, {
                    "tag": "step",
                    "fn": "stepSize",
                    "args": [118, 10],
                    "expected": 10
                }, {
                    "tag": "fractional step",
                    "fn": "stepSize",
                    "args": [96, 4],
                    "expected": 19.5
                }, {
                    "tag": "ratio 0",
                    "fn": "ratioX",
                    "args": [118, 0],
                    "expected": 4
                }, {
                    "tag": "ratio 0.5",
                    "fn": "ratioX",
                    "args": [118, 0.5],
                    "expected": 54
                }, {
                    "tag": "ratio keeps whole pixels",
                    "fn": "ratioX",
                    "args": [118, 0.3339],
                    "expected": 37
                }, {
                    "tag": "ratio 1",
                    "fn": "ratioX",
                    "args": [118, 1],
                    "expected": 104
                }, {
                    "tag": "index 0",
                    "fn": "indexX",
                    "args": [118, 10, 0],
                    "expected": 3
                }, {
                    "tag": "index 10",
                    "fn": "indexX",
                    "args": [118, 10, 10],
                    "expected": 103
                }, {
                    "tag": "fractional index",
                    "fn": "indexX",
                    "args": [96, 4, 1],
                    "expected": 22.5
                }, {
                    "tag": "click centres the handle",
                    "fn": "clickTarget",
                    "args": [50, 118],
                    "expected": 44
                }, {
                    "tag": "click left of the travel",
                    "fn": "clickTarget",
                    "args": [0, 118],
                    "expected": 3
                }, {
                    "tag": "click right of the travel",
                    "fn": "clickTarget",
                    "args": [200, 118],
                    "expected": 103
                },];
        }

        function test_geometry(data) {
            compare(Geometry[data.fn].apply(null, data.args), data.expected);
        }

        function test_snap_data() {
            return [{
                    "tag": "on the first boundary",
                    "target": 3,
                    "width": 118,
                    "segment": 10,
                    "x": 3,
                    "index": 0
                }, {
                    "tag": "just past a boundary goes up",
                    "target": 3.5,
                    "width": 118,
                    "segment": 10,
                    "x": 13,
                    "index": 1
                }, {
                    "tag": "on a middle boundary",
                    "target": 53,
                    "width": 118,
                    "segment": 10,
                    "x": 53,
                    "index": 5
                }, {
                    "tag": "on the last counted boundary",
                    "target": 93,
                    "width": 118,
                    "segment": 10,
                    "x": 93,
                    "index": 9
                }, {
                    "tag": "past every counted boundary",
                    "target": 93.5,
                    "width": 118,
                    "segment": 10,
                    "x": 103,
                    "index": 10
                }, {
                    "tag": "at the end",
                    "target": 103,
                    "width": 118,
                    "segment": 10,
                    "x": 103,
                    "index": 10
                }, {
                    "tag": "below the travel",
                    "target": 0,
                    "width": 118,
                    "segment": 10,
                    "x": 3,
                    "index": 0
                }, {
                    "tag": "fractional step, on",
                    "target": 22.5,
                    "width": 96,
                    "segment": 4,
                    "x": 22.5,
                    "index": 1
                }, {
                    "tag": "fractional step, past",
                    "target": 22.6,
                    "width": 96,
                    "segment": 4,
                    "x": 42,
                    "index": 2
                },];
        }

        function test_snap(data) {
            var stop = Geometry.snap(data.target, data.width, data.segment);
            compare(stop.x, data.x);
            compare(stop.index, data.index);
        }

        function test_setters_data() {
            return [{
                    "tag": "setRatioValue",
                    "call": function (s) {
                        s.setRatioValue(0.5);
                    },
                    "x": 54,
                    "segmentValue": 0,
                    "signals": 1
                }, {
                    "tag": "setIndexValue with signal",
                    "call": function (s) {
                        s.setIndexValue(4, true);
                    },
                    "x": 43,
                    "segmentValue": 4,
                    "signals": 1
                }, {
                    "tag": "setIndexValue without signal",
                    "call": function (s) {
                        s.setIndexValue(10, false);
                    },
                    "x": 103,
                    "segmentValue": 10,
                    "signals": 0
                }, {
                    "tag": "setValue",
                    "call": function (s) {
                        s.setValue(70);
                    },
                    "x": 70,
                    "segmentValue": 0,
                    "signals": 0
                },];
        }

        function test_setters(data) {
            var slider = makeSlider();
            var spy = spyOn(slider, "valueChange");
            data.call(slider);
            compare(slider.handleX, data.x);
            compare(slider.segmentValue, data.segmentValue);
            compare(spy.count, data.signals);
            if (data.signals > 0)
                compare(spy.signalArguments[0][0], data.x);
            // The filled part reaches the handle's centre.
            compare(findChild(slider, "fill").width, data.x + 6);
        }

        // Segment 10 gives 11 positions; a click aims the handle's centre at
        // the pointer and moves up to the next step.
        function test_steppedClick_data() {
            var rows = [];
            for (var i = 0; i <= 10; ++i)
                rows.push({
                        "tag": "step " + i,
                        "pointer": 3 + 10 * i + 6,
                        "x": 3 + 10 * i,
                        "index": i
                    });
            rows.push({
                    "tag": "between steps goes up",
                    "pointer": 10,
                    "x": 13,
                    "index": 1
                });
            rows.push({
                    "tag": "in the left margin",
                    "pointer": -2,
                    "x": 3,
                    "index": 0
                });
            rows.push({
                    "tag": "in the right margin",
                    "pointer": 120,
                    "x": 103,
                    "index": 10
                });
            return rows;
        }

        function test_steppedClick(data) {
            var slider = makeSlider({
                    "isScale": true,
                    "segment": 10
                });
            // Start at the far end, so that the click hits the track and not
            // the handle.
            slider.setIndexValue(data.index <= 5 ? 10 : 0, false);
            var log = recordSignals(slider);
            mouseClick(slider, data.pointer, 3);
            compare(slider.segmentValue, data.index);
            compare(log, ["btnClick"]);
            tryCompare(log, "length", 3);
            compare(log, ["btnClick", "value " + data.x, "delay " + data.x]);
            compare(slider.handleX, data.x);
        }

        function test_clickGlides() {
            var slider = makeSlider();
            var glide = findChild(slider, "glide");
            compare(glide.duration, 120);
            compare(glide.easing.type, Easing.OutQuad);
            var log = recordSignals(slider);
            mouseClick(slider, 86, 3);
            // The handle is on its way: no value yet.
            verify(glide.running);
            compare(log, ["btnClick"]);
            verify(slider.handleX < 80);
            tryCompare(log, "length", 3);
            compare(log, ["btnClick", "value 80", "delay 80"]);
            compare(slider.handleX, 80);
        }

        function test_clickOutsideMargin() {
            var slider = makeSlider();
            var spy = spyOn(slider, "btnClick");
            mouseClick(slider, 50, 10);
            mouseClick(slider, -4, 3);
            compare(spy.count, 0);
            mouseClick(slider, 50, 8);
            compare(spy.count, 1);
        }

        // A drag of dx pixels from the resting handle at x 3.
        function drag(slider, moves) {
            mousePress(slider, 9, 3);
            var pointer = 9;
            for (var i = 0; i < moves.length; ++i) {
                pointer = 9 + moves[i];
                mouseMove(slider, pointer, 3, -1, Qt.LeftButton);
            }
            mouseRelease(slider, pointer, 3);
        }

        function test_dragSignals_data() {
            return [{
                    "tag": "free",
                    "isScale": false,
                    "moves": [10, 20],
                    "log": ["btnClick", "drag true", "value 13", "value 23", "delay 23", "drag false"],
                    "x": 23,
                    "index": 0
                }, {
                    "tag": "free, clamped",
                    "isScale": false,
                    "moves": [-20, 300],
                    "log": ["btnClick", "drag true", "value 3", "value 103", "delay 103", "drag false"],
                    "x": 103,
                    "index": 0
                }, {
                    "tag": "stepped: no values while moving",
                    "isScale": true,
                    "moves": [10, 19],
                    "log": ["btnClick", "drag true", "delay 23", "drag false"],
                    "x": 23,
                    "index": 2
                },];
        }

        function test_dragSignals(data) {
            var slider = makeSlider({
                    "isScale": data.isScale
                });
            var log = recordSignals(slider);
            drag(slider, data.moves);
            compare(log, data.log);
            compare(slider.handleX, data.x);
            compare(slider.segmentValue, data.index);
        }

        // On release the handle snaps to the first step not below x - 1.
        function test_releaseSnap_data() {
            return [{
                    "tag": "one past a step stays on it",
                    "dx": 11,
                    "x": 13,
                    "index": 1
                }, {
                    "tag": "two past a step goes up",
                    "dx": 12,
                    "x": 23,
                    "index": 2
                }, {
                    "tag": "on a step",
                    "dx": 50,
                    "x": 53,
                    "index": 5
                }, {
                    "tag": "start",
                    "dx": 0,
                    "x": 3,
                    "index": 0
                }, {
                    "tag": "end",
                    "dx": 100,
                    "x": 103,
                    "index": 10
                }, {
                    "tag": "beyond the end",
                    "dx": 150,
                    "x": 103,
                    "index": 10
                },];
        }

        function test_releaseSnap(data) {
            var slider = makeSlider({
                    "isScale": true,
                    "segment": 10
                });
            var delay = spyOn(slider, "valueChangeDelay");
            drag(slider, [data.dx]);
            compare(slider.handleX, data.x);
            compare(slider.segmentValue, data.index);
            compare(delay.count, 1);
            compare(delay.signalArguments[0][0], data.x);
        }

        function test_pressStopsGlide() {
            var slider = makeSlider();
            var delay = spyOn(slider, "valueChangeDelay");
            mouseClick(slider, 109, 3);
            // Grab the handle where it starts, before it has moved away.
            mousePress(slider, slider.handleX + 6, 3);
            verify(!findChild(slider, "glide").running);
            mouseRelease(slider, slider.handleX + 6, 3);
            compare(delay.count, 1);
            verify(slider.handleX < 103);
            wait(200);
            compare(delay.count, 1);
        }
    }
}
