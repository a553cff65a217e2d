import QtQuick
import QtTest

// The key list and the mouse picture inside the real interface, on the real
// bridge and the virtual mouse.
InterfaceHost {
    id: top

    TestCase {
        name: "KeyList"
        when: windowShown

        property var root: null
        property var keyList: null
        property var picture: null
        property var assign: null

        // before(): runs between the reset of the rig and the start-up, to
        // put records into the profile as a damaged file would hold them.
        function start(model, before) {
            rig.reset(model);
            if (before)
                before();
            var loader = createTemporaryObject(interfaceComponent, top);
            root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            keyList = top.findChild(root, "keyMatrixMain");
            picture = top.findChild(root, "mouseMain");
            assign = root.screen("keyAssigmentMain");
            rig.clearRecords();
        }

        function record(j) {
            var r = keyList.modKeys.get(j);
            return [r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3];
        }

        function entry(matrix, n) {
            return matrix.split(" ").slice(4 * n, 4 * n + 4).join(" ");
        }

        function visibleCount(prefix, first, count) {
            var n = 0;
            for (var i = first; i < first + count; ++i) {
                if (top.findChild(root, prefix + i).visible)
                    ++n;
            }
            return n;
        }

        function test_rowsShowNamesAndFunctions() {
            start({});
            var row = top.findChild(root, "keyRow0");
            compare(top.findChild(row, "keyName").text, "按键  1");
            compare(top.findChild(top.findChild(root, "keyRow7"), "keyName").text, "按键  8");
            var texts = [];
            for (var j = 0; j < 8; ++j)
                texts.push(keyList.modKeys.get(j).keyText);
            compare(texts, ["左键", "右键", "中键", "前进键", "后退键", "DPI+", "DPI-", "双击"]);
            compare(top.findChild(row, "keyFunction").text, "左键");
            compare(keyList.height, 40 + 24 * 8 + 2 * 7 + 8);
            // The defaults come from the factory profile.
            compare(keyList.modKeys_tmp.get(5).keyCode0, 0x05);
        }

        // Hovering a row lights its marker; leaving clears it.
        function test_hoverHighlightsMarker() {
            start({});
            var row = top.findChild(root, "keyRow3");
            mouseMove(row, 20, 12);
            compare(picture.selectKey, 3);
            mouseMove(root, 600, 600);
            compare(picture.selectKey, -1);
        }

        // A record too short or with values above a byte: missing values
        // are 0, the rest are cut to bytes, on the screen and on the wire.
        function test_damagedRecords() {
            start({
                    "family560": true
                }, function () {
                    ui_View.setDataList("mouseKeyMatrix/8", [2, 257]);
                    ui_View.setDataList("mouseKeyMatrix/9", [1, 260, 300]);
                    ui_View.setDataList("mouseKeyMatrix/10", []);
                });
            compare(record(8), [0x02, 0x01, 0x00, 0x00]);
            compare(keyList.modKeys.get(8).keyText, "LCtrl");
            compare(record(9), [0x01, 0x04, 44, 0]);
            compare(keyList.modKeys.get(9).keyText, "A");
            compare(record(10), [0, 0, 0, 0]);
            keyList.modKeys.saveData();
            var matrix = rig.keyMatrix(1);
            compare(entry(matrix, 8), "00 01 00 00");
            compare(entry(matrix, 9), "0a 04 2c 00");
            compare(entry(matrix, 10), "01 00 00 00");
            compare(String(rig.profileValue("mouseKeyMatrix/9")), "1,4,44,0");
        }

        // Five buttons: five rows and markers, and still 16 records sent.
        function test_fiveButtons() {
            start({});
            picture.keyCount = 5;
            compare(visibleCount("keyRow", 0, 16), 5);
            compare(visibleCount("marker", 1, 8), 5);
            compare(keyList.height, 40 + 24 * 5 + 2 * 4 + 8);
            keyList.isSave = true;
            mouseClick(top.findChild(root, "saveButton"));
            var matrix = rig.keyMatrix(1);
            compare(matrix.split(" ").length, 64);
            compare(entry(matrix, 5), "07 00 01 00");
            compare(entry(matrix, 14), "04 00 01 00");
            compare(entry(matrix, 15), "04 00 02 00");
        }

        // Markers sit where the layout puts them, 48 by 24 each.
        function test_markerPositions() {
            start({});
            var places = [[370, 132], [562, 132], [510, 104], [380, 310], [380, 360], [515, 275], [515, 315], [375, 270]];
            for (var i = 0; i < 8; ++i) {
                var m = top.findChild(root, "marker" + (i + 1));
                var at = m.mapToItem(root, 0, 0);
                compare([at.x, at.y, m.width, m.height], places[i].concat([48, 24]), "marker " + (i + 1));
            }
            var drawing = top.findChild(root, "mouseDrawing");
            compare([drawing.mapToItem(root, 0, 0).y, drawing.width, drawing.height], [100, 243, 414]);
            compare(drawing.mapToItem(root, 0, 0).x, Math.floor((1024 - 243) / 2));
        }

        // The only button with the left-button function opens nothing, from
        // the list or the picture; another button opens the screen; with a
        // second left button the first opens again.
        function test_lastLeftButtonGuard_data() {
            return [{
                    "tag": "list",
                    "target": function (i) {
                        return top.findChild(root, "keyRow" + i);
                    }
                }, {
                    "tag": "picture",
                    "target": function (i) {
                        return top.findChild(root, "marker" + (i + 1));
                    }
                },];
        }
        function test_lastLeftButtonGuard(data) {
            start({});
            mouseClick(data.target(0));
            verify(!assign.visible);
            verify(!top.findChild(root, "mask").visible);
            if (data.tag === "picture")
                compare(picture.selectKey, -1);
            mouseClick(data.target(2));
            verify(assign.visible);
            compare(picture.selectKey, 2);
            compare(assign.keyString, "中键");
            assign.closeClicked();
            keyList.modKeys.set(1, {
                    "keyCode0": 0,
                    "keyCode1": 0,
                    "keyCode2": 0xF0,
                    "keyCode3": 0,
                    "keyText": ""
                });
            mouseClick(data.target(0));
            verify(assign.visible);
            compare(picture.selectKey, 0);
        }

        // The reset image gives every button its default back and sends the
        // macros that defaults hold.
        function test_resetResendsMacros() {
            start({
                    "family560": true
                });
            ui_View.createMacroIni("jump", 0);
            ui_View.saveMacroIni("jump", ["1,A", "0,300", "2,A"], 1);
            keyList.modKeys_tmp.set(2, {
                    "keyCode0": 4,
                    "keyCode1": 0,
                    "keyCode2": 2,
                    "keyCode3": 0,
                    "keyText": "jump"
                });
            keyList.modKeys.set(0, {
                    "keyCode0": 5,
                    "keyCode1": 0,
                    "keyCode2": 3,
                    "keyCode3": 0,
                    "keyText": "x"
                });
            mouseClick(top.findChild(root, "keyMatrixReset"));
            compare(record(0), [0x00, 0x00, 0xF0, 0x00]);
            compare(record(2), [0x04, 0, 2, 0]);
            compare(keyList.modKeys.get(2).keyText, "jump");
            verify(keyList.isSave);
            compare(rig.blocks(), ["0f 03 80 00 00 00 00"]);
            compare(rig.macro(3).substr(0, 23), "00 01 1e 04 81 04 00 00");
            compare(String(rig.profileValue("mouseMacroKey/2")), "jump");
        }
    }
}
