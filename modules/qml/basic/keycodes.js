.pragma library

// The key-name table: HID keyboard usages and the names shown for them, two
// parallel lists of 133 entries. The names are the English defaults; the
// program replaces them at start with those of the language in use.

var SIZE = 133;

function range(first, last) {
    var list = [];
    for (var code = first; code <= last; ++code)
        list.push(code);
    return list;
}

function numbered(prefix, first, last) {
    var list = [];
    for (var n = first; n <= last; ++n)
        list.push(prefix + n);
    return list;
}

var USAGES = range(0x04, 0x73)
    .concat([0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x90, 0x91])
    .concat(range(0xE0, 0xE7))
    .concat(range(0xF0, 0xF4));

var NAMES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ".split("")
    .concat(numbered("", 1, 9), ["0"])
    .concat(["Enter", "Esc", "Back", "Tab", "Space", "-", "=", "[", "]",
             "\\", "\\", ";", "'", "`", ",", ".", "/", "Caps"])
    .concat(numbered("F", 1, 12))
    .concat(["Prt", "Scr", "Pau", "Ins", "Hom", "Pgu", "Del", "End", "PgD",
             "\u25BA", "\u25C4", "\u25BC", "\u25B2",          // right, left, down, up
             "Num", "KP/", "KP*", "KP-", "KP+", "KPEnter"])
    .concat(numbered("KP", 1, 9), ["KP0", "KP.", "Eur2", "App", "Power", "KP="])
    .concat(numbered("F", 13, 24))
    .concat(["Keypad", "Intl1", "Intl2", "Intl3", "Intl4", "Intl5", "Lang1", "Lang2",
             "LCtrl", "LShift", "LAlt", "LWin", "RCtrl", "RShift", "RAlt", "RWin",
             "MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"]);

// Copies, so that a caller that changes its list leaves the defaults intact.
function usages() {
    return USAGES.slice();
}

function defaultNames() {
    return NAMES.slice();
}

// Name of the first entry whose usage equals keycode, "" when there is none.
function nameOf(usageList, nameList, keycode) {
    var code = Number(keycode);
    for (var i = 0; i < usageList.length; ++i) {
        if (usageList[i] === code)
            return nameList[i];
    }
    return "";
}

// Usage of the first entry whose name equals str, 0 when there is none. Two
// usages share the backslash; the first of them wins.
function usageOf(usageList, nameList, str) {
    var name = String(str);
    for (var i = 0; i < nameList.length; ++i) {
        if (nameList[i] === name)
            return usageList[i];
    }
    return 0;
}

// The names after applying a label table: entry i takes labels[i] for every i
// both lists have; entries the table lacks keep their current name, extra
// labels are dropped. complete tells whether the table had exactly SIZE
// entries, so that the caller can report a table that does not fit.
function mergeNames(current, labels) {
    var names = current.slice();
    var list = (labels && labels.length !== undefined) ? labels : [];
    var n = Math.min(list.length, names.length);
    for (var i = 0; i < n; ++i)
        names[i] = String(list[i]);
    return { names: names, complete: list.length === SIZE };
}
