import QtQuick
import QtTest

// The macro editor inside the real interface, on the real bridge and the
// virtual mouse: the macro list and its files, recording, editing actions,
// and the encoded macro a button that plays it receives.
InterfaceHost {
    id: top

    TestCase {
        name: "MacroEditor"
        when: windowShown

        property var root: null
        property var editor: null
        property var keyList: null

        function part(name) {
            var item = top.findChild(editor, name);
            verify(item !== null, name);
            return item;
        }

        // Macro files and bindings stored before the interface starts:
        // macros { name: [actions..., repeat] }, names the stored list, and
        // button 3 of profile 0 playing the macro bound3 when given.
        function start(setup) {
            rig.reset({
                    "family560": true,
                    "gun": true
                });
            setup = setup || {};
            var macros = setup.macros || {};
            for (var name in macros) {
                ui_View.createMacroIni(name, 0);
                var stored = macros[name];
                ui_View.saveMacroIni(name, stored.slice(0, stored.length - 1), stored[stored.length - 1]);
            }
            if (setup.names)
                ui_View.updataNameList(0, setup.names);
            if (setup.bound3) {
                ui_View.setData("mouseKeyMatrix/3", [4, 0, 3, 0]);
                ui_View.setData("mouseMacroKey/3", setup.bound3);
            }
            var loader = createTemporaryObject(interfaceComponent, top);
            root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            editor = root.screen("macroEditorMain");
            keyList = top.findChild(root, "keyMatrixMain");
            root.openMacroEditor();
            rig.clearRecords();
        }

        function names() {
            var list = [];
            var model = editor.macroNumber_lv.model;
            for (var i = 0; i < model.count; ++i)
                list.push(model.get(i).textValue);
            return list;
        }

        function keyAssignmentNames() {
            var model = root.screen("keyAssigmentMain").macroList.mdItems;
            var list = [];
            for (var i = 0; i < model.count; ++i)
                list.push(model.get(i).textValue);
            return list;
        }

        function storedNames() {
            var read = ui_View.getNameList(0);
            var list = [];
            for (var i = 0; i < read.length; ++i)
                list.push(String(read[i]));
            return list;
        }

        function hundredNames() {
            var list = [];
            for (var n = 0; n < 100; ++n)
                list.push("Macro_" + n);
            return list;
        }

        // The bytes of macro slot s, as far as the payload goes.
        function slotBytes(s, count) {
            return rig.macro(s).split(" ").slice(0, count).map(function (h) {
                    return parseInt(h, 16);
                });
        }

        function key(isDown, usage) {
            root.detectKeyboard(isDown, usage);
        }

        // ---- The macro list ----------------------------------------------
        function test_newTakesTheSmallestFreeName() {
            start({
                    "names": ["Macro_0", "Macro_2"],
                    "macros": {
                        "Macro_0": ["1"],
                        "Macro_2": ["1"]
                    }
                });
            mouseClick(part("newButton"));
            compare(names(), ["Macro_0", "Macro_2", "Macro_1"]);
            compare(editor.macroNumber_lv.currentIndex, 2);
            // A new macro file: no actions, played once.
            compare(ui_View.loadMacroIni("Macro_1"), ["1"]);
            compare(storedNames(), ["Macro_0", "Macro_2", "Macro_1"]);
            compare(keyAssignmentNames(), ["Macro_0", "Macro_2", "Macro_1"]);
        }

        // A file left behind under a free name is not taken over as new.
        function test_newSkipsANameWithAFile() {
            start({
                    "macros": {
                        "Macro_0": ["1,A", "2,A", "1"]
                    }
                });
            editor.newMacro();
            compare(names(), ["Macro_1"]);
            compare(ui_View.loadMacroIni("Macro_0"), ["1,A", "2,A", "1"]);
            compare(storedNames(), ["Macro_1", "loadermorvek"]);
        }

        function test_hundredMacrosAtMost() {
            start({
                    "names": hundredNames()
                });
            rig.answerFileDialog("in.mc");
            editor.newMacro();
            editor.importMacro();
            compare(names().length, 100);
            compare(ui_View.loadMacroIni("Macro_100"), []);
            compare(rig.fileDialogCaptions(), []);
            compare(storedNames().length, 100);
        }

        function test_importAndExport() {
            start({
                    "names": ["Macro_0", "Macro_1"],
                    "macros": {
                        "Macro_0": ["1,A", "0,300", "2,A", "4"],
                        "Macro_1": ["1"]
                    }
                });
            editor.selectMacro(0);
            rig.answerFileDialog("out.mc");
            editor.exportMacro();
            compare(rig.fileDialogCaptions(), ["Save File"]);
            compare(rig.fileValue("out.mc", "config/total"), "3");

            // The import goes before the selected macro and is selected.
            editor.selectMacro(1);
            rig.answerFileDialog("out.mc");
            editor.importMacro();
            compare(rig.fileDialogCaptions(), ["Open File"]);
            compare(names(), ["Macro_0", "Macro_2", "Macro_1"]);
            compare(editor.macroNumber_lv.currentIndex, 1);
            compare(ui_View.loadMacroIni("Macro_2"), ["1,A", "0,300", "2,A", "4"]);
            compare(part("actionList").count, 3);
            compare(part("timesBox").textValue, "4");
        }

        // An import that brings no macro (the dialog cancelled, or a file
        // that is not a macro) adds no entry and no file.
        function test_importOfNothingAddsNothing_data() {
            return [{
                    "tag": "cancelled",
                    "file": "",
                    "text": ""
                }, {
                    "tag": "not a macro",
                    "file": "notes.txt",
                    "text": "shopping list\n"
                }, {
                    "tag": "a settings file without actions",
                    "file": "other.ini",
                    "text": "[mouse]\nx=1\n"
                },];
        }
        function test_importOfNothingAddsNothing(data) {
            start({
                    "names": ["Macro_0"],
                    "macros": {
                        "Macro_0": ["1"]
                    }
                });
            if (data.file !== "")
                rig.writeFile(data.file, data.text);
            var before = storedNames();
            rig.answerFileDialog(data.file);
            editor.importMacro();
            compare(rig.fileDialogCaptions(), ["Open File"]);
            compare(names(), ["Macro_0"]);
            compare(storedNames(), before);
            compare(ui_View.loadMacroIni("Macro_1"), []);
        }

        // Renaming: the list, the name file, the key list, every profile
        // that binds the macro and the file's name follow; a name in use, or
        // one that cannot name a file, changes nothing.
        function test_rename_data() {
            return [{
                    "tag": "new name",
                    "text": "Jump",
                    "renamed": true
                }, {
                    "tag": "in use",
                    "text": "Macro_1",
                    "renamed": false
                }, {
                    "tag": "unchanged",
                    "text": "Macro_0",
                    "renamed": false
                }, {
                    "tag": "not a file name",
                    "text": "a/b",
                    "renamed": false
                }, {
                    "tag": "empty",
                    "text": "",
                    "renamed": false
                },];
        }
        function test_rename(data) {
            start({
                    "names": ["Macro_0", "Macro_1"],
                    "bound3": "Macro_0",
                    "macros": {
                        "Macro_0": ["1,A", "2,A", "1"],
                        "Macro_1": ["1"]
                    }
                });
            // Profile 4 binds the macro to another button.
            ui_View.setCurrentProfile(4);
            ui_View.setData("mouseMacroKey/6", "Macro_0");
            ui_View.setCurrentProfile(0);
            var list = part("macroList");
            var row = list.itemAtIndex(0);
            mouseDoubleClickSequence(row, 20, 12);
            compare(editor.renameIndex, 0);
            var input = top.findChild(row, "renameInput");
            verify(input.activeFocus);
            compare(input.selectedText, "Macro_0");
            keySequence(StandardKey.SelectAll);
            keyClick(Qt.Key_Delete);
            for (var i = 0; i < data.text.length; ++i)
                keyClick(data.text.charAt(i));
            keyClick(Qt.Key_Return);
            compare(editor.renameIndex, -1);
            var name = data.renamed ? data.text : "Macro_0";
            compare(names(), [name, "Macro_1"]);
            compare(storedNames(), [name, "Macro_1"]);
            compare(keyAssignmentNames(), [name, "Macro_1"]);
            compare(ui_View.loadMacroIni(name), ["1,A", "2,A", "1"]);
            if (data.renamed)
                compare(ui_View.loadMacroIni("Macro_0"), []);
            compare(keyList.modKeys.get(3).keyText, name);
            compare(String(rig.profileValue("mouseMacroKey/3", 0)), name);
            compare(String(rig.profileValue("mouseMacroKey/6", 4)), name);
        }

        // Deleting: the file goes, the buttons that played the macro get
        // their factory function back, on disk and on the mouse.
        function test_delete() {
            start({
                    "names": ["Macro_0", "Macro_1"],
                    "bound3": "Macro_1",
                    "macros": {
                        "Macro_0": ["1"],
                        "Macro_1": ["1,A", "2,A", "1"]
                    }
                });
            compare(keyList.modKeys.get(3).keyCode0, 4);
            editor.selectMacro(1);
            mouseClick(part("deleteButton"));
            compare(ui_View.loadMacroIni("Macro_1"), []);
            compare(names(), ["Macro_0"]);
            compare(editor.macroNumber_lv.currentIndex, 0);
            compare(storedNames(), ["Macro_0", "loadermorvek"]);
            compare(keyAssignmentNames(), ["Macro_0"]);
            var r = keyList.modKeys.get(3);
            compare([r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3], [0, 0, 0xF4, 0]);
            compare(String(rig.profileValue("mouseKeyMatrix/3", 0)), "0,0,244,0");
            // Host button 3 (forward) sits at device position 4: a mouse button.
            compare(rig.keyMatrix(1).split(" ").slice(16, 20).join(" "), "01 00 f4 00");
        }

        // ---- Recording -----------------------------------------------------

        // Recording without delays: a, b and Shift+1 become key actions, the
        // macro is stored and the button that plays it receives it encoded.
        function test_recordWithoutDelays() {
            start({
                    "bound3": "Macro_0"
                });
            mouseClick(part("newButton"));
            compare(editor.macroNumber_lv.currentIndex, 0);
            mouseClick(part("recordButton"));
            verify(editor.isInputting);
            var events = [[true, 0x04], [false, 0x04], [true, 0x05], [false, 0x05], [true, 0xE1], [true, 0x1E], [false, 0x1E], [false, 0xE1]];
            for (var i = 0; i < events.length; ++i)
                key(events[i][0], events[i][1]);
            mouseClick(part("recordButton"));
            verify(!editor.isInputting);
            compare(ui_View.loadMacroIni("Macro_0"), ["1,A", "2,A", "1,B", "2,B", "1,LShift", "1,1", "2,1", "2,LShift", "1"]);
            compare(slotBytes(4, 20), [0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x01, 0x05, 0x81, 0x05, 0x01, 0xE1, 0x01, 0x1E, 0x81, 0x1E, 0x81, 0xE1, 0x00, 0x00]);
        }

        // With "Delay" ticked, the ticks between two events become a delay.
        function test_recordWithDelays() {
            start({
                    "macros": {
                        "Macro_0": ["1"]
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            mouseClick(part("delayCheck"));
            editor.startRecord();
            key(true, 0x04);
            tryVerify(function () {
                    return editor.tickCount >= 3;
                }, 2000);
            var ticks = editor.tickCount;
            key(false, 0x04);
            compare(editor.tickCount, 0);
            editor.stopRecord();
            compare(ui_View.loadMacroIni("Macro_0"), ["1,A", "0," + ticks * 10, "2,A", "1"]);
        }

        // Events stop being taken once the encoded macro reaches 126 bytes.
        function test_recordingStopsAtTheLimit() {
            start({
                    "macros": {
                        "Macro_0": ["1"]
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            editor.startRecord();
            for (var i = 0; i < 70; ++i)
                key(i % 2 === 0, 0x04);
            editor.stopRecord();
            // 2 + 2 per action + 2: 61 actions make 126 bytes.
            compare(ui_View.loadMacroIni("Macro_0").length, 61 + 1);
            compare(editor.encodedLength, 126);
        }

        // Keys reach the editor only while it records and a macro is selected.
        function test_noMacroNoRecording() {
            start({
                    "macros": {
                        "Macro_0": ["1"]
                    },
                    "names": ["Macro_0"]
                });
            editor.startRecord();
            verify(!editor.isInputting);
            key(true, 0x04);
            compare(part("actionList").count, 0);
        }

        // Closing while recording stops and stores the recording.
        function test_closeWhileRecording() {
            start({
                    "macros": {
                        "Macro_0": ["1"]
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            editor.startRecord();
            key(true, 0x05);
            mouseClick(top.findChild(editor, "closeImage"));
            verify(!editor.isInputting);
            verify(!editor.visible);
            verify(!top.findChild(root, "mask").visible);
            compare(ui_View.loadMacroIni("Macro_0"), ["1,B", "1"]);
        }

        // ---- Editing actions --------------------------------------------
        function test_edit_data() {
            var ab = ["1,A", "0,300", "2,A", "2"];
            return [{
                    "tag": "delete",
                    "actions": ab,
                    "select": 1,
                    "op": "deleteAction",
                    "stored": ["1,A", "2,A", "2"]
                }, {
                    "tag": "insert delay before",
                    "actions": ab,
                    "select": 2,
                    "op": "insertDelay",
                    "stored": ["1,A", "0,300", "0,50", "2,A", "2"],
                    "selected": 2
                }, {
                    "tag": "insert left key after",
                    "actions": ab,
                    "select": 0,
                    "op": "left",
                    "stored": ["1,A", "3,MS-L", "4,MS-L", "0,300", "2,A", "2"]
                }, {
                    "tag": "insert right key at the end",
                    "actions": ab,
                    "select": 2,
                    "op": "right",
                    "stored": ["1,A", "0,300", "2,A", "3,MS-R", "4,MS-R", "2"]
                }, {
                    "tag": "insert middle key, none selected",
                    "actions": ab,
                    "select": -1,
                    "op": "middle",
                    "stored": ["1,A", "0,300", "2,A", "3,MS-M", "4,MS-M", "2"]
                }, {
                    "tag": "insert key before",
                    "actions": ab,
                    "select": 1,
                    "op": "key",
                    "stored": ["1,A", "1,B", "2,B", "0,300", "2,A", "2"]
                }, {
                    "tag": "insert key at the end",
                    "actions": ab,
                    "select": 2,
                    "op": "key",
                    "stored": ["1,A", "0,300", "2,A", "1,B", "2,B", "2"]
                }, {
                    "tag": "delay edited",
                    "actions": ab,
                    "select": 1,
                    "op": "delay",
                    "text": "65535",
                    "stored": ["1,A", "0,65535", "2,A", "2"]
                }, {
                    "tag": "delay edited beyond 65535",
                    "actions": ab,
                    "select": 1,
                    "op": "delay",
                    "text": "70000",
                    "stored": ab
                }, {
                    "tag": "delay edited to text",
                    "actions": ab,
                    "select": 1,
                    "op": "delay",
                    "text": "x",
                    "stored": ab
                }, {
                    "tag": "times emptied",
                    "actions": ab,
                    "select": -1,
                    "op": "times",
                    "text": "",
                    "stored": ["1,A", "0,300", "2,A", "0"]
                },];
        }
        function test_edit(data) {
            start({
                    "macros": {
                        "Macro_0": data.actions
                    },
                    "names": ["Macro_0"],
                    "bound3": "Macro_0"
                });
            editor.selectMacro(0);
            part("actionList").currentIndex = data.select;
            if (data.op === "deleteAction" || data.op === "insertDelay") {
                editor[data.op]();
            } else if (data.op === "left") {
                editor.insertButton(0xF0);
            } else if (data.op === "middle") {
                editor.insertButton(0xF2);
            } else if (data.op === "right") {
                editor.insertButton(0xF1);
            } else if (data.op === "key") {
                editor.openInsertKey();
                verify(editor.isInsertting);
                verify(part("insertKeyDialog").visible);
                key(true, 0x05);
                compare(part("insertKeyName").text, "B");
                mouseClick(part("insertKeyOk"));
                verify(!editor.isInsertting);
            } else if (data.op === "delay") {
                editor.startDelayEdit(1);
                editor.delayEditText = data.text;
                editor.macroEditorFocus();
            } else if (data.op === "times") {
                var times = part("timesBox");
                times.txtInput.forceActiveFocus();
                times.textValue = data.text;
                editor.macroEditorFocus();
                compare(times.textValue, "0");
            }
            compare(ui_View.loadMacroIni("Macro_0"), data.stored);
            if (data.selected !== undefined)
                compare(part("actionList").currentIndex, data.selected);
            // The button that plays the macro received the edit (its repeat
            // count first); a refused edit sends nothing.
            if (data.stored === data.actions)
                compare(rig.macro(4).replace(/[0 ]/g, ""), "");
            else
                compare(slotBytes(4, 2), [0, parseInt(data.stored[data.stored.length - 1], 10)]);
        }

        // At the limit the insert entries do nothing.
        function test_insertAtTheLimit() {
            var stored = [];
            for (var i = 0; i < 61; ++i)
                stored.push(i % 2 ? "2,A" : "1,A");
            stored.push("1");
            start({
                    "macros": {
                        "Macro_0": stored
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            compare(editor.encodedLength, 126);
            editor.insertDelay();
            editor.insertButton(0xF0);
            editor.openInsertKey();
            verify(!editor.isInsertting);
            compare(ui_View.loadMacroIni("Macro_0"), stored);
        }

        // A delay that makes the macro longer than the 128 bytes of a slot
        // is refused; one that just fits is taken.
        function test_longDelayEdit_data() {
            return [{
                    "tag": "fits",
                    "actions": 60,
                    "length": 124,
                    "taken": true
                }, {
                    "tag": "too long",
                    "actions": 61,
                    "length": 126,
                    "taken": false
                },];
        }
        function test_longDelayEdit(data) {
            var stored = [];
            for (var i = 0; i < data.actions; ++i)
                stored.push(i % 2 ? "2,A" : "1,A");
            stored.splice(1, 0, "0,10");
            stored.push("1");
            start({
                    "macros": {
                        "Macro_0": stored
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            compare(editor.encodedLength, data.length);
            editor.startDelayEdit(1);
            editor.delayEditText = "5000";
            editor.macroEditorFocus();
            var expected = stored.slice();
            if (data.taken)
                expected[1] = "0,5000";
            compare(ui_View.loadMacroIni("Macro_0"), expected);
            compare(editor.encodedLength, data.taken ? 128 : 126);
        }

        // Actions the mouse cannot play are not sent, and their file stays
        // as it is when the macro is sent.
        function test_unplayableActionsAreNotSent() {
            var stored = ["1,A", "1,NoSuchKey", "9,A", "0,abc", "x,B", "2,A", "1"];
            start({
                    "macros": {
                        "Macro_0": stored
                    },
                    "names": ["Macro_0"]
                });
            editor.sendMacro(2, "Macro_0");
            compare(slotBytes(3, 8), [0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00]);
            compare(ui_View.loadMacroIni("Macro_0"), stored);
            // An edit keeps them too.
            editor.selectMacro(0);
            part("actionList").currentIndex = 0;
            editor.insertButton(0xF0);
            compare(ui_View.loadMacroIni("Macro_0"), ["1,A", "3,MS-L", "4,MS-L", "1,NoSuchKey", "9,A", "0,abc", "x,B", "2,A", "1"]);
        }

        // The action menu opens at the pointer, inside the editor.
        function test_actionMenu() {
            start({
                    "macros": {
                        "Macro_0": ["1,A", "2,A", "1"]
                    },
                    "names": ["Macro_0"]
                });
            editor.selectMacro(0);
            var list = part("actionList");
            mouseClick(list.itemAtIndex(1), 300, 12, Qt.RightButton);
            compare(list.currentIndex, 1);
            var menu = part("actionMenu");
            verify(menu.visible);
            compare(menu.width, 150);
            verify(menu.x + menu.width <= editor.width && menu.y + menu.height <= editor.height - 40);
            // Entry 0 deletes the action.
            mouseClick(menu, 40, 12);
            verify(!menu.visible);
            compare(ui_View.loadMacroIni("Macro_0"), ["1,A", "1"]);
        }

        function test_dragStaysInTheWindow() {
            start({});
            mousePress(editor, 300, 20);
            mouseMove(editor, 300 + 900, 20 + 900);
            mouseRelease(editor, 300 + 900, 20 + 900);
            compare(editor.x, 1024 - 640);
            compare(editor.y, 640 - 448);
        }
    }
}
