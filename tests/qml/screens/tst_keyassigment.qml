import QtQuick
import QtTest

// The key assignment screen inside the real interface, on the real bridge
// and the virtual mouse: the choices it offers, the two key captures, the
// macro list, closing and resetting, and what Save puts on the mouse.
InterfaceHost {
    id: top

    // Starts the interface a loader holds; ready() once it is up.
    function startOn(loader) {
        var root = loader.item;
        root.initUI();
        return root;
    }
    function ready(root) {
        return top.interfaceUp(root);
    }
    // The key assignment with the English labels, so that the expected
    // texts read as the table of choices does.
    function english(root) {
        var assign = root.screen("keyAssigmentMain");
        assign.keyAssigmentLang = ui_View.getLangStrings("keyAssigment", "English");
        assign.init();
        rig.clearRecords();
        return assign;
    }

    TestCase {
        name: "KeyAssignment"
        when: windowShown

        property var root: null
        property var assign: null
        property var keyList: null

        function part(name) {
            var item = top.findChild(assign, name);
            verify(item !== null, name);
            return item;
        }

        function start(model) {
            rig.reset(model);
            root = top.startOn(createTemporaryObject(interfaceComponent, top));
            tryVerify(function () {
                    return top.ready(root);
                }, 5000);
            keyList = top.findChild(root, "keyMatrixMain");
            assign = top.english(root);
        }

        // Brings a part of the scrolled body into view and clicks it.
        function clickPart(name) {
            var item = part(name);
            var body = part("keyAssigmentBody");
            var inBody = item.mapToItem(body.contentItem, 0, 0);
            body.contentY = Math.max(0, Math.min(inBody.y - 120, body.contentHeight - body.height));
            mouseClick(item);
            return item;
        }

        function record(j) {
            var r = keyList.modKeys.get(j);
            return [r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3];
        }

        function screenCodes() {
            return [assign.keyCode0, assign.keyCode1, assign.keyCode2, assign.keyCode3];
        }

        // Device entry n of a matrix the mouse holds, as "08 00 01 00".
        function entry(matrix, n) {
            return matrix.split(" ").slice(4 * n, 4 * n + 4).join(" ");
        }

        function test_gunGroupOnlyOnGunModels_data() {
            return [{
                    "tag": "gun",
                    "gun": true
                }, {
                    "tag": "no gun",
                    "gun": false
                }];
        }
        function test_gunGroupOnlyOnGunModels(data) {
            start({
                    "gun": data.gun
                });
            root.openKey(8);
            compare(top.findChild(assign, "gunChoice0") !== null, data.gun);
        }

        function test_autoFire() {
            start({});
            root.openKey(8);
            var box = clickPart("fireKeyBox");
            verify(assign.isFireInput);
            compare(assign.fireText, "Click Input");
            // The next key from the capture is the fire key, at the rate and
            // count shown.
            root.detectKeyboard(true, 0x04);
            verify(!assign.isFireInput);
            compare(screenCodes(), [0x01, 0x04, 10, 0]);
            compare(assign.keyString, "A");
            compare(assign.fireText, "A");
            root.detectKeyboard(true, 0x05);
            compare(assign.keyCode1, 0x04);

            // Rate: the slider's handle at 29 shows 30 ms.
            var rate = part("rateSlider");
            compare(rate.textValue, "10ms");
            rate.valueChange(29);
            compare(rate.textValue, "30MS");
            compare(assign.keyCode2, 30);

            // Times typed into its box; Endness follows.
            var times = part("timesInput");
            var endness = part("endnessBox");
            verify(endness.isSelect);
            mouseClick(times);
            verify(times.txtInput.activeFocus);
            times.txtInput.selectAll();
            keyClick(Qt.Key_7);
            keyClick(Qt.Key_Return);
            compare(assign.keyCode3, 7);
            verify(!endness.isSelect);
            // Ticking Endness makes it endless again.
            mouseClick(endness);
            verify(endness.isSelect);
            compare(times.textValue, "0");
            compare(assign.keyCode3, 0);

            // Another kind of function does not follow the rate.
            clickPart("dpiChoice0");
            rate.valueChange(40);
            compare(screenCodes(), [0x05, 0x00, 0x01, 0x00]);
        }

        function test_combination() {
            start({});
            root.openKey(7);
            var before = screenCodes();
            var box = clickPart("comboBox");
            verify(assign.isComboInput);
            verify(part("comboConfirm").visible && part("comboCancel").visible);
            compare(assign.comboText, "");
            // Ctrl twice, C, A, and a third key that is no longer taken;
            // releases are ignored.
            root.detectKeyboard(true, 0xE0);
            root.detectKeyboard(false, 0xE0);
            root.detectKeyboard(true, 0xE0);
            root.detectKeyboard(true, 0x06);
            root.detectKeyboard(true, 0x04);
            root.detectKeyboard(true, 0x05);
            root.detectKeyboard(true, 0xE5);
            compare(assign.comboText, "LCtrl + LCtrl + C + A + RShift");
            compare(screenCodes(), before);
            mouseClick(part("comboConfirm"));
            verify(!assign.isComboInput);
            compare(screenCodes(), [0x02, 0x21, 0x06, 0x04]);
            compare(assign.keyString, "LCtrl + LCtrl + C + A + RShift");

            // Cancel keeps the function and shows the prompt again.
            mouseClick(box);
            root.detectKeyboard(true, 0x07);
            mouseClick(part("comboCancel"));
            verify(!assign.isComboInput);
            compare(assign.comboText, "Click Input");
            compare(screenCodes(), [0x02, 0x21, 0x06, 0x04]);
            root.detectKeyboard(true, 0x08);
            compare(screenCodes(), [0x02, 0x21, 0x06, 0x04]);

            // Confirming with nothing collected changes nothing either.
            mouseClick(box);
            mouseClick(part("comboConfirm"));
            compare(assign.comboText, "Click Input");
            compare(screenCodes(), [0x02, 0x21, 0x06, 0x04]);
        }

        function test_closingStopsCaptures() {
            start({});
            root.openKey(7);
            clickPart("comboBox");
            root.detectKeyboard(true, 0x04);
            assign.closeClicked();
            verify(!assign.isComboInput && !assign.isFireInput);
            // Keys typed elsewhere afterwards reach no capture.
            root.detectKeyboard(true, 0x05);
            compare(record(7), [0x00, 0xF0, 0x1E, 0x02]);
            verify(!keyList.isSave);
        }

        // The macro list opens inside the scrolled body, wherever the body
        // was scrolled to, and its rows are chosen there.
        function test_macroListOpensInSight() {
            start({});
            assign.macroList.addData(["m1", "m2", "m3", "m4", "m5", "m6"], true);
            root.openKey(3);
            var list = part("macroList");
            var body = part("keyAssigmentBody");
            body.contentY = 0;
            var dropArea = top.findChild(list, "dropArea");
            mouseClick(list, 40, 12);
            tryCompare(list, "isDrop", true);
            var listTop = dropArea.contentItem.mapToItem(body, 0, 0).y;
            verify(listTop >= 0, "list top " + listTop);
            verify(listTop + dropArea.height <= body.height, "list bottom " + (listTop + dropArea.height));
            mouseClick(list, 40, 24 + 24 * 5 + 12);
            tryCompare(dropArea, "visible", false);
            compare(list.currentSelect, 5);
        }

        function test_macroSentAtOnce() {
            start({
                    "family560": true
                });
            ui_View.createMacroIni("run", 0);
            ui_View.saveMacroIni("run", ["1,B", "0,300", "2,B"], 1);
            assign.macroList.addData(["jump", "run"], true);
            root.openKey(3);
            clickPart("macroMode1");
            verify(part("macroMode1").isSelect && !part("macroMode0").isSelect);
            assign.macroList.currentSelect = 1;
            assign.macroList.valueChange(1);
            compare(screenCodes(), [0x04, 1, 3, 1]);
            compare(assign.keyString, "run");
            // The run mode follows while the function is a macro.
            clickPart("macroMode2");
            compare(assign.keyCode1, 2);
            rig.clearRecords();
            assign.closeClicked();
            verify(!assign.visible);
            compare(record(3), [0x04, 2, 3, 1]);
            compare(keyList.modKeys.get(3).keyText, "run");
            verify(keyList.isSave);
            compare(String(rig.profileValue("mouseMacroKey/3")), "run");
            // Slot 4 (button number 3, counted from 1 on the mouse), encoded.
            compare(rig.blocks(), ["0f 04 80 00 00 00 00"]);
            compare(rig.macro(4).substr(0, 23), "00 01 1e 05 81 05 00 00");
        }

        function test_closeWithoutChange_data() {
            return [{
                    "tag": "right button",
                    "button": 1,
                    "codes": [0x00, 0x00, 0xF1, 0x00]
                }, {
                    "tag": "macro in the list",
                    "button": 2,
                    "codes": [0x04, 0, 2, 1],
                    "name": "jump",
                    "list": ["run", "jump"]
                }, {
                    "tag": "macro no longer in the list",
                    "button": 2,
                    "codes": [0x04, 0, 2, 0],
                    "name": "gone",
                    "list": ["run"]
                },];
        }
        function test_closeWithoutChange(data) {
            start({});
            if (data.name) {
                ui_View.setData("mouseMacroKey/2", data.name);
                assign.macroList.addData(data.list, true);
                var c = data.codes;
                keyList.modKeys.set(data.button, {
                        "keyCode0": c[0],
                        "keyCode1": c[1],
                        "keyCode2": c[2],
                        "keyCode3": c[3],
                        "keyText": assign.keyCodeToString(c[0], c[1], c[2], c[3])
                    });
            }
            var text = keyList.modKeys.get(data.button).keyText;
            root.openKey(data.button);
            rig.clearRecords();
            mouseClick(top.findChild(assign, "closeImage"));
            verify(!assign.visible);
            verify(!top.findChild(root, "mask").visible);
            compare(top.findChild(root, "mouseMain").selectKey, -1);
            verify(!keyList.isSave);
            compare(rig.blocks(), []);
            compare(record(data.button), data.codes);
            compare(keyList.modKeys.get(data.button).keyText, text);
            if (data.name)
                compare(String(rig.profileValue("mouseMacroKey/2")), data.name);
        }

        function test_resetOneButton() {
            start({});
            root.openKey(2);
            clickPart("dpiChoice1");
            mouseClick(top.findChild(assign, "resetImage"));
            compare(screenCodes(), [0x00, 0x00, 0xF2, 0x00]);
            compare(record(2), [0x00, 0x00, 0xF2, 0x00]);
            verify(keyList.isSave);
            // A button that holds its default already is left alone.
            keyList.isSave = false;
            mouseClick(top.findChild(assign, "resetImage"));
            verify(!keyList.isSave);
        }

        function test_scrollArea() {
            start({
                    "gun": true
                });
            root.openKey(8);
            var body = part("keyAssigmentBody");
            compare(body.height, 360);
            compare(body.contentHeight, 830);
            var handle = part("scrollHandle");
            var track = part("scrollTrack");
            compare([track.x, handle.width, handle.height], [402, 12, 240]);
            // The handle dragged to its end shows the bottom of the body.
            mousePress(handle, 6, 10);
            mouseMove(handle, 6, 70);
            mouseMove(handle, 6, 200);
            mouseRelease(handle, 6, 200);
            compare(body.contentY, 830 - 360);
            verify(part("gunChoice2").mapToItem(body, 0, 0).y < 360);
            // While the rate slider is dragged the body stays put.
            part("rateSlider").dragSignal(true);
            verify(!body.interactive);
            part("rateSlider").dragSignal(false);
            part("macroList").dragSignal(true);
            verify(!body.interactive);
            part("macroList").dragSignal(false);
            verify(body.interactive);
        }

        function test_dragStaysInWindow() {
            start({});
            root.openKey(1);
            compare([assign.x, assign.y, assign.width, assign.height], [304, 118, 416, 404]);
            // The title bar dragged far past the top-left corner.
            mousePress(assign, 100, 20);
            mouseMove(assign, 60, 10);
            mouseMove(assign, -600, -600);
            mouseRelease(assign, -600, -600);
            compare([assign.x, assign.y], [0, 0]);
            mousePress(assign, 100, 20);
            mouseMove(assign, 140, 30);
            mouseMove(assign, 1900, 1900);
            mouseRelease(assign, 1900, 1900);
            compare([assign.x, assign.y], [1024 - 416, 640 - 404]);
        }

        // DPI LOOP on button 6 and Ctrl+C on button 8, then Save: the key
        // matrix on the mouse, buttons 6 and 7 in swapped places.
        function test_saveReachesMouse_data() {
            return [{
                    "tag": "553",
                    "model": {},
                    "matrixBytes": 64
                }, {
                    "tag": "560",
                    "model": {
                        "family560": true
                    },
                    "matrixBytes": 128
                },];
        }
        function test_saveReachesMouse(data) {
            start(data.model);
            root.openKey(5);
            clickPart("dpiChoice2");
            assign.closeClicked();
            root.openKey(7);
            clickPart("comboBox");
            root.detectKeyboard(true, 0xE0);
            root.detectKeyboard(true, 0x06);
            root.detectKeyboard(false, 0x06);
            root.detectKeyboard(false, 0xE0);
            mouseClick(part("comboConfirm"));
            assign.closeClicked();
            compare(keyList.modKeys.get(7).keyText, "LCtrl + C");
            verify(keyList.isSave);
            // Nothing reaches the mouse before Save.
            compare(rig.blocks(), []);
            mouseClick(top.findChild(root, "saveButton"));
            verify(!keyList.isSave);
            var matrix = rig.keyMatrix(1);
            compare(matrix.split(" ").length, data.matrixBytes);
            compare(entry(matrix, 5), "07 00 03 00");
            compare(entry(matrix, 6), "00 01 06 00");
            compare(entry(matrix, 7), "07 00 02 00");
            compare(entry(matrix, 0), "01 00 f0 00");
            compare(String(rig.profileValue("mouseKeyMatrix/7")), "2,1,6,0");
        }

        // A gun key on the Q718 (family 560 with the gun feature): three gun
        // matrices with the fire periods of the three slots, and the gun
        // mask in profile image 0.
        function test_gunKeyOnQ718() {
            start({
                    "family560": true,
                    "gun": true
                });
            var gun = root.screen("gunControlMain");
            gun.selectGun1 = 0;
            gun.selectGun2 = 1;
            gun.selectGun3 = 2;
            for (var k = 0; k < 3; ++k)
                gun.gunNumberModel.setProperty(k, "gunPeriod", String(21 + k));
            root.openKey(4);
            clickPart("gunChoice1");
            assign.closeClicked();
            rig.clearRecords();
            root.save();

            // Host button 5 sits at device position 3.
            compare(entry(rig.keyMatrix(1), 3), "08 00 01 00");
            // Second gun: matrix 2 takes 3, matrices 3 and 4 take 0; the
            // rest of the entry comes from the firmware matrix.
            compare(entry(rig.keyMatrix(2), 3), "08 33 03 53");
            compare(entry(rig.keyMatrix(3), 3), "08 33 00 53");
            compare(entry(rig.keyMatrix(4), 3), "08 33 00 53");
            compare(entry(rig.keyMatrix(2), 0), "0b 00 15 00");
            compare(entry(rig.keyMatrix(3), 0), "0b 01 16 00");
            compare(entry(rig.keyMatrix(4), 0), "0b 02 17 00");
            compare(rig.profileImage(0).split(" ")[2], "0f");
        }
    }

    // One interface for every row: the rows change nothing they share.
    TestCase {
        name: "KeyTexts"
        when: windowShown

        property var loader: null
        property var root: null
        property var assign: null

        function cleanupTestCase() {
            loader.destroy();
        }

        function part(name) {
            var item = top.findChild(assign, name);
            verify(item !== null, name);
            return item;
        }

        function clickPart(name) {
            var item = part(name);
            var body = part("keyAssigmentBody");
            var inBody = item.mapToItem(body.contentItem, 0, 0);
            body.contentY = Math.max(0, Math.min(inBody.y - 120, body.contentHeight - body.height));
            mouseClick(item);
            return item;
        }

        function screenCodes() {
            return [assign.keyCode0, assign.keyCode1, assign.keyCode2, assign.keyCode3];
        }

        function initTestCase() {
            rig.reset({
                    "gun": true
                });
            loader = interfaceComponent.createObject(top);
            root = top.startOn(loader);
            tryVerify(function () {
                    return top.ready(root);
                }, 5000);
            assign = top.english(root);
            ui_View.setData("mouseMacroKey/6", "jump");
            ui_View.setData("mouseMacroKey/7", "gone");
            assign.macroList.addData(["run", "jump"], false);
        }

        function test_keyCodeToString_data() {
            return [{
                    "tag": "left",
                    "codes": [0, 0, 0xF0, 0],
                    "text": "Left Key"
                }, {
                    "tag": "forward",
                    "codes": [0, 0, 0xF4, 0],
                    "text": "Forward Key"
                }, {
                    "tag": "double click",
                    "codes": [0, 0xF0, 0x1E, 2],
                    "text": "Double Fire"
                }, {
                    "tag": "auto-fire",
                    "codes": [1, 0x04, 10, 0],
                    "text": "A"
                }, {
                    "tag": "auto-fire, usage without a name",
                    "codes": [1, 0x86, 10, 0],
                    "text": ""
                }, {
                    "tag": "combination",
                    "codes": [2, 0x05, 0x06, 0],
                    "text": "LCtrl+LAlt+C"
                }, {
                    "tag": "combination, right modifiers and two keys",
                    "codes": [2, 0x90, 0x04, 0x05],
                    "text": "RCtrl+RWin+A+B"
                }, {
                    "tag": "combination of modifiers only",
                    "codes": [2, 0x03, 0, 0],
                    "text": "LCtrl+LShift"
                }, {
                    "tag": "media",
                    "codes": [3, 0, 0x83, 0x01],
                    "text": "Player"
                }, {
                    "tag": "media without a match",
                    "codes": [3, 0, 0x83, 0x02],
                    "text": ""
                }, {
                    "tag": "macro in the list",
                    "codes": [4, 0, 6, 1],
                    "text": "jump"
                }, {
                    "tag": "macro name no longer in the list",
                    "codes": [4, 0, 7, 0],
                    "text": ""
                }, {
                    "tag": "macro without a stored name",
                    "codes": [4, 0, 9, 0],
                    "text": ""
                }, {
                    "tag": "dpi",
                    "codes": [5, 0, 3, 0],
                    "text": "DPI LOOP"
                }, {
                    "tag": "sniper",
                    "codes": [5, 0, 4, 0],
                    "text": "Sniper Key"
                }, {
                    "tag": "dpi without a match",
                    "codes": [5, 0, 9, 0],
                    "text": ""
                }, {
                    "tag": "system, modifier byte not compared",
                    "codes": [6, 0x00, 0x2c, 0x1b],
                    "text": "Max"
                }, {
                    "tag": "system pair matching no choice",
                    "codes": [6, 0, 0x2c, 0x99],
                    "text": ""
                }, {
                    "tag": "shortcut",
                    "codes": [7, 0, 0xe0, 0x06],
                    "text": "Copy"
                }, {
                    "tag": "gun",
                    "codes": [8, 0, 2, 0],
                    "text": "Two Gun"
                }, {
                    "tag": "fixed entry",
                    "codes": [0xFF, 0, 1, 0],
                    "text": ""
                },];
        }
        function test_keyCodeToString(data) {
            var c = data.codes;
            compare(assign.keyCodeToString(c[0], c[1], c[2], c[3]), data.text);
        }
    }

    // One interface for every row: the rows change nothing they share.
    TestCase {
        name: "Choices"
        when: windowShown

        property var loader: null
        property var root: null
        property var assign: null

        function cleanupTestCase() {
            loader.destroy();
        }

        function part(name) {
            var item = top.findChild(assign, name);
            verify(item !== null, name);
            return item;
        }

        function clickPart(name) {
            var item = part(name);
            var body = part("keyAssigmentBody");
            var inBody = item.mapToItem(body.contentItem, 0, 0);
            body.contentY = Math.max(0, Math.min(inBody.y - 120, body.contentHeight - body.height));
            mouseClick(item);
            return item;
        }

        function screenCodes() {
            return [assign.keyCode0, assign.keyCode1, assign.keyCode2, assign.keyCode3];
        }

        function initTestCase() {
            rig.reset({
                    "gun": true
                });
            loader = interfaceComponent.createObject(top);
            root = top.startOn(loader);
            tryVerify(function () {
                    return top.ready(root);
                }, 5000);
            assign = top.english(root);
        }

        // Every fixed choice, clicked on the screen: the record it makes and
        // the label it shows.
        function test_choices_data() {
            function radio(name, codes, text) {
                return {
                    "tag": text,
                    "radio": name,
                    "codes": codes,
                    "text": text
                };
            }
            function cell(grid, index, codes, text) {
                return {
                    "tag": text,
                    "grid": grid,
                    "cell": index,
                    "codes": codes,
                    "text": text
                };
            }
            return [radio("mouseChoice0", [0x00, 0x00, 0xF0, 0x00], "Left Key"), radio("mouseChoice1", [0x00, 0x00, 0xF2, 0x00], "Middle Key"), radio("mouseChoice2", [0x00, 0x00, 0xF1, 0x00], "Right Key"), radio("mouseChoice3", [0x00, 0x00, 0xF4, 0x00], "Forward Key"), radio("mouseChoice4", [0x00, 0x00, 0xF3, 0x00], "Back Key"), radio("mouseChoice5", [0x00, 0xF0, 0x1E, 0x02], "Double Fire"), cell("mediaGrid", 0, [0x03, 0x00, 0x83, 0x01], "Player"), cell("mediaGrid", 1, [0x03, 0x00, 0xB5, 0x00], "Next"), cell("mediaGrid", 2, [0x03, 0x00, 0xB6, 0x00], "Privous"), cell("mediaGrid", 3, [0x03, 0x00, 0xB7, 0x00], "Stop"), cell("mediaGrid", 4, [0x03, 0x00, 0xE2, 0x00], "Mute"), cell("mediaGrid", 5, [0x03, 0x00, 0xCD, 0x00], "Play/Pause"), cell("mediaGrid", 6, [0x03, 0x00, 0xE9, 0x00], "Volumn+"), cell("mediaGrid", 7, [0x03, 0x00, 0xEA, 0x00], "Volumn-"), radio("dpiChoice0", [0x05, 0x00, 0x01, 0x00], "DPI+"), radio("dpiChoice1", [0x05, 0x00, 0x02, 0x00], "DPI-"), radio("dpiChoice2", [0x05, 0x00, 0x03, 0x00], "DPI LOOP"), radio("dpiChoice3", [0x05, 0x00, 0x04, 0x00], "Sniper Key"), cell("windowsGrid", 0, [0x06, 0x00, 0x94, 0x01], "My PC"), cell("windowsGrid", 1, [0x06, 0x00, 0x23, 0x02], "Index"), cell("windowsGrid", 2, [0x06, 0x00, 0x21, 0x02], "Search"), cell("windowsGrid", 3, [0x06, 0x04, 0x2C, 0x1B], "Max"), cell("windowsGrid", 4, [0x06, 0x04, 0x2C, 0x11], "Min"), cell("windowsGrid", 5, [0x06, 0x00, 0xE3, 0x07], "Desktop"), cell("windowsGrid", 6, [0x06, 0x00, 0xE3, 0x15], "Run"), cell("shortcutGrid", 0, [0x07, 0x00, 0xE0, 0x11], "New"), cell("shortcutGrid", 1, [0x07, 0x00, 0xE0, 0x1B], "Cut"), cell("shortcutGrid", 2, [0x07, 0x00, 0xE0, 0x06], "Copy"), cell("shortcutGrid", 3, [0x07, 0x00, 0xE0, 0x19], "Paste"), cell("shortcutGrid", 4, [0x07, 0x00, 0xE0, 0x16], "Save"), cell("shortcutGrid", 5, [0x07, 0x00, 0xE0, 0x13], "Print"), cell("shortcutGrid", 6, [0x07, 0x00, 0xE0, 0x09], "Find"), cell("shortcutGrid", 7, [0x07, 0x00, 0xE0, 0x1C], "Redo"), cell("shortcutGrid", 8, [0x07, 0x00, 0xE0, 0x1D], "Undo"), cell("shortcutGrid", 9, [0x07, 0x00, 0xE0, 0x04], "Select All"), radio("gunChoice0", [0x08, 0x00, 0x01, 0x00], "One Gun"), radio("gunChoice1", [0x08, 0x00, 0x02, 0x00], "Two Gun"), radio("gunChoice2", [0x08, 0x00, 0x03, 0x00], "Three Gun"),];
        }
        function test_choices(data) {
            root.openKey(8);
            verify(assign.visible);
            if (data.radio) {
                var button = clickPart(data.radio);
                verify(button.isSelect);
            } else {
                var grid = clickPart(data.grid);
                tryVerify(function () {
                        return grid.isDrop;
                    });
                var kids = top.findChild(grid, "grid").children;
                var cells = [];
                for (var i = 0; i < kids.length; ++i) {
                    if (kids[i].cellText !== undefined)
                        cells.push(kids[i]);
                }
                mouseClick(cells[data.cell]);
                // Closed once the grid has slid out of sight.
                tryVerify(function () {
                        return !top.findChild(grid, "dropArea").visible;
                    });
                // The grid's box shows the chosen label.
                compare(grid.textValue, data.text);
            }
            compare(screenCodes(), data.codes);
            compare(assign.keyString, data.text);
            compare(assign.title, "Key 9 : " + data.text);
        }
    }
}
