import QtQuick
import QtTest

// The profile manager in the real main screen, on the real bridge and the
// virtual mouse: the name list it stores, the profile files it resets,
// imports and exports, and what a switch from the title bar sends.
InterfaceHost {
    id: top

    TestCase {
        name: "Profile"
        when: windowShown

        property var root: null
        property var profile: null

        // Starts the interface on the model with the name list given (none:
        // the shipped one) and opens the profile manager.
        function start(model, names) {
            rig.reset(model);
            if (names !== undefined)
                ui_View.updataNameList(2, names);
            var loader = createTemporaryObject(interfaceComponent, top);
            verify(loader.item !== null);
            root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            profile = root.screen("profileMain");
            root.openProfile();
            rig.clearRecords();
            return profile;
        }

        function names() {
            var out = [];
            for (var i = 0; i < profile.profileDataModel0.count; ++i)
                out.push(profile.profileDataModel0.get(i).textValue + profile.profileDataModel0.get(i).profileNo);
            return out;
        }

        function stored() {
            var list = ui_View.getNameList(2);
            return list.length === 2 && list[1] === "loadermorvek" ? [list[0]] : list;
        }

        // A new entry's delegate is made at the list's next layout.
        function entryItem(position) {
            var list = top.findChild(profile, "profileList");
            tryVerify(function () {
                    return list.itemAtIndex(position) !== null;
                }, 1000, "entry " + position);
            return list.itemAtIndex(position);
        }

        function click(name) {
            mouseClick(top.findChild(profile, name));
        }

        // A value written straight into a profile file, behind the screens.
        function mark(number, key, value) {
            ui_View.setCurrentProfile(number);
            ui_View.setData(key, value);
            ui_View.setCurrentProfile(profile.profileNo);
        }

        // The manager and its mask cover the title bar: closed for the
        // choice, opened again after it.
        function chooseInTitleBar(position) {
            mouseClick(top.findChild(profile, "closeImage"));
            verify(!profile.visible);
            var selector = top.findChild(root, "profileBtn");
            mouseClick(selector);
            tryVerify(function () {
                    return selector.isDrop;
                });
            var number = profile.numberAt(position);
            mouseClick(top.findChild(selector, "listView").itemAtIndex(position));
            tryCompare(profile, "profileNo", number);
            root.openProfile();
        }

        function test_init_data() {
            return [{
                    "tag": "shipped list",
                    "names": undefined,
                    "expected": ["标准0"]
                }, {
                    "tag": "standard renamed, the rest kept",
                    "names": ["Old0", "Game2", "Work1"],
                    "expected": ["标准0", "Game2", "Work1"]
                }, {
                    "tag": "corrupt list: valid entries, at most six, standard first",
                    "names": ["A1", "B1", "C9", "D", "S0", "E2", "F3", "G4", "H5", "I5"],
                    "expected": ["标准0", "A1", "E2", "F3", "G4", "H5"]
                }, {
                    "tag": "no standard profile",
                    "names": ["A1", "B2"],
                    "expected": ["标准0", "A1", "B2"]
                },];
        }

        function test_init(data) {
            start({}, data.names);
            compare(names(), data.expected);
            // Written back as read, so the file is mended too.
            compare(stored(), data.expected);
            var selector = top.findChild(root, "profileBtn");
            compare(selector.currentSelect, 0);
            compare(selector.textValue, "标准");
        }

        function test_newUntilFull() {
            start({});
            mark(2, "mouse/scrollRate", 77);
            for (var i = 0; i < 5; ++i)
                click("newButton");
            compare(names(), ["标准0", "profile_01", "profile_12", "profile_23", "profile_34", "profile_45"]);
            compare(stored(), names());
            compare(profile.selectedEntry, 5);
            // A new profile starts from the factory settings.
            compare(Number(rig.profileValue("mouse/scrollRate", 2)), 3);

            // Six: New adds nothing and resets nothing.
            mark(5, "mouse/scrollRate", 55);
            click("newButton");
            compare(profile.profileDataModel0.count, 6);
            compare(stored(), names());
            compare(Number(rig.profileValue("mouse/scrollRate", 5)), 55);
        }

        function test_delete_data() {
            // Profiles 1, 2 and 3 exist; profile 2 is in use.
            return [{
                    "tag": "the standard profile stays",
                    "position": 0,
                    "expected": ["标准0", "profile_01", "profile_12", "profile_23"],
                    "selector": 2
                }, {
                    "tag": "the profile in use stays",
                    "position": 2,
                    "expected": ["标准0", "profile_01", "profile_12", "profile_23"],
                    "selector": 2
                }, {
                    "tag": "another profile goes; the selector follows the one in use",
                    "position": 1,
                    "expected": ["标准0", "profile_12", "profile_23"],
                    "selector": 1
                }, {
                    "tag": "one below the profile in use goes",
                    "position": 3,
                    "expected": ["标准0", "profile_01", "profile_12"],
                    "selector": 2
                },];
        }

        function test_delete(data) {
            start({});
            for (var i = 0; i < 3; ++i)
                click("newButton");
            chooseInTitleBar(2);
            compare(profile.profileNo, 2);
            mark(1, "mouse/scrollRate", 41);
            var menu = top.findChild(profile, "contextMenu");
            mouseClick(entryItem(data.position), 50, 10, Qt.RightButton);
            compare(profile.selectedEntry, data.position);
            verify(menu.visible);
            click("deleteEntry");
            verify(!menu.visible);
            compare(names(), data.expected);
            compare(stored(), data.expected);
            var selector = top.findChild(root, "profileBtn");
            compare(selector.currentSelect, data.selector);
            compare(selector.textValue, "profile_1");
            // The stored settings of a deleted profile are left alone.
            compare(Number(rig.profileValue("mouse/scrollRate", 1)), 41);
        }

        // After a deletion from the middle the list positions no longer
        // match the stored numbers: a switch must load the entry's number.
        function test_switchAfterDeleteLoadsTheStoredNumber() {
            start({
                    "family560": true
                });
            click("newButton");
            click("newButton");
            mark(2, "mouse/reportRate", 0);
            mark(2, "mouse/mouseRate", 337);
            mark(1, "mouse/reportRate", 2);
            mouseClick(entryItem(1), 50, 10, Qt.RightButton);
            click("deleteEntry");
            compare(names(), ["标准0", "profile_12"]);
            rig.clearRecords();
            chooseInTitleBar(1);
            compare(profile.profileNo, 2);
            compare(Number(rig.configValue("mouse/profileNo")), 2);
            // Profile 2's settings reached the screens, the mouse and the
            // desktop: 125 Hz is the interval 8, slider position 337 the
            // fastest pointer speed.
            compare(top.findChild(root, "reportRateList").currentSelect, 0);
            compare(rig.reportRate(1), 8);
            fuzzyCompare(Number(rig.pointerSetting("speed")), 1.0, 1e-9);
        }

        // Export writes the entry the menu was opened on, whichever profile
        // is in use.
        function test_export_data() {
            return [{
                    "tag": "another entry",
                    "position": 1
                }, {
                    "tag": "the entry in use",
                    "position": 2
                }, {
                    "tag": "the standard profile",
                    "position": 0
                },];
        }
        function test_export(data) {
            start({});
            click("newButton");
            click("newButton");
            chooseInTitleBar(2);
            for (var i = 0; i < 3; ++i)
                mark(profile.numberAt(i), "mouse/scrollRate", 60 + i);
            rig.answerFileDialog("out.pf");
            mouseClick(entryItem(data.position), 50, 10, Qt.RightButton);
            click("exportEntry");
            compare(rig.fileDialogCaptions(), ["Save File"]);
            compare(Number(rig.fileValue("out.pf", "mouse/scrollRate")), 60 + data.position);
            verify(!top.findChild(profile, "contextMenu").visible);
        }

        // The file to import: the standard profile with a few marks,
        // exported through the screen.
        function exportMarkedStandard() {
            ui_View.setData("mouse/scrollRate", 42);
            ui_View.setData("mouse/reportRate", 0);
            rig.answerFileDialog("in.pf");
            mouseClick(entryItem(0), 50, 10, Qt.RightButton);
            click("exportEntry");
            compare(Number(rig.fileValue("in.pf", "mouse/scrollRate")), 42);
        }

        function test_importAddsAProfile() {
            start({
                    "family560": true
                });
            exportMarkedStandard();
            click("newButton");
            rig.answerFileDialog("in.pf");
            click("importButton");
            compare(rig.fileDialogCaptions(), ["Open File"]);
            compare(names(), ["标准0", "profile_01", "profile_12"]);
            compare(stored(), names());
            compare(profile.selectedEntry, 2);
            compare(Number(rig.profileValue("mouse/scrollRate", 2)), 42);
        }

        function test_importIntoFullList_data() {
            return [{
                    "tag": "another profile",
                    "position": 4,
                    "inUse": 3,
                    "reloaded": false
                }, {
                    "tag": "the profile in use: screens and mouse follow",
                    "position": 3,
                    "inUse": 3,
                    "reloaded": true
                },];
        }

        function test_importIntoFullList(data) {
            start({
                    "family560": true
                });
            exportMarkedStandard();
            for (var i = 0; i < 5; ++i)
                click("newButton");
            chooseInTitleBar(data.inUse);
            var before = names();
            mouseClick(entryItem(data.position), 50, 10);
            rig.clearRecords();
            rig.answerFileDialog("in.pf");
            click("importButton");
            compare(names(), before);
            compare(stored(), before);
            var number = profile.numberAt(data.position);
            compare(Number(rig.profileValue("mouse/scrollRate", number)), 42);
            var system = root.screen("systemSettingMain");
            compare(system.scrollOneScreen === false && system.rowsInput.textValue === "42", data.reloaded);
            compare(rig.reportRate(1) === 8, data.reloaded);
            verify(rig.viewEnabled());
        }

        function test_cancelledImportChangesNothing_data() {
            return [{
                    "tag": "room for a new profile",
                    "news": 1
                }, {
                    "tag": "full list",
                    "news": 5
                },];
        }

        function test_cancelledImportChangesNothing(data) {
            start({});
            for (var i = 0; i < data.news; ++i)
                click("newButton");
            var free = data.news + 1;
            if (free < 6)
                mark(free, "mouse/scrollRate", 21);
            mark(data.news, "mouse/scrollRate", 22);
            var before = names();
            rig.answerFileDialog("");
            click("importButton");
            compare(rig.fileDialogCaptions(), ["Open File"]);
            compare(names(), before);
            compare(stored(), before);
            if (free < 6)
                compare(Number(rig.profileValue("mouse/scrollRate", free)), 21);
            compare(Number(rig.profileValue("mouse/scrollRate", data.news)), 22);
        }

        function test_rename_data() {
            return [{
                    "tag": "a new name",
                    "typed": "Game",
                    "expected": ["标准0", "Game1", "profile_12"]
                }, {
                    "tag": "a name another entry holds",
                    "typed": "profile_1",
                    "expected": ["标准0", "profile_01", "profile_12"]
                }, {
                    "tag": "nothing",
                    "typed": "",
                    "expected": ["标准0", "profile_01", "profile_12"]
                },];
        }

        function test_rename(data) {
            start({});
            click("newButton");
            click("newButton");
            var entry = entryItem(1);
            mouseDoubleClickSequence(entry, 50, 10);
            var editor = top.findChild(entry, "nameEditor");
            tryVerify(function () {
                    return editor.activeFocus;
                });
            // The whole name is selected, so typing replaces it.
            compare(editor.selectedText, "profile_0");
            if (data.typed.length === 0)
                keyClick(Qt.Key_Backspace);
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i));
            keyClick(Qt.Key_Return);
            verify(!editor.activeFocus);
            compare(profile.editingEntry, -1);
            compare(names(), data.expected);
            compare(stored(), data.expected);
        }

        function test_pressElsewhereEndsRename() {
            start({});
            click("newButton");
            var entry = entryItem(1);
            mouseDoubleClickSequence(entry, 50, 10);
            var editor = top.findChild(entry, "nameEditor");
            tryVerify(function () {
                    return editor.activeFocus;
                });
            keyClick("X");
            // The screen's empty lower left.
            mousePress(profile, 30, 270);
            mouseRelease(profile, 30, 270);
            compare(profile.editingEntry, -1);
            compare(names(), ["标准0", "X1"]);
            compare(stored(), ["标准0", "X1"]);
        }
    }
}
