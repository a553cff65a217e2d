.pragma library

// Record kinds: the first byte (keyCode0) of a key-list record, which says
// how the mouse reads the other three.
var MOUSE_FUNCTION = 0x00; // keyCode2: the mouse function (F0 … F4)
var FIRE_KEY = 0x01;       // keyCode1 the key, keyCode2 the rate, keyCode3 the count
var COMBINATION = 0x02;    // keyCode1 the modifier bits, keyCode2 and keyCode3 keys
var MEDIA = 0x03;
var MACRO = 0x04;          // keyCode1 the run mode, keyCode2 the macro slot
var DPI = 0x05;
var WINDOWS = 0x06;
var SHORTCUT = 0x07;
var GUN = 0x08;

// The fixed functions a button can be given, as [label index, code], the
// code being the four record bytes as eight hexadecimal digits. Label
// indices point into the key assignment's label table.
var mouse = [[2, "0000F000"], [3, "0000F200"], [4, "0000F100"], [5, "0000F400"], [6, "0000F300"],
             [7, "00f01e02"]];
var media = [[27, "03008301"], [28, "0300b500"], [29, "0300b600"], [30, "0300b700"],
             [31, "0300e200"], [32, "0300cd00"], [33, "0300e900"], [34, "0300ea00"]];
var dpi = [[22, "05000100"], [23, "05000200"], [24, "05000300"], [56, "05000400"]];
var windows = [[35, "06009401"], [36, "06002302"], [37, "06002102"], [38, "06042c1b"],
               [39, "06042c11"], [40, "0600e307"], [41, "0600e315"]];
var shortcut = [[42, "0700e011"], [43, "0700e01b"], [44, "0700e006"], [45, "0700e019"],
                [46, "0700e016"], [47, "0700e013"], [48, "0700e009"], [49, "0700e01c"],
                [50, "0700e01d"], [51, "0700e004"]];
var gun = [[53, "08000100"], [54, "08000200"], [55, "08000300"]];

// Macro run modes: once, loop until any button, loop while held.
var runModes = [18, 19, 20];

// "0300b500" -> [0x03, 0x00, 0xb5, 0x00]
function split(code) {
    var out = [];
    for (var i = 0; i < 4; ++i)
        out.push(parseInt(code.substr(2 * i, 2), 16));
    return out;
}

// Position in group of the choice whose four bytes are codes, or -1.
function indexOf(group, codes) {
    for (var i = 0; i < group.length; ++i) {
        var c = split(group[i][1]);
        if (c[0] === codes[0] && c[1] === codes[1] && c[2] === codes[2] && c[3] === codes[3])
            return i;
    }
    return -1;
}

function labelOf(group, labels, match) {
    for (var i = 0; i < group.length; ++i) {
        if (match(split(group[i][1])))
            return labels[group[i][0]];
    }
    return "";
}

// Cell texts of a drop-down grid: the group's labels, then empty cells up to
// the given number so that the three columns come out even.
function gridTexts(group, labels, cells) {
    var out = [];
    for (var i = 0; i < cells; ++i)
        out.push(i < group.length ? String(labels[group[i][0]]) : "");
    return out;
}

// The text of a record. keyName(usage) names a keyboard usage; macroName(n)
// reads the name of the macro the record plays, which may be missing.
function recordText(code0, code1, code2, code3, labels, keyName, macroName) {
    switch (code0) {
    case MOUSE_FUNCTION:
        switch (code2) {
        case 0xF0: return labels[2];
        case 0xF2: return labels[3];
        case 0xF1: return labels[4];
        case 0xF4: return labels[5];
        case 0xF3: return labels[6];
        default: return labels[7];
        }
    case FIRE_KEY:
        return keyName(code1);
    case COMBINATION: {
        var names = [];
        for (var bit = 0; bit < 8; ++bit) {
            if (code1 & (1 << bit))
                names.push(keyName(0xE0 + bit));
        }
        if (code2 !== 0)
            names.push(keyName(code2));
        if (code3 !== 0)
            names.push(keyName(code3));
        return names.join("+");
    }
    case MEDIA:
    case WINDOWS:
    case SHORTCUT: {
        var group = code0 === MEDIA ? media : (code0 === WINDOWS ? windows : shortcut);
        return labelOf(group, labels, function (c) { return c[2] === code2 && c[3] === code3; });
    }
    case MACRO: {
        var name = macroName(code2);
        return (name === undefined || name === null) ? "" : String(name);
    }
    case DPI:
        return labelOf(dpi, labels, function (c) { return c[2] === code2; });
    case GUN:
        return labelOf(gun, labels, function (c) { return c[2] === code2; });
    default:
        return "";
    }
}

// ---- Combination capture ------------------------------------------------
// The keys collected so far: modifier bits, up to two other keys, and the
// names in the order pressed.
function emptyCombo() {
    return { bits: 0, keys: [], names: [] };
}

function isModifier(usage) {
    return usage >= 0xE0 && usage <= 0xE7;
}

// The combination after one more key press. A modifier sets its bit (once,
// however often it is pressed) and adds its name; another key counts only
// while fewer than two were taken.
function comboAdd(combo, usage, name) {
    var next = { bits: combo.bits, keys: combo.keys.slice(), names: combo.names.slice() };
    if (isModifier(usage)) {
        next.bits |= 1 << (usage - 0xE0);
        next.names.push(name);
    } else if (next.keys.length < 2) {
        next.keys.push(usage);
        next.names.push(name);
    }
    return next;
}

function comboText(combo) {
    return combo.names.join(" + ");
}

function comboIsEmpty(combo) {
    return combo.bits === 0 && combo.keys.length === 0;
}

// The record of a confirmed combination.
function comboCodes(combo) {
    return [0x02, combo.bits, combo.keys.length > 0 ? combo.keys[0] : 0,
            combo.keys.length > 1 ? combo.keys[1] : 0];
}

// ---- Auto-fire rate -----------------------------------------------------
// The rate slider's handle runs from x 3 to 79; the rate shown is one more
// than the handle position, 4 to 80 ms.
var RATE_MIN = 4;
var RATE_MAX = 80;

function rateText(handleX) {
    return (Math.round(handleX) + 1) + "MS";
}

// The rate is the number before the unit's two letters ("10ms", "80MS").
function rateOf(text) {
    var n = parseInt(String(text).slice(0, -2), 10);
    return isNaN(n) ? 10 : n;
}

// Where the handle stands for a rate, for showing a stored function.
function handleFor(rate) {
    return Math.min(Math.max(rate, RATE_MIN), RATE_MAX) - 1;
}
