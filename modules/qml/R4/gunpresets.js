.pragma library

// The numbers of the gun editor: the vertical pull shown as a dot on the
// target, the fire period shown by the rate slider, and the values of a
// stored preset brought into the ranges the editor and the mouse take.

var PRESETS = 6;
var PULL_MAX = 64;     // the Y box takes 0 .. 64
var TIMES_MAX = 255;   // shots per burst, one byte on the mouse
var DOT_TOP = 89;      // the dot's y on the target for a pull of 0
var DOT_TRAVEL = 94;   // pixels from a pull of 0 to a pull of 64
var RATE_TRAVEL = 86;  // handle travel of the 104 px rate slider

function wholeIn(value, low, high, fallback) {
    var n = parseInt(value, 10);
    if (isNaN(n))
        n = fallback;
    return Math.max(low, Math.min(high, n));
}

// A stored pull outside 0 .. 64 is brought to the nearest end, so the box,
// the dot and the mouse all get a value the box could have given.
function pull(value) {
    return wholeIn(value, 0, PULL_MAX, 0);
}

function times(value) {
    return wholeIn(value, 0, TIMES_MAX, 0);
}

// Slot assignments of the configuration: three preset positions.
function slotsOf(read) {
    var list = (read && read.length !== undefined && typeof read !== "string") ? read : [read];
    var out = [];
    for (var k = 0; k < 3; ++k)
        out.push(wholeIn(list[k], 0, PRESETS - 1, 0));
    return out;
}

function dotY(gunY) {
    return DOT_TRAVEL * pull(gunY) / PULL_MAX + DOT_TOP;
}

// The pull a dot position stands for. The small allowance keeps a dot that
// was placed for a pull from reading back one less through rounding.
function pullAt(y) {
    var value = Math.floor((y - DOT_TOP) / DOT_TRAVEL * PULL_MAX + 1e-9);
    return Math.max(0, Math.min(PULL_MAX, value));
}

// The rate slider's handle at p (3 .. 89) shows p + 1 ms: 4 to 90.
function rateText(handleX) {
    return (Math.floor(handleX) + 1) + "MS";
}

// The period a rate text shows ("9MS", "10MS"); 0 when it shows none.
function periodOf(text) {
    var n = parseInt(String(text), 10);
    return isNaN(n) ? 0 : n;
}

// Where the rate slider stands for a period; the slider shows 4 to 90 ms,
// so a stored period outside stands at the nearest end. The slider takes
// the whole pixels of travel x ratio: aiming at the middle of the pixel
// keeps a ratio like 23 / 86 from landing one pixel short through rounding.
function periodRatio(period) {
    return (wholeIn(period, 4, 90, 10) - 5 + 0.5) / RATE_TRAVEL;
}
