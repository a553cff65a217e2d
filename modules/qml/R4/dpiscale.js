.pragma library

// The DPI screen's and the report-rate panel's computations.

// The DPI sliders are 176 px long with a 12 px handle, so the handle's
// position runs from 3 to 161: 158 px of travel for the whole DPI range.
var travel = 158;
var firstPosition = 3;
var STAGES = 8;

function whole(value, fallback) {
    var n = parseInt(value, 10);
    return isNaN(n) ? fallback : n;
}

// Handle position -> DPI, always a multiple of the DPI step.
function positionToDpi(position, minDpi, maxDpi, dpiBase) {
    var base = dpiBase > 0 ? dpiBase : 1;
    var raw = (position - firstPosition) * (maxDpi - minDpi) / travel + minDpi;
    return Math.floor(raw / base) * base;
}

// Stored DPI -> slider ratio 0..1.
function dpiToRatio(dpi, minDpi, maxDpi) {
    if (maxDpi <= minDpi)
        return 0;
    return Math.max(0, Math.min(1, (dpi - minDpi) / (maxDpi - minDpi)));
}

// The eight stage values a screen shows for a stored list: whole numbers
// clamped to minDpi .. maxDpi. A stored list may be short, hold text that is
// no number, or hold values out of range; a missing or unreadable stage keeps
// the value in `previous` (clamped too). Nothing past the stored list is read.
function stageValues(stored, previous, minDpi, maxDpi) {
    var low = Math.min(minDpi, maxDpi);
    var high = Math.max(minDpi, maxDpi);
    var list = stored || [];
    var out = [];
    for (var i = 0; i < STAGES; ++i) {
        var fallback = whole(previous ? previous[i] : undefined, low);
        var v = i < list.length ? whole(list[i], fallback) : fallback;
        out.push(Math.max(low, Math.min(high, v)));
    }
    return out;
}

// The number of stages in use for a stored value: 1 .. offered, where a
// device offering none (or an unreadable count) still has stage 1.
function stagesInUse(stored, offered) {
    var high = Math.max(1, Math.min(STAGES, offered));
    return Math.max(1, Math.min(high, whole(stored, high)));
}

// The layout of the visible stages. The gaps are those of the original
// screen (slider tracks 6 px thick, value labels 24 px wide); its column
// offsets put the middle of the visible sliders at the same place for every
// count, which here is the middle of the panel.
var layoutTable = [
    // stages: [offset of the slider column, gap between sliders, gap between labels]
    null,
    [128, 33, 10],   // 1: the gaps do not matter
    [109, 33, 10],
    [90, 33, 12],
    [69, 33, 14],
    [50, 33, 14],
    [46, 27, 10],
    [38, 24, 8],
    [30, 22, 4],
];
var TRACK = 6;
var LABEL = 24;
// The room of a value label: its pitch with eight stages, the tightest row.
var LABEL_ROOM = LABEL + 4;

// One pixel size for every value label: the screen's size, made smaller
// only as far as the widest value of the range (`widest` px wide at `size`)
// needs to fit `room`. Never below 1.
function labelPixelSize(size, widest, room) {
    if (!(widest > room))
        return size;
    return Math.max(1, Math.floor(size * room / widest));
}

function layoutRow(count) {
    return layoutTable[Math.max(1, Math.min(STAGES, count | 0))];
}

// Centre x of the slider of stage `index` (0-based) when `count` stages show
// in a panel `width` wide.
function sliderCentre(index, count, width) {
    var n = Math.max(1, Math.min(STAGES, count | 0));
    var pitch = TRACK + layoutRow(n)[1];
    return width / 2 + (index - (n - 1) / 2) * pitch;
}

// Left x of the value label of stage `index`.
function labelX(index, count, width) {
    var n = Math.max(1, Math.min(STAGES, count | 0));
    var pitch = LABEL + layoutRow(n)[2];
    return width / 2 + (index - (n - 1) / 2) * pitch - LABEL / 2;
}

// Report-rate list position -> polling interval in ms sent to the mouse.
function reportInterval(index) {
    switch (index) {
    case 0: return 8;
    case 1: return 4;
    case 2: return 2;
    default: return 1;
    }
}

// The list position for a stored report rate: an index 0 .. 3; anything else
// (a damaged file) is 1000 Hz, the rate every other index sends.
function rateIndex(stored) {
    var n = whole(stored, 3);
    return n >= 0 && n <= 3 ? n : 3;
}
