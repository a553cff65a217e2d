.pragma library
.import "dpiscale.js" as Scale

// The rules of the report rate, apart from the panel that shows it: stored
// as the position in the list (125, 250, 500, 1000 Hz), sent to the mouse as
// the polling interval. Every function takes the bridge (the program's
// ui_View) as its first argument.

// The entries of the list: 125, 250, 500 and 1000 Hz.
var RATES = 4;

// The list position the profile in use holds; one outside the list reads as
// 1000 Hz, the rate any other position sends.
function load(bridge) {
    return Scale.rateIndex(bridge.getData("mouse/reportRate", false));
}

// Sends the rate at a list position to the mouse.
function send(bridge, index) {
    bridge.mouseSetReportRate(Scale.reportInterval(index));
}

// What a profile change does: the profile's rate read and sent. Returns
// its list position.
function apply(bridge) {
    var index = load(bridge);
    send(bridge, index);
    return index;
}

// A rate chosen: stored and sent at once.
function choose(bridge, index) {
    bridge.setData("mouse/reportRate", index);
    send(bridge, index);
}

// The rates the list offers, in list order, in Hz: the mouse polls every
// reportInterval milliseconds.
function ratesHz() {
    var out = [];
    for (var i = 0; i < RATES; ++i)
        out.push(1000 / Scale.reportInterval(i));
    return out;
}
