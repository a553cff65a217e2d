import QtQuick
import QtTest

// The lighting screen in the real interface, on the real bridge
// and the virtual mouse: effects and their rows, speed and brightness, the
// colour squares, the hue bar's markers, typed components, Save and reset.
InterfaceHost {
    id: top

    // The shipped profile's colours (red, green, blue, magenta, yellow, cyan,
    // orange, pink) and light value (Breath, speed 2, brightness 4).
    readonly property var shippedColours: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"]
    readonly property string shippedBytes: "ff 00 00 00 ff 00 00 00 ff ff 00 ff ff ff 00 00 ff ff ff 7f 00 ff 00 7f"
    // The bar's x in the colour part: a marker runs from 24 to 207.
    readonly property int barX: 32

    function bytesOf(text, first, count) {
        return text.split(" ").slice(first, first + count).join(" ");
    }

    function numbers(list) {
        return (list || []).map(function (v) {
                return Number(v);
            });
    }

    TestCase {
        name: "LightControl"
        when: windowShown

        property var root: null
        property var light: null

        function start(model, profile) {
            rig.reset(model || {});
            var p = profile || {};
            for (var key in p) {
                if (Array.isArray(p[key]))
                    ui_View.setDataList(key, p[key]);
                else
                    ui_View.setData(key, p[key]);
            }
            root = createTemporaryObject(interfaceComponent, top).item;
            verify(root !== null);
            root.initUI();
            root.setProtectUI(0);
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            light = top.findChild(root, "lightControlMain");
            rig.clearRecords();
            return root;
        }

        function child(name) {
            return top.findChild(light, name);
        }

        // What the effect list delivers once it has closed after a choice.
        function choose(effect) {
            light.lightModel.currentSelect = effect;
            light.lightModel.valueChange(effect);
        }

        function shownSquares() {
            var out = [];
            for (var n = 1; n <= 8; ++n)
                out.push(child("colourSquare" + n).visible);
            return out;
        }

        function squareColour(n) {
            return child("colourSquare" + n).color.toString();
        }

        function boxes() {
            return [child("redBox").textValue, child("greenBox").textValue, child("blueBox").textValue];
        }

        function marker(n) {
            return child("colourMarker" + n);
        }

        // Drags the selected marker with the mouse so that its x becomes x
        // (clamped by the screen).
        function dragMarker(n, x) {
            var m = marker(n);
            var from = m.mapToItem(root, 9, 14);
            var dx = x - m.x;
            mousePress(root, from.x, from.y);
            for (var i = 1; i <= 5; ++i)
                mouseMove(root, from.x + dx * i / 5, from.y, -1, Qt.LeftButton);
            verify(!light.isSave);
            mouseRelease(root, from.x + dx, from.y);
            verify(light.isSave);
        }

        // Types a number into a box and leaves the box with the mouse (by
        // clicking the next one) or with Enter.
        function type(boxName, text) {
            var input = child(boxName).txtInput;
            mouseClick(input);
            verify(input.activeFocus);
            input.selectAll();
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function typeColour(r, g, b) {
            type("redBox", r);
            type("greenBox", g);
            type("blueBox", b);
            keyClick(Qt.Key_Return);
            verify(!child("blueBox").txtInput.activeFocus);
        }

        function clickSave() {
            mouseClick(top.findChild(root, "saveButton"));
        }

        function test_effectList_data() {
            return [{
                    "tag": "plain",
                    "model": {},
                    "entries": [1, 2, 3, 4]
                }, {
                    "tag": "full colour",
                    "model": {
                        "colorful": true
                    },
                    "entries": [1, 2, 3, 4, 8]
                }, {
                    "tag": "55328",
                    "model": {
                        "is55328": true
                    },
                    "entries": [1, 2, 3, 4, 15]
                }, {
                    "tag": "full colour 55328",
                    "model": {
                        "colorful": true,
                        "is55328": true
                    },
                    "entries": [1, 2, 3, 4, 8, 15]
                },];
        }
        // The extra entries are added once, at the first load; the texts
        // come from the language table.
        function test_effectList(data) {
            start(data.model);
            var list = light.lightModel;
            compare(list.count, data.entries.length);
            for (var i = 0; i < data.entries.length; ++i)
                compare(list.mdItems.get(i).textValue, light.lightControlLang[data.entries[i]]);
            compare(light.lightControlLang[1], "常亮");
            // The stored Breath, speed 2, brightness 4.
            compare(list.currentSelect, 1);
            compare(light.speedStep, 2);
            compare(light.brightnessStep, 4);
            compare(child("speedBox").text, "50%");
            light.init(true, false);
            compare(list.count, data.entries.length);
        }

        function test_chooseEffect_data() {
            return [{
                    "tag": "0 static",
                    "model": {},
                    "effect": 0,
                    "rows": [false, true],
                    "height": 224,
                    "speed": 2,
                    "brightness": 4,
                    "veil": false
                }, {
                    "tag": "1 breath",
                    "model": {},
                    "effect": 1,
                    "rows": [true, false],
                    "height": 224,
                    "speed": 0,
                    "brightness": 4,
                    "veil": false
                }, {
                    "tag": "2 neon",
                    "model": {},
                    "effect": 2,
                    "rows": [true, false],
                    "height": 224,
                    "speed": 0,
                    "brightness": 4,
                    "veil": true
                }, {
                    "tag": "3 off",
                    "model": {},
                    "effect": 3,
                    "rows": [false, false],
                    "height": 176,
                    "speed": 2,
                    "brightness": 0,
                    "veil": true
                }, {
                    "tag": "4 twinkling",
                    "model": {
                        "colorful": true
                    },
                    "effect": 4,
                    "rows": [false, true],
                    "height": 224,
                    "speed": 2,
                    "brightness": 4,
                    "veil": false
                }, {
                    "tag": "4 breath loop on 55328",
                    "model": {
                        "is55328": true
                    },
                    "effect": 4,
                    "rows": [true, false],
                    "height": 224,
                    "speed": 0,
                    "brightness": 4,
                    "veil": false
                }, {
                    "tag": "5 breath loop after twinkling",
                    "model": {
                        "colorful": true,
                        "is55328": true
                    },
                    "effect": 5,
                    "rows": [true, true],
                    "height": 264,
                    "speed": 0,
                    "brightness": 4,
                    "veil": true
                },];
        }
        // A chosen effect shows its rows with their start values, selects
        // square 1 and veils the colours unless it takes them.
        function test_chooseEffect(data) {
            start(data.model);
            marker(1).x = 100;
            light.selectSquare(2, true);
            compare(light.selectColorBlock, 2);
            choose(data.effect);
            compare(child("speed").visible, data.rows[0]);
            compare(child("brightness").visible, data.rows[1]);
            compare(light.height, data.height);
            compare(light.speedStep, data.speed);
            compare(light.brightnessStep, data.brightness);
            compare(child("speedBox").text, (data.speed * 25) + "%");
            compare(child("brightnessBox").text, (data.brightness * 25) + "%");
            compare(child("speedSlider").segmentValue, data.speed);
            compare(child("brightnessSlider").segmentValue, data.brightness);
            compare(child("colourVeil").visible, data.veil);
            compare(light.selectColorBlock, 0);
            compare(marker(1).x, 100);
            verify(light.isSave);
        }

        // OFF chosen with the mouse: both rows go, brightness is step 0 and
        // the veil swallows clicks on the colours.
        function test_offWithTheMouse() {
            start({}, {
                    "mouse/dpiCount": 8
                });
            var list = light.lightModel;
            mouseClick(list);
            tryVerify(function () {
                    return list.isDrop;
                }, 2000);
            mouseClick(list, 40, 24 + 3 * 24 + 12);
            tryCompare(light, "height", 176, 2000);
            verify(!child("speed").visible && !child("brightness").visible);
            compare(light.brightnessStep, 0);
            verify(child("colourVeil").visible);
            mouseClick(child("colourSquare3"));
            compare(light.selectColorBlock, 0);
            clickSave();
            compare(numbers(rig.profileValue("mouse/lightValue")), [3, 2, 0]);
            compare(rig.blocks()[0], "0d 00 00 02 00 00 00");
        }

        function test_squares_data() {
            return [{
                    "tag": "plain, 4 stages",
                    "model": {},
                    "profile": {
                        "mouse/dpiCount": 4,
                        "mouse/currentDpiCount": 4
                    },
                    "effect": 1,
                    "shown": [true, true, true, true, false, false, false, false]
                }, {
                    "tag": "plain, 8 stages",
                    "model": {},
                    "profile": {
                        "mouse/dpiCount": 8
                    },
                    "effect": 1,
                    "shown": [true, true, true, true, true, true, true, true]
                }, {
                    "tag": "full colour, 2 stages",
                    "model": {
                        "colorful": true
                    },
                    "profile": {
                        "mouse/dpiCount": 2,
                        "mouse/currentDpiCount": 2
                    },
                    "effect": 0,
                    "shown": [true, true, true, true, true, true, true, true]
                }, {
                    "tag": "55328, Breath",
                    "model": {
                        "is55328": true
                    },
                    "profile": {},
                    "effect": 1,
                    "shown": [true, false, false, false, false, false, false, false]
                }, {
                    "tag": "55328, Breath Loop",
                    "model": {
                        "is55328": true
                    },
                    "profile": {},
                    "effect": 4,
                    "shown": [true, true, true, true, true, true, true, false]
                },];
        }
        // Which squares show; hidden squares' colours are still saved and
        // sent (family 553 without 55328: 10H twice with all 24 bytes).
        function test_squares(data) {
            start(data.model, data.profile);
            choose(data.effect);
            compare(shownSquares(), data.shown);
            for (var n = 1; n <= 8; ++n)
                compare(squareColour(n), shippedColours[n - 1]);
            if (data.model.is55328)
                return;
            light.saveData(true, 2);
            compare(numbers(rig.profileValue("mouse/colorValue")), shippedBytes.split(" ").map(function (h) {
                        return parseInt(h, 16);
                    }));
            var type = data.model.colorful ? "00" : "01";
            compare(rig.blocks(), ["10 " + type + " 18 00 00 00 00", "10 " + type + " 18 00 00 00 00"]);
            compare(rig.data(), [shippedBytes, shippedBytes]);
        }

        function test_squareClick() {
            start({}, {
                    "mouse/dpiCount": 8
                });
            mouseClick(child("colourSquare3"));
            compare(light.selectColorBlock, 2);
            for (var n = 1; n <= 8; ++n)
                compare(marker(n).visible, n === 3);
            compare(marker(3).x, 24 + 121);
            compare(boxes(), ["0", "0", "255"]);
            verify(!light.isSave);
        }

        function test_typedComponents_data() {
            return [{
                    "tag": "255, 255, 255",
                    "rgb": ["255", "255", "255"],
                    "colour": "#ffffff",
                    "x": 207
                }, {
                    "tag": "10, 20, 30",
                    "rgb": ["10", "20", "30"],
                    "colour": "#0a141e",
                    "x": 24
                }, {
                    "tag": "0, 255, 0",
                    "rgb": ["0", "255", "0"],
                    "colour": "#00ff00",
                    "x": 24 + 60
                },];
        }
        // Typed components colour the square exactly; the marker goes to the
        // colour's place on the bar, white to its right end, colours off the
        // ring to its left end.
        function test_typedComponents(data) {
            start({
                    "colorful": true
                });
            choose(0);
            mouseClick(child("colourSquare2"));
            light.isSave = false;
            typeColour(data.rgb[0], data.rgb[1], data.rgb[2]);
            compare(squareColour(2), data.colour);
            compare(marker(2).x, data.x);
            compare(marker(2).colour, data.colour);
            compare(boxes(), data.rgb);
            verify(light.isSave);
            clickSave();
            compare(numbers(rig.profileValue("mouse/colorValue")).slice(3, 6), data.rgb.map(Number));
        }

        // Save takes a component still being typed, and leaves nothing
        // pending.
        function test_saveWhileTyping() {
            start({
                    "colorful": true
                });
            choose(0);
            light.isSave = false;
            type("greenBox", "128");
            verify(light.isSave);
            clickSave();
            verify(!light.isSave);
            compare(squareColour(1), "#ff8000");
            compare(numbers(rig.profileValue("mouse/colorValue")).slice(0, 3), [255, 128, 0]);
            compare(rig.data()[0].split(" ").slice(0, 3).join(" "), "ff 80 00");
        }

        // Text the validator lets through above 255 is read as 255.
        function test_typedComponentIsClamped() {
            start({
                    "colorful": true
                });
            choose(0);
            var red = child("redBox");
            red.txtInput.forceActiveFocus();
            red.textValue = "300";
            red.closeFocus();
            compare(red.textValue, "255");
            compare(squareColour(1), "#ff0000");
        }

        function test_dragMarker_data() {
            return [{
                    "tag": "right end is white",
                    "x": 400,
                    "colour": "#ffffff",
                    "rgb": ["255", "255", "255"]
                }, {
                    "tag": "just short of it is red",
                    "x": 206,
                    "colour": "#ff0000",
                    "rgb": ["255", "0", "0"]
                }, {
                    "tag": "green",
                    "x": 24 + 60,
                    "colour": "#00ff00",
                    "rgb": ["0", "255", "0"]
                }, {
                    "tag": "left end is red",
                    "x": -100,
                    "colour": "#ff0000",
                    "rgb": ["255", "0", "0"]
                },];
        }
        // Dragging a marker colours its square and the boxes as it moves;
        // the release marks the change.
        function test_dragMarker(data) {
            start({
                    "colorful": true
                });
            choose(0);
            mouseClick(child("colourSquare4"));
            light.isSave = false;
            dragMarker(4, data.x);
            compare(squareColour(4), data.colour);
            compare(marker(4).colour, data.colour);
            compare(boxes(), data.rgb);
            verify(marker(4).x >= 24 && marker(4).x <= 207);
        }

        function test_speedByClick() {
            start({});
            var s = child("speedSlider");
            compare(light.speedStep, 2);
            mouseClick(s, 20, 3);
            tryCompare(light, "speedStep", 1, 2000);
            compare(child("speedBox").text, "25%");
            verify(light.isSave);
            mouseClick(s, s.width - 1, 3);
            tryCompare(light, "speedStep", 4, 2000);
            compare(child("speedBox").text, "100%");
        }

        function test_saveAfterChange_data() {
            var green = "00 ff 00 00 ff 00 00 00 ff ff 00 ff ff ff 00 00 ff ff ff 7f 00 ff 00 7f";
            return [{
                    "tag": "553",
                    "model": {},
                    "blocks": ["0d 01 05 02 00 00 00", "10 01 18 00 00 00 00", "10 01 18 00 00 00 00"],
                    "data": [green, green]
                }, {
                    "tag": "553 full colour",
                    "model": {
                        "colorful": true
                    },
                    "blocks": ["0d 01 80 00 00 00 00", "10 00 18 00 00 00 00", "10 00 18 00 00 00 00"],
                    "data": [green, green]
                }, {
                    "tag": "560 full colour gun",
                    "model": {
                        "family560": true,
                        "colorful": true,
                        "gun": true
                    },
                    "blocks": ["0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00", "0c 03 80 00 00 00 00", "0c 04 80 00 00 00 00", "0c 00 80 00 00 00 00"],
                    "images": true,
                    "effect": "01 80 00",
                    "colours": green
                },];
        }
        // Static, brightness 50 %, square 1 dragged to green, then Save:
        // stored in the profile and sent as the model's device operations
        // prescribe.
        function test_saveAfterChange(data) {
            start(data.model, {
                    "mouse/dpiCount": 8
                });
            choose(0);
            mouseClick(child("brightnessSlider"), 40, 3);
            tryCompare(light, "brightnessStep", 2, 2000);
            verify(light.isSave);
            light.isSave = false;
            dragMarker(1, 24 + 60);
            compare(rig.blocks(), []);
            clickSave();
            verify(!light.isSave);
            compare(numbers(rig.profileValue("mouse/lightValue")), [0, 2, 2]);
            compare(numbers(rig.profileValue("mouse/colorValue")).slice(0, 3), [0, 255, 0]);
            compare(rig.blocks(), data.blocks);
            if (!data.images) {
                compare(rig.data(), data.data);
                return;
            }
            var images = rig.data();
            compare(images.length, 5);
            for (var i = 0; i < 4; ++i) {
                compare(bytesOf(images[i], 0, 1), "0" + (i + 1));
                compare(bytesOf(images[i], 71, 3), data.effect);
            }
            compare(bytesOf(images[4], 0, 1), "00");
            compare(bytesOf(images[4], 24, 24), data.colours);
        }

        function test_eighthColourOf55328_data() {
            var noEighth = shippedBytes.split(" ").slice(0, 21).concat(["00", "00", "00"]).join(" ");
            return [{
                    "tag": "553 Breath",
                    "model": {
                        "is55328": true
                    },
                    "effect": 1,
                    "stored": "0, 0, 0",
                    "blocks": ["0d 02 01 01 00 00 00", "0c ff 00 00 00 00 00"],
                    "data": []
                }, {
                    "tag": "553 Breath Loop",
                    "model": {
                        "is55328": true
                    },
                    "effect": 4,
                    "stored": "255, 0, 127",
                    "blocks": ["0d 02 01 03 00 00 00", "10 00 18 00 00 00 00"],
                    "data": [shippedBytes]
                }, {
                    "tag": "560 Breath",
                    "model": {
                        "is55328": true,
                        "family560": true
                    },
                    "effect": 1,
                    "stored": "0, 0, 0",
                    "image": noEighth
                }, {
                    "tag": "560 Static",
                    "model": {
                        "is55328": true,
                        "family560": true
                    },
                    "effect": 0,
                    "stored": "0, 0, 0",
                    "image": noEighth
                }, {
                    "tag": "560 Breath Loop",
                    "model": {
                        "is55328": true,
                        "family560": true
                    },
                    "effect": 4,
                    "stored": "255, 0, 127",
                    "image": shippedBytes
                },];
        }
        // With the 55328 flag the eighth colour is stored and sent as 0, 0, 0
        // unless the effect is 4; the square keeps its colour on screen.
        function test_eighthColourOf55328(data) {
            start(data.model);
            choose(data.effect);
            clickSave();
            compare(numbers(rig.profileValue("mouse/colorValue")).slice(21).join(", "), data.stored);
            compare(squareColour(8), "#ff007f");
            if (data.image) {
                var images = rig.data();
                compare(bytesOf(images[images.length - 1], 104, 24), data.image);
                return;
            }
            compare(rig.blocks(), data.blocks);
            compare(rig.data(), data.data);
        }

        function test_damagedStoredValues_data() {
            return [{
                    "tag": "short values",
                    "light": ["2", "3"],
                    "colours": ["10", "20", "30", "40"],
                    "effect": 2,
                    "speed": 3,
                    "brightness": 0,
                    "squares": ["#0a141e", "#280000", "#000000"],
                    "sent": "0d 03 0c 02 00 00 00"
                }, {
                    "tag": "out of range",
                    "light": ["9", "7", "-1"],
                    "colours": ["300", "-1", "256", "x", "1", "2"],
                    "effect": -1,
                    "speed": 4,
                    "brightness": 0,
                    "squares": ["#ff00ff", "#000102", "#000000"],
                    "kept": true
                }, {
                    "tag": "empty",
                    "light": [],
                    "colours": [],
                    "effect": 0,
                    "speed": 0,
                    "brightness": 0,
                    "squares": ["#000000", "#000000", "#000000"],
                    "sent": "0d 01 01 02 00 00 00"
                },];
        }
        // Damaged stored values break nothing and are not sent as garbage:
        // missing places are 0, steps and components clamped. An effect the
        // list does not hold selects nothing and is kept: neither rewritten
        // nor sent.
        function test_damagedStoredValues(data) {
            start({}, {
                    "mouse/lightValue": data.light,
                    "mouse/colorValue": data.colours,
                    "mouse/dpiCount": 8
                });
            compare(light.lightModel.currentSelect, data.effect);
            compare(light.lightModel.textValue, data.kept ? "" : light.lightControlLang[data.effect + 1]);
            compare(light.speedStep, data.speed);
            compare(light.brightnessStep, data.brightness);
            for (var n = 1; n <= 3; ++n)
                compare(squareColour(n), data.squares[n - 1]);
            light.isSave = true;
            clickSave();
            if (data.kept) {
                compare(rig.profileValue("mouse/lightValue"), data.light);
                verify(rig.blocks().every(function (b) {
                            return b.indexOf("0d") !== 0;
                        }));
            } else {
                compare(numbers(rig.profileValue("mouse/lightValue")), [data.effect, data.speed, data.brightness]);
                compare(rig.blocks()[0], data.sent);
            }
            var stored = numbers(rig.profileValue("mouse/colorValue"));
            compare(stored.length, 24);
            verify(stored.every(function (v) {
                        return v >= 0 && v <= 255;
                    }));
        }

        // The reset image loads the default profile's light and colours,
        // marks the change and sends nothing until Save.
        function test_resetImage() {
            start({
                    "colorful": true
                }, {
                    "mouse/lightValue": ["0", "1", "1"],
                    "mouse/colorValue": ["1", "2", "3", "4", "5", "6"]
                });
            compare(squareColour(1), "#010203");
            mouseClick(child("lightReset"));
            compare(light.lightModel.currentSelect, 1);
            compare(light.speedStep, 2);
            compare(light.brightnessStep, 4);
            for (var n = 1; n <= 8; ++n)
                compare(squareColour(n), shippedColours[n - 1]);
            verify(light.isSave);
            compare(rig.blocks(), []);
            clickSave();
            compare(numbers(rig.profileValue("mouse/lightValue")), [1, 2, 4]);
        }
    }
}
