import QtQuick
import QtTest
import "qrc:/modules/qml/R4/dpiscale.js" as Scale

// The performance screens in the real interface, on the real
// bridge and the virtual mouse: the DPI screen's sliders, stage count and
// current stage, and the report-rate panel. Assertions are on the labels the
// user sees, the profile file and the reports the mouse received.
InterfaceHost {
    id: top

    // The shipped profile: sensor 3389 (code = DPI / 50, low 8 bits; bit i of
    // bytes 82 and 83 set for a stage above 12799), five stages in use.
    readonly property var shipped: [400, 800, 1600, 3200, 6400, 8000, 12000, 16000]

    function hex(bytes) {
        return bytes.map(function (b) {
                return (b < 16 ? "0" : "") + b.toString(16);
            }).join(" ");
    }

    // Bytes first .. first + count - 1 of a data stage given as hex text.
    function bytesOf(text, first, count) {
        return text.split(" ").slice(first, first + count).join(" ");
    }

    function numbers(list) {
        return (list || []).map(function (v) {
                return Number(v);
            });
    }

    TestCase {
        id: test
        name: "DpiSetting"
        when: windowShown

        property var root: null
        property var dpi: null

        // A fresh folder and mouse for the model, with configuration and
        // profile values changed before the interface starts.
        function start(model, config, profile) {
            rig.reset(model || {});
            var c = config || {};
            for (var k in c)
                ui_View.setGlobalData(k, c[k]);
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
            dpi = top.findChild(root, "dpiSettingMain");
            rig.clearRecords();
            return root;
        }

        function slider(n) {
            return top.findChild(dpi, "dpiSlider" + n);
        }

        function label(n) {
            return top.findChild(dpi, "dpiValue" + n).text;
        }

        function labels() {
            var out = [];
            for (var n = 1; n <= 8; ++n)
                out.push(Number(label(n)));
            return out;
        }

        // Drags stage n's handle with the mouse until its left edge (along
        // the track) is at `position`; positions outside the travel push
        // the handle against the end.
        function dragTo(n, position) {
            var s = slider(n);
            var handle = top.findChild(s, "handle");
            var from = s.mapToItem(root, handle.x + 6, 0);
            var to = s.mapToItem(root, position + 6, 0);
            mousePress(root, from.x, from.y);
            for (var i = 1; i <= 4; ++i)
                mouseMove(root, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4, -1, Qt.LeftButton);
            mouseRelease(root, to.x, to.y);
            return handle.x;
        }

        function clickSave() {
            mouseClick(top.findChild(root, "saveButton"));
        }

        // Opens the stage-count list with the mouse and chooses entry i.
        function chooseStages(i) {
            var list = dpi.dpiSegment;
            mouseClick(list);
            tryVerify(function () {
                    return list.isDrop;
                }, 2000);
            mouseClick(list, list.width / 2, 24 + 24 * i + 12);
            tryVerify(function () {
                    return dpi.currentDpiCount === i + 1;
                }, 2000);
        }

        function test_sliderScale_data() {
            return [{
                    "tag": "200 .. 6000",
                    "config": {
                        "mouse/maxDPI": 6000
                    },
                    "min": 200,
                    "max": 6000
                }, {
                    "tag": "Q718 200 .. 16000",
                    "config": {},
                    "min": 200,
                    "max": 16000
                },];
        }
        // The slider's bottom gives the lowest DPI and its top the highest;
        // every place between shows a multiple of 50 by the scale formula.
        function test_sliderScale(data) {
            start({}, data.config);
            compare(dpi.maxDPI, data.max);
            verify(!dpi.isSave);
            compare(dragTo(1, -50), 3);
            compare(label(1), String(data.min));
            verify(dpi.isSave);
            compare(dragTo(1, 400), 161);
            compare(label(1), String(data.max));
            for (var position of [4, 40, 82, 119, 160]) {
                compare(dragTo(1, position), position);
                var shown = Number(label(1));
                compare(shown, Scale.positionToDpi(position, data.min, data.max, 50));
                compare(shown % 50, 0);
            }
            var value = Number(label(1));
            clickSave();
            var expected = shipped.map(function (v) {
                    return Math.min(v, data.max);
                });
            expected[0] = value;
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), expected);
            verify(!dpi.isSave);
        }

        // A load followed by a save leaves every stored stage as it was,
        // also values the slider's pixel grid cannot reach.
        function test_loadThenSaveKeepsStoredValues() {
            var stored = [425, 810, 1600, 3250, 6400, 8000, 12000, 15999];
            start({}, {}, {
                    "mouse/dpiValueArray": stored
                });
            compare(labels(), stored);
            dpi.saveData(false);
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), stored);
            compare(rig.blocks(), []);
        }

        function test_damagedStoredList_data() {
            return [{
                    "tag": "short list",
                    "stored": ["400", "800"],
                    "shown": [400, 800, 1500, 2000, 3000, 4000, 5000, 6000]
                }, {
                    "tag": "out of range",
                    "stored": ["100", "-5", "20000", "16050", "6400", "8000", "12000", "99999"],
                    "shown": [200, 200, 16000, 16000, 6400, 8000, 12000, 16000]
                }, {
                    "tag": "no numbers",
                    "stored": ["abc", "", "1600", "3200", "6400", "8000", "12000", "16000"],
                    "shown": [500, 1000, 1600, 3200, 6400, 8000, 12000, 16000]
                },];
        }
        // Shown, stored and sent clamped to minDPI .. maxDPI; a short list
        // leaves the missing stages as the screen had them.
        function test_damagedStoredList(data) {
            start({}, {}, {
                    "mouse/dpiValueArray": data.stored
                });
            compare(labels(), data.shown);
            dpi.isSave = true;
            clickSave();
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), data.shown);
            // Family 553, five stages in use: the codes of stages 6 to 8 are 80.
            var codes = data.shown.map(function (v, i) {
                    return i < 5 ? (Math.floor(v / 50) & 0xff) : 0x80;
                });
            compare(rig.blocks()[0], "11 05 08 00 00 00 00");
            compare(rig.data()[0], hex(codes));
        }

        // A model claiming more than eight stages leaves the sliders, the
        // stage list and the counts as they were; the configuration and the
        // DPI list are still read.
        function test_dpiCountAboveEight() {
            start({}, {}, {
                    "mouse/dpiCount": 9,
                    "mouse/currentDpiCount": 7
                });
            compare(dpi.dpiCount, 4);
            compare(dpi.currentDpiCount, 4);
            compare(dpi.dpiSegment.count, 8);
            compare(dpi.maxDPI, 16000);
            compare(numbers(dpi.dpiValueArray), shipped);
            for (var n = 1; n <= 8; ++n) {
                compare(label(n), "2000");
                compare(top.findChild(dpi, "dpiStage" + n).visible, n <= 4);
            }
            compare(top.findChild(root, "lightControlMain").dpiCount, 4);
        }

        function test_stageCountList() {
            start({}, {}, {
                    "mouse/dpiCount": 6,
                    "mouse/currentDpiCount": 3
                });
            compare(dpi.dpiSegment.count, 6);
            compare(dpi.dpiSegment.textValue, "3");
            verify(!dpi.isSave);
            // Entries are only ever removed: a later, larger count keeps six.
            ui_View.setData("mouse/dpiCount", 8);
            dpi.init(false, false);
            compare(dpi.dpiSegment.count, 6);
        }

        function test_oneStage_data() {
            var all = "08 10 20 40 80 a0 f0 40";
            return [{
                    "tag": "553",
                    "model": {},
                    "blocks": ["11 01 08 00 00 00 00"],
                    "data": ["08 80 80 80 80 80 80 80"]
                }, {
                    "tag": "560 gun",
                    "model": {
                        "family560": true,
                        "gun": true
                    },
                    "blocks": ["0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00", "0c 03 80 00 00 00 00", "0c 04 80 00 00 00 00"],
                    "images": [1, 2, 3, 4],
                    "codes": all
                },];
        }
        // One stage in use hides seven sliders, yet all eight values are
        // stored and handed to the device operation.
        function test_oneStage(data) {
            start(data.model);
            chooseStages(0);
            verify(dpi.isSave);
            for (var n = 1; n <= 8; ++n) {
                compare(top.findChild(dpi, "dpiStage" + n).visible, n === 1);
                compare(top.findChild(dpi, "dpiValue" + n).visible, n === 1);
            }
            clickSave();
            compare(Number(rig.profileValue("mouse/currentDpiCount")), 1);
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), shipped);
            compare(rig.blocks(), data.blocks);
            if (data.data) {
                compare(rig.data(), data.data);
            } else {
                var images = rig.data();
                compare(images.length, data.images.length);
                for (var i = 0; i < images.length; ++i) {
                    compare(bytesOf(images[i], 0, 1), "0" + data.images[i]);
                    compare(bytesOf(images[i], 84, 8), data.codes);
                    compare(bytesOf(images[i], 92, 8), data.codes);
                    compare(bytesOf(images[i], 100, 1), "01");
                }
            }
        }

        // Every stage count spreads its sliders and labels over the panel.
        function test_layout() {
            start({});
            for (var i = 0; i < 8; ++i) {
                dpi.dpiSegment.currentSelect = i;
                dpi.dpiSegment.valueChange(i);
                compare(dpi.currentDpiCount, i + 1);
                for (var n = 1; n <= 8; ++n) {
                    var stage = top.findChild(dpi, "dpiStage" + n);
                    compare(stage.visible, n <= i + 1);
                    if (!stage.visible)
                        continue;
                    var handle = top.findChild(slider(n), "handle");
                    var centre = handle.mapToItem(dpi, 6, 6);
                    compare(Math.round(centre.x), Math.round(Scale.sliderCentre(n - 1, i + 1, 232)));
                    var text = top.findChild(dpi, "dpiValue" + n);
                    var left = text.mapToItem(dpi, 0, 0);
                    verify(left.x >= 0 && left.x + text.width <= 232);
                    verify(left.y + text.height <= 256);
                }
            }
        }

        // Eight stages of the widest value of the range: every label shows
        // its value whole, in one size, without running into its neighbour.
        function test_labelsFitTheWidestValue() {
            start({}, {
                    "mouse/minDPI": 200,
                    "mouse/maxDPI": 16000
                }, {
                    "mouse/currentDpiCount": 8,
                    "mouse/dpiValueArray": [16000, 200, 16000, 16000, 1600, 16000, 16000, 16000]
                });
            compare(dpi.currentDpiCount, 8);
            var size = top.findChild(dpi, "dpiValue1").font.pixelSize;
            var previousRight = -1;
            for (var n = 1; n <= 8; ++n) {
                var text = top.findChild(dpi, "dpiValue" + n);
                compare(text.font.pixelSize, size, "size of label " + n);
                verify(text.contentWidth <= text.width, "label " + n + " is cut: " + text.contentWidth);
                var left = text.mapToItem(dpi, 0, 0).x;
                verify(left >= previousRight, "label " + n + " overlaps its neighbour");
                previousRight = left + text.width;
            }
            compare(label(1), "16000");
            verify(size >= 8, "labels too small to read: " + size);
        }

        function test_dragThenSave_data() {
            var codes = "08 40 20 40 80 a0 f0 40";
            return [{
                    "tag": "553",
                    "model": {},
                    "blocks": ["11 05 08 00 00 00 00"],
                    "data": ["08 40 20 40 80 80 80 80"]
                }, {
                    "tag": "560",
                    "model": {
                        "family560": true
                    },
                    "blocks": ["0c 01 80 00 00 00 00"],
                    "images": [1],
                    "codes": codes
                }, {
                    "tag": "560 gun",
                    "model": {
                        "family560": true,
                        "gun": true
                    },
                    "blocks": ["0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00", "0c 03 80 00 00 00 00", "0c 04 80 00 00 00 00"],
                    "images": [1, 2, 3, 4],
                    "codes": codes
                },];
        }
        // Save after a drag sends what the device operation prescribes for
        // the model: family 553 the DPI set, family 560 the profile images
        // (all four on a gun model).
        function test_dragThenSave(data) {
            start(data.model);
            dragTo(2, 400);
            compare(label(2), "16000");
            verify(dpi.isSave);
            compare(rig.blocks(), []);
            clickSave();
            var expected = shipped.slice();
            expected[1] = 16000;
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), expected);
            compare(rig.blocks(), data.blocks);
            if (data.data) {
                compare(rig.data(), data.data);
                return;
            }
            var images = rig.data();
            compare(images.length, data.images.length);
            for (var i = 0; i < images.length; ++i) {
                compare(bytesOf(images[i], 0, 1), "0" + data.images[i]);
                // Stages 2 and 8 are above 12799.
                compare(bytesOf(images[i], 82, 2), "82 82");
                compare(bytesOf(images[i], 84, 8), data.codes);
                compare(bytesOf(images[i], 92, 8), data.codes);
                compare(bytesOf(images[i], 100, 1), "1f");
            }
        }

        function isOrange(c) {
            return Qt.colorEqual(c, "#cf3e00");
        }

        // The stage the mouse runs on is drawn orange and follows the
        // mouse's DPI button: reported by the listener, and read again by a
        // later initUI.
        function test_currentStageFollowsTheMouse() {
            start({
                    "family560": true
                });
            rig.pressDpiButton(3);
            compare(rig.dpiStage(), 3);
            root.setCurrentDPI(3);
            for (var n = 1; n <= 5; ++n) {
                compare(isOrange(slider(n).colorS), n === 3, "slider " + n);
                compare(isOrange(top.findChild(dpi, "dpiValue" + n).color), n === 3, "label " + n);
            }
            root.setCurrentDPI(0);
            compare(dpi.currentDPI, 2);
            rig.pressDpiButton(5);
            root.initUI();
            compare(dpi.currentDPI, 4);
            verify(isOrange(slider(5).colorS));
            verify(!isOrange(slider(3).colorS));
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
        }

        // The reset image loads the default profile's stages, keeps the
        // stage count and sends nothing until Save.
        function test_resetImage() {
            start({}, {}, {
                    "mouse/dpiValueArray": [500, 900, 1700, 3300, 6500, 8100, 12100, 15000]
                });
            chooseStages(1);
            dragTo(1, 100);
            dpi.isSave = false;
            rig.clearRecords();
            var reset = top.findChild(dpi, "dpiReset");
            mouseClick(reset);
            compare(labels(), shipped);
            compare(dpi.currentDpiCount, 2);
            verify(dpi.isSave);
            compare(rig.blocks(), []);
            clickSave();
            compare(numbers(rig.profileValue("mouse/dpiValueArray")), shipped);
            compare(Number(rig.profileValue("mouse/currentDpiCount")), 2);
        }
    }

    TestCase {
        name: "ReportRate"
        when: windowShown

        function start(model) {
            rig.reset(model || {});
            var root = createTemporaryObject(interfaceComponent, top).item;
            root.initUI();
            root.setProtectUI(0);
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            rig.clearRecords();
            return root;
        }

        function test_choose125Hz_data() {
            return [{
                    "tag": "553",
                    "model": {},
                    "profiles": [1]
                }, {
                    "tag": "560",
                    "model": {
                        "family560": true
                    },
                    "profiles": [1, 2, 3, 4]
                },];
        }
        // End to end at the layout's positions: the panel is 232 wide in the
        // left column at x 24, its list 120 wide 8 px from its right edge.
        function test_choose125Hz(data) {
            var root = start(data.model);
            var list = top.findChild(root, "reportRateList");
            var panel = top.findChild(root, "reportRateMain");
            var panelAt = panel.mapToItem(root, 0, 0);
            compare(panelAt.x, 24);
            var box = list.mapToItem(root, 0, 0);
            compare(box.x, 24 + 232 - 8 - 120);
            compare(box.y, panelAt.y + (42 - 24) / 2);
            compare(list.textValue, "1000Hz");
            mouseClick(root, box.x + 60, box.y + 12);
            tryVerify(function () {
                    return list.isDrop;
                }, 2000);
            // "125Hz" is the first entry, right under the box.
            mouseClick(root, box.x + 40, box.y + 24 + 12);
            tryVerify(function () {
                    return Number(rig.profileValue("mouse/reportRate")) === 0;
                }, 2000);
            compare(list.textValue, "125Hz");
            for (var p of data.profiles)
                compare(rig.reportRate(p), 8);
        }

        function test_initSends_data() {
            return [{
                    "tag": "250Hz",
                    "stored": 1,
                    "shown": "250Hz",
                    "rate": 4
                }, {
                    "tag": "500Hz",
                    "stored": 2,
                    "shown": "500Hz",
                    "rate": 2
                }, {
                    "tag": "index beyond the list",
                    "stored": 7,
                    "shown": "1000Hz",
                    "rate": 1
                }, {
                    "tag": "negative index",
                    "stored": -2,
                    "shown": "1000Hz",
                    "rate": 1
                },];
        }
        // A profile change reloads the stored index and sends its interval.
        function test_initSends(data) {
            var root = start({});
            ui_View.setData("mouse/reportRate", data.stored);
            var panel = top.findChild(root, "reportRateMain");
            panel.init(false);
            compare(rig.blocks(), []);
            panel.init(true);
            compare(top.findChild(root, "reportRateList").textValue, data.shown);
            compare(rig.reportRate(), data.rate);
        }
    }
}
