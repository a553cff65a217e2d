import QtQuick
import QtTest
import "qrc:/modules/qml/R4/dpiscale.js" as Scale
import "qrc:/modules/qml/R4/lighting.js" as Lighting

// The DPI screen's and the lighting screen's computations,
// on their own.
Item {
    TestCase {
        name: "DpiSlider"

        function test_scale_data() {
            return [{
                    "tag": "200 .. 6000",
                    "min": 200,
                    "max": 6000
                }, {
                    "tag": "Q718 200 .. 16000",
                    "min": 200,
                    "max": 16000
                },];
        }
        // Bottom and top give the range's ends; every position in between a
        // multiple of 50 inside the range, never falling as the handle rises.
        function test_scale(data) {
            compare(Scale.positionToDpi(3, data.min, data.max, 50), data.min);
            compare(Scale.positionToDpi(161, data.min, data.max, 50), data.max);
            var last = 0;
            for (var p = 3; p <= 161; ++p) {
                var v = Scale.positionToDpi(p, data.min, data.max, 50);
                compare(v % 50, 0, "position " + p);
                verify(v >= data.min && v <= data.max, "position " + p);
                verify(v >= last, "position " + p);
                last = v;
            }
            compare(Scale.dpiToRatio(data.min, data.min, data.max), 0);
            compare(Scale.dpiToRatio(data.max, data.min, data.max), 1);
            compare(Scale.dpiToRatio(data.min - 100, data.min, data.max), 0);
            compare(Scale.dpiToRatio(data.max + 100, data.min, data.max), 1);
        }

        function test_formula() {
            // floor(((p - 3) * (max - min) / 158 + min) / base) * base
            compare(Scale.positionToDpi(82, 200, 6000, 50), 3100);
            compare(Scale.positionToDpi(4, 200, 16000, 50), 300);
            compare(Scale.positionToDpi(4, 200, 16000, 100), 300);
            compare(Scale.dpiToRatio(3100, 200, 6000), 0.5);
            compare(Scale.dpiToRatio(400, 400, 400), 0);
        }

        function test_stageValues_data() {
            var before = [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000];
            return [{
                    "tag": "eight in range",
                    "stored": ["400", "800", "1600", "3200", "6400", "8000", "12000", "16000"],
                    "shown": [400, 800, 1600, 3200, 6400, 8000, 12000, 16000]
                }, {
                    "tag": "not on the step stays as stored",
                    "stored": ["425", "810", "1600", "3200", "6400", "8000", "12000", "15999"],
                    "shown": [425, 810, 1600, 3200, 6400, 8000, 12000, 15999]
                }, {
                    "tag": "short list keeps the rest",
                    "stored": ["400", "800"],
                    "shown": [400, 800, 1500, 2000, 3000, 4000, 5000, 6000]
                }, {
                    "tag": "empty list",
                    "stored": [],
                    "shown": before
                }, {
                    "tag": "out of range clamped",
                    "stored": ["0", "-50", "100", "16050", "99999", "200", "16000", "6000"],
                    "shown": [200, 200, 200, 16000, 16000, 200, 16000, 6000]
                }, {
                    "tag": "text that is no number",
                    "stored": ["abc", "", "800", "x1", "1600", "3200", "6400", "8000"],
                    "shown": [500, 1000, 800, 2000, 1600, 3200, 6400, 8000]
                }, {
                    "tag": "more than eight",
                    "stored": ["400", "800", "1600", "3200", "6400", "8000", "12000", "16000", "200"],
                    "shown": [400, 800, 1600, 3200, 6400, 8000, 12000, 16000]
                },];
        }
        function test_stageValues(data) {
            var before = [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000];
            compare(Scale.stageValues(data.stored, before, 200, 16000), data.shown);
        }

        function test_stageValuesClampThePrevious() {
            compare(Scale.stageValues(["400"], [100, 20000], 200, 6000), [400, 6000, 200, 200, 200, 200, 200, 200]);
        }

        function test_stagesInUse_data() {
            return [{
                    "tag": "as stored",
                    "stored": "5",
                    "offered": 8,
                    "inUse": 5
                }, {
                    "tag": "above the offered",
                    "stored": "7",
                    "offered": 4,
                    "inUse": 4
                }, {
                    "tag": "zero",
                    "stored": "0",
                    "offered": 8,
                    "inUse": 1
                }, {
                    "tag": "unreadable",
                    "stored": "",
                    "offered": 6,
                    "inUse": 6
                }, {
                    "tag": "none offered",
                    "stored": "3",
                    "offered": 0,
                    "inUse": 1
                },];
        }
        function test_stagesInUse(data) {
            compare(Scale.stagesInUse(data.stored, data.offered), data.inUse);
        }

        function test_layout_data() {
            return [{
                    "tag": "1",
                    "count": 1,
                    "sliderGap": 0,
                    "labelGap": 0
                }, {
                    "tag": "2",
                    "count": 2,
                    "sliderGap": 33,
                    "labelGap": 10
                }, {
                    "tag": "3",
                    "count": 3,
                    "sliderGap": 33,
                    "labelGap": 12
                }, {
                    "tag": "4",
                    "count": 4,
                    "sliderGap": 33,
                    "labelGap": 14
                }, {
                    "tag": "5",
                    "count": 5,
                    "sliderGap": 33,
                    "labelGap": 14
                }, {
                    "tag": "6",
                    "count": 6,
                    "sliderGap": 27,
                    "labelGap": 10
                }, {
                    "tag": "7",
                    "count": 7,
                    "sliderGap": 24,
                    "labelGap": 8
                }, {
                    "tag": "8",
                    "count": 8,
                    "sliderGap": 22,
                    "labelGap": 4
                },];
        }
        // The table's gaps between 6 px tracks and 24 px labels, centred on
        // the 232-wide panel, everything inside it.
        function test_layout(data) {
            var n = data.count;
            compare(Scale.sliderCentre(0, n, 232) + Scale.sliderCentre(n - 1, n, 232), 232);
            compare(Scale.labelX(0, n, 232) + 12 + Scale.labelX(n - 1, n, 232) + 12, 232);
            for (var i = 1; i < n; ++i) {
                compare(Scale.sliderCentre(i, n, 232) - Scale.sliderCentre(i - 1, n, 232) - 6, data.sliderGap);
                compare(Scale.labelX(i, n, 232) - Scale.labelX(i - 1, n, 232) - 24, data.labelGap);
            }
            verify(Scale.sliderCentre(0, n, 232) - 6 >= 8);
            verify(Scale.labelX(0, n, 232) >= 4);
            verify(Scale.labelX(n - 1, n, 232) + 24 <= 228);
        }

        function test_reportRate_data() {
            return [{
                    "tag": "125Hz",
                    "stored": "0",
                    "index": 0,
                    "interval": 8
                }, {
                    "tag": "250Hz",
                    "stored": "1",
                    "index": 1,
                    "interval": 4
                }, {
                    "tag": "500Hz",
                    "stored": "2",
                    "index": 2,
                    "interval": 2
                }, {
                    "tag": "1000Hz",
                    "stored": "3",
                    "index": 3,
                    "interval": 1
                }, {
                    "tag": "beyond the list",
                    "stored": "7",
                    "index": 3,
                    "interval": 1
                }, {
                    "tag": "negative",
                    "stored": "-1",
                    "index": 3,
                    "interval": 1
                }, {
                    "tag": "missing",
                    "stored": "",
                    "index": 3,
                    "interval": 1
                },];
        }
        function test_reportRate(data) {
            compare(Scale.rateIndex(data.stored), data.index);
            compare(Scale.reportInterval(data.index), data.interval);
        }
    }

    TestCase {
        name: "LightValues"

        function test_lightValue_data() {
            return [{
                    "tag": "as stored",
                    "stored": ["1", "2", "4"],
                    "count": 4,
                    "value": [1, 2, 4]
                }, {
                    "tag": "empty counts as 0",
                    "stored": [],
                    "count": 4,
                    "value": [0, 0, 0]
                }, {
                    "tag": "short counts as 0",
                    "stored": ["2"],
                    "count": 4,
                    "value": [2, 0, 0]
                }, {
                    "tag": "steps clamped",
                    "stored": ["1", "9", "-3"],
                    "count": 4,
                    "value": [1, 4, 0]
                },
                // An effect the list does not hold is kept as stored, never
                // turned into another one.
                {
                    "tag": "effect beyond the list",
                    "stored": ["4", "1", "2"],
                    "count": 4,
                    "value": [4, 1, 2],
                    "inList": false
                }, {
                    "tag": "effect in a longer list",
                    "stored": ["4", "1", "2"],
                    "count": 5,
                    "value": [4, 1, 2],
                    "inList": true
                }, {
                    "tag": "stored 9",
                    "stored": ["9", "2", "3"],
                    "count": 6,
                    "value": [9, 2, 3],
                    "inList": false
                }, {
                    "tag": "negative effect",
                    "stored": ["-1", "1", "2"],
                    "count": 6,
                    "value": [-1, 1, 2],
                    "inList": false
                }, {
                    "tag": "text",
                    "stored": ["x", "y", "3"],
                    "count": 4,
                    "value": [-1, 0, 3],
                    "inList": false
                },];
        }
        function test_lightValue(data) {
            var value = Lighting.lightValue(data.stored);
            compare(value, data.value);
            compare(Lighting.inList(value[0], data.count), data.inList === undefined ? true : data.inList);
        }

        function test_colourValue_data() {
            return [{
                    "tag": "full",
                    "stored": ["255", "0", "0", "0", "255", "0", "0", "0", "255", "255", "0", "255", "255", "255", "0", "0", "255", "255", "255", "127", "0", "255", "0", "127"],
                    "colours": ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"]
                }, {
                    "tag": "short counts as 0",
                    "stored": ["10", "20", "30", "40"],
                    "colours": ["#0a141e", "#280000", "#000000", "#000000", "#000000", "#000000", "#000000", "#000000"]
                }, {
                    "tag": "clamped",
                    "stored": ["300", "-1", "256", "x", "1", "2"],
                    "colours": ["#ff00ff", "#000102", "#000000", "#000000", "#000000", "#000000", "#000000", "#000000"]
                },];
        }
        function test_colourValue(data) {
            compare(Lighting.colourValue(data.stored), data.colours);
        }

        function test_colourList_data() {
            var colours = ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"];
            var all = [255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255, 255, 0, 0, 255, 255, 255, 127, 0, 255, 0, 127];
            var noEighth = all.slice(0, 21).concat([0, 0, 0]);
            return [{
                    "tag": "plain",
                    "colours": colours,
                    "is55328": false,
                    "effect": 1,
                    "list": all
                }, {
                    "tag": "55328 effect 4 keeps the eighth",
                    "colours": colours,
                    "is55328": true,
                    "effect": 4,
                    "list": all
                }, {
                    "tag": "55328 other effect zeroes it",
                    "colours": colours,
                    "is55328": true,
                    "effect": 1,
                    "list": noEighth
                }, {
                    "tag": "55328 effect 0",
                    "colours": colours,
                    "is55328": true,
                    "effect": 0,
                    "list": noEighth
                },];
        }
        function test_colourList(data) {
            compare(Lighting.colourList(data.colours, data.is55328, data.effect), data.list);
        }

        function test_hexColour_data() {
            return [{
                    "tag": "white",
                    "rgb": [255, 255, 255],
                    "text": "#ffffff"
                }, {
                    "tag": "10, 20, 30",
                    "rgb": [10, 20, 30],
                    "text": "#0a141e"
                }, {
                    "tag": "black",
                    "rgb": [0, 0, 0],
                    "text": "#000000"
                }, {
                    "tag": "leading zero below 16",
                    "rgb": [15, 16, 1],
                    "text": "#0f1001"
                }, {
                    "tag": "clamped",
                    "rgb": [300, -5, 128],
                    "text": "#ff0080"
                }, {
                    "tag": "text",
                    "rgb": ["12", "x", "255"],
                    "text": "#0c00ff"
                },];
        }
        function test_hexColour(data) {
            compare(Lighting.hexColour(data.rgb[0], data.rgb[1], data.rgb[2]), data.text);
            if (data.tag !== "clamped" && data.tag !== "text")
                compare(Lighting.components(data.text), data.rgb);
        }

        function test_componentsOfDamagedText() {
            compare(Lighting.components("#zz"), [0, 0, 0]);
            compare(Lighting.components(undefined), [0, 0, 0]);
            compare(Lighting.components(Qt.color("#0a141e")), [10, 20, 30]);
        }

        function test_percent() {
            compare([0, 1, 2, 3, 4, 7].map(Lighting.percentText), ["0%", "25%", "50%", "75%", "100%", "100%"]);
            compare(Lighting.percents(), [0, 25, 50, 75, 100]);
        }
    }

    TestCase {
        name: "Effects"

        function test_chosen_data() {
            return [{
                    "tag": "0 static",
                    "effect": 0,
                    "is55328": false,
                    "rows": [false, true],
                    "speed": undefined,
                    "brightness": 4
                }, {
                    "tag": "1 breath",
                    "effect": 1,
                    "is55328": false,
                    "rows": [true, false],
                    "speed": 0,
                    "brightness": undefined
                }, {
                    "tag": "2 neon",
                    "effect": 2,
                    "is55328": false,
                    "rows": [true, false],
                    "speed": 0,
                    "brightness": undefined
                }, {
                    "tag": "3 off",
                    "effect": 3,
                    "is55328": false,
                    "rows": [false, false],
                    "speed": undefined,
                    "brightness": 0
                }, {
                    "tag": "4 with 55328",
                    "effect": 4,
                    "is55328": true,
                    "rows": [true, false],
                    "speed": 0,
                    "brightness": undefined
                }, {
                    "tag": "4 otherwise",
                    "effect": 4,
                    "is55328": false,
                    "rows": [false, true],
                    "speed": undefined,
                    "brightness": 4
                }, {
                    "tag": "5",
                    "effect": 5,
                    "is55328": false,
                    "rows": [true, true],
                    "speed": 0,
                    "brightness": 4
                }, {
                    "tag": "6",
                    "effect": 6,
                    "is55328": false,
                    "rows": [false, false],
                    "speed": 0,
                    "brightness": 4
                }, {
                    "tag": "7",
                    "effect": 7,
                    "is55328": false,
                    "rows": [false, true],
                    "speed": undefined,
                    "brightness": 4
                }, {
                    "tag": "8",
                    "effect": 8,
                    "is55328": false,
                    "rows": [true, true],
                    "speed": 0,
                    "brightness": 4
                }, {
                    "tag": "10",
                    "effect": 10,
                    "is55328": true,
                    "rows": [true, true],
                    "speed": 0,
                    "brightness": 4
                },];
        }
        function test_chosen(data) {
            var c = Lighting.chosen(data.effect, data.is55328);
            compare(c.rows, data.rows);
            compare(c.speed, data.speed);
            compare(c.brightness, data.brightness);
            // Loading shows the same rows, except for 8 and up, which leave
            // them as they were.
            compare(Lighting.rows(data.effect, data.is55328), data.effect >= 8 ? null : data.rows);
        }

        function test_heights() {
            compare(Lighting.screenHeight(true, true), 264);
            compare(Lighting.screenHeight(true, false), 224);
            compare(Lighting.screenHeight(false, true), 224);
            compare(Lighting.screenHeight(false, false), 176);
        }

        function test_veil() {
            var taking = [];
            for (var e = 0; e <= 11; ++e) {
                if (Lighting.takesColours(e))
                    taking.push(e);
            }
            compare(taking, [0, 1, 4, 9, 10]);
        }

        function test_squares_data() {
            return [{
                    "tag": "plain, 4 stages",
                    "dpiCount": 4,
                    "colourful": false,
                    "is55328": false,
                    "effect": 1,
                    "shown": [true, true, true, true, false, false, false, false]
                }, {
                    "tag": "plain, 8 stages",
                    "dpiCount": 8,
                    "colourful": false,
                    "is55328": false,
                    "effect": 1,
                    "shown": [true, true, true, true, true, true, true, true]
                }, {
                    "tag": "plain, no stages",
                    "dpiCount": 0,
                    "colourful": false,
                    "is55328": false,
                    "effect": 1,
                    "shown": [false, false, false, false, false, false, false, false]
                }, {
                    "tag": "full colour, 2 stages",
                    "dpiCount": 2,
                    "colourful": true,
                    "is55328": false,
                    "effect": 0,
                    "shown": [true, true, true, true, true, true, true, true]
                }, {
                    "tag": "55328, effect 4",
                    "dpiCount": 8,
                    "colourful": false,
                    "is55328": true,
                    "effect": 4,
                    "shown": [true, true, true, true, true, true, true, false]
                }, {
                    "tag": "55328, effect 1",
                    "dpiCount": 8,
                    "colourful": false,
                    "is55328": true,
                    "effect": 1,
                    "shown": [true, false, false, false, false, false, false, false]
                }, {
                    "tag": "55328 full colour, effect 4",
                    "dpiCount": 4,
                    "colourful": true,
                    "is55328": true,
                    "effect": 4,
                    "shown": [true, true, true, true, true, true, true, false]
                },];
        }
        function test_squares(data) {
            var shown = [];
            for (var k = 0; k < 8; ++k)
                shown.push(Lighting.squareVisible(k, data.dpiCount, data.colourful, data.is55328, data.effect));
            compare(shown, data.shown);
        }
    }

    TestCase {
        name: "HueRing"

        // Position to colour: column p = marker x + 9 - bar x - 1.
        function test_columnColour_data() {
            return [{
                    "tag": "0 red",
                    "p": 0,
                    "colour": "#ff0000"
                }, {
                    "tag": "15 half way to yellow",
                    "p": 15,
                    "colour": "#ff7f00"
                }, {
                    "tag": "30 yellow",
                    "p": 30,
                    "colour": "#ffff00"
                }, {
                    "tag": "45",
                    "p": 45,
                    "colour": "#80ff00"
                }, {
                    "tag": "60 green",
                    "p": 60,
                    "colour": "#00ff00"
                }, {
                    "tag": "90 cyan",
                    "p": 90,
                    "colour": "#00ffff"
                }, {
                    "tag": "120 blue",
                    "p": 120,
                    "colour": "#0000ff"
                }, {
                    "tag": "150 magenta",
                    "p": 150,
                    "colour": "#ff00ff"
                }, {
                    "tag": "179",
                    "p": 179,
                    "colour": "#ff0009"
                }, {
                    "tag": "180 red again",
                    "p": 180,
                    "colour": "#ff0000"
                }, {
                    "tag": "182 still red",
                    "p": 182,
                    "colour": "#ff0000"
                }, {
                    "tag": "183 white",
                    "p": 183,
                    "colour": "#ffffff"
                },];
        }
        function test_columnColour(data) {
            compare(Lighting.hueAt(data.p), data.colour);
        }

        function test_markerColour_data() {
            var bar = 32;
            return [{
                    "tag": "left end",
                    "x": bar - 8,
                    "colour": "#ff0000"
                }, {
                    "tag": "left of the left end",
                    "x": bar - 40,
                    "colour": "#ff0000"
                }, {
                    "tag": "right end is white",
                    "x": bar + 175,
                    "colour": "#ffffff"
                }, {
                    "tag": "beyond the right end is white",
                    "x": bar + 300,
                    "colour": "#ffffff"
                }, {
                    "tag": "just short of the end is red",
                    "x": bar + 174,
                    "colour": "#ff0000"
                }, {
                    "tag": "green",
                    "x": bar + 52,
                    "colour": "#00ff00"
                },];
        }
        function test_markerColour(data) {
            compare(Lighting.markerColour(data.x, 32), data.colour);
        }

        // Colour to position: floor(x) + bar x + 1 - 9, white at the end,
        // colours off the ring at the left end.
        function test_markerX_data() {
            return [{
                    "tag": "red",
                    "colour": "#ff0000",
                    "x": 24
                }, {
                    "tag": "yellow",
                    "colour": "#ffff00",
                    "x": 24 + 30
                }, {
                    "tag": "green",
                    "colour": "#00ff00",
                    "x": 24 + 60
                }, {
                    "tag": "cyan",
                    "colour": "#00ffff",
                    "x": 24 + 91
                }, {
                    "tag": "blue",
                    "colour": "#0000ff",
                    "x": 24 + 121
                }, {
                    "tag": "magenta",
                    "colour": "#ff00ff",
                    "x": 24 + 152
                }, {
                    "tag": "white at the right end",
                    "colour": "#ffffff",
                    "x": 32 + 185 - 2 + 1 - 9
                }, {
                    "tag": "10, 20, 30 at the left end",
                    "colour": "#0a141e",
                    "x": 24
                }, {
                    "tag": "black at the left end",
                    "colour": "#000000",
                    "x": 24
                },];
        }
        function test_markerX(data) {
            compare(Lighting.markerX(data.colour, 32), data.x);
        }

        // A colour of the ring placed on the bar reads back as nearly the
        // same place: within two columns, the rounding of the two mappings.
        function test_roundTrip() {
            for (var p = 0; p <= 179; ++p) {
                var x = Lighting.markerX(Lighting.hueAt(p), 32);
                var back = Lighting.hueColumn(x, 32);
                verify(Math.abs(back - p) <= 2, "column " + p + " came back as " + back);
            }
            compare(Lighting.hueColumn(Lighting.markerX("#ffffff", 32), 32), 183);
        }
    }
}
