import QtQuick
import QtTest
import "qrc:/modules/qml/R4/macrorules.js" as Macros
import "qrc:/modules/qml/R4/macrocode.js" as MacroCode
import "qrc:/modules/qml/basic/keycodes.js" as KeyTable

// The macro rules on the real bridge and the virtual mouse, without a
// screen: what a profile change sends to the macro slots.
TestCase {
    name: "MacroRules"

    function usageOf(name) {
        return KeyTable.usageOf(KeyTable.usages(), KeyTable.defaultNames(), name);
    }

    function record(kind, slot) {
        return {
            "keyCode0": kind,
            "keyCode1": 0,
            "keyCode2": slot,
            "keyCode3": 0
        };
    }

    function setUp(family560) {
        rig.reset({
                "family560": family560
            });
        ui_View.createMacroIni("jump", 0);
        ui_View.saveMacroIni("jump", ["1,A", "0,300", "2,A"], 1);
        ui_View.createMacroIni("run", 0);
        ui_View.saveMacroIni("run", ["1,B", "0,300", "2,B"], 1);
        ui_View.setData("mouseMacroKey/3", "jump");
        ui_View.setData("mouseMacroKey/4", "run");
        ui_View.setData("mouseMacroKey/5", "ghost");
        rig.clearRecords();
    }

    function init() {
        setUp(true);
    }

    // Each bound slot once, in button order; a name without a file and the
    // records of other kinds send nothing. The wire and the mouse number the
    // slots from one: keyCode2 n is slot n + 1.
    function test_sendBound_data() {
        return [{
                "tag": "560",
                "family560": true,
                "blocks": ["0f 05 80 00 00 00 00", "0f 04 80 00 00 00 00"]
            }, {
                "tag": "553",
                "family560": false,
                "blocks": ["13 05 80 00 00 00 00", "13 04 80 00 00 00 00"]
            },];
    }

    function test_sendBound(data) {
        setUp(data.family560);
        var before = rig.macro(6);
        var slots = Macros.sendBound(ui_View, [record(0x00, 0x1e), record(Macros.MACRO_RECORD, 4), record(Macros.MACRO_RECORD, 5), record(Macros.MACRO_RECORD, 3), record(Macros.MACRO_RECORD, 4), record(0x05, 1)], usageOf);
        compare(slots, [4, 3]);
        compare(rig.blocks(), data.blocks);
        compare(rig.macro(5).substr(0, 23), "00 01 1e 05 81 05 00 00");
        compare(rig.macro(4).substr(0, 23), "00 01 1e 04 81 04 00 00");
        compare(rig.macro(6), before);
    }

    function test_namesAndFiles_data() {
        return [{
                "tag": "bound, with a file",
                "slot": 3,
                "name": "jump",
                "file": true
            }, {
                "tag": "bound, no file",
                "slot": 5,
                "name": "ghost",
                "file": false
            }, {
                "tag": "not bound",
                "slot": 6,
                "name": "",
                "file": false
            },];
    }

    function test_namesAndFiles(data) {
        compare(Macros.nameOf(ui_View, data.slot), data.name);
        compare(Macros.hasFile(ui_View, data.name), data.file);
    }

    // A stored macro as the editor reads it: the actions, an unreadable line
    // kept with type -1, the repeat count last.
    function test_stored() {
        ui_View.saveMacroIni("jump", ["1,A", "garbage", "2,A"], 7);
        var macro = Macros.stored(ui_View, "jump");
        compare(macro.repeat, 7);
        compare(macro.actions.map(function (a) {
                    return a.type;
                }), [1, -1, 2]);
        compare(macro.actions[1].stored, "garbage");
    }

    // The list's rules: a free name skips names in the list and names a
    // file bears; the buttons playing a macro are found by the name stored
    // for their slot.
    function test_listRules() {
        compare(Macros.freeName(ui_View, ["Macro_0"]), "Macro_1");
        ui_View.createMacroIni("Macro_1", 0);
        compare(Macros.freeName(ui_View, ["Macro_0"]), "Macro_2");
        verify(ui_View.createMacroIni("Macro_2", 0));
        verify(Macros.hasFile(ui_View, "Macro_2"));
        verify(!Macros.canRename(ui_View, "Macro_2", []));
        verify(!Macros.canRename(ui_View, "Macro_0", ["Macro_0"]));
        verify(Macros.canRename(ui_View, "fresh", ["Macro_0"]));
        ui_View.deleteMacroIni("Macro_2");
        verify(!Macros.hasFile(ui_View, "Macro_2"));
        var full = [];
        for (var i = 0; i < MacroCode.MAX_MACROS; ++i)
            full.push("m" + i);
        compare(Macros.freeName(ui_View, full), "");
        compare(Macros.boundTo(ui_View, [record(Macros.MACRO_RECORD, 4), record(0x00, 3), record(Macros.MACRO_RECORD, 3), record(Macros.MACRO_RECORD, 4)], "run"), [0, 3]);
    }
}
