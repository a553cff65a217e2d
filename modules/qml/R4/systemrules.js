.pragma library
.import "systemsteps.js" as Steps
.import "../common/values.js" as Values

// The rules of the system settings, apart from the screen that shows them:
// what a profile holds (the positions of the two sliders and the wheel
// value), how it is read and stored, and what of it reaches the desktop.
// Every function takes the bridge (the program's ui_View) as its first
// argument, so that a profile change applies them whether or not the screen
// was ever shown.

// The desktop's settings, as the bridge numbers them.
var SPEED = 0;
var DOUBLE_CLICK = 1;
var WHEEL = 2;

// The wheel value for "one screen per notch"; rows are 1 … 100.
var ONE_SCREEN = 1000;
var MAX_ROWS = 100;
var DEFAULT_POSITION = 170;
var DEFAULT_ROWS = 3;

// Which settings the desktop can apply: [speed, double-click, wheel].
function availability(bridge) {
    return [bridge.pointerSettingAvailable(SPEED), bridge.pointerSettingAvailable(DOUBLE_CLICK),
            bridge.pointerSettingAvailable(WHEEL)];
}

// A stored slider position, kept on the slider.
function position(value) {
    return Values.clamp(Values.toInt(value, DEFAULT_POSITION), Steps.MIN_POSITION, Steps.MAX_POSITION);
}

// The wheel value for a choice of one screen or of a number of rows.
function scrollValue(oneScreen, rows) {
    return oneScreen ? ONE_SCREEN : Values.clamp(Values.toInt(rows, 1), 1, MAX_ROWS);
}

// Whether a stored wheel value means one screen per notch.
function isOneScreen(scrollRate) {
    return scrollRate > MAX_ROWS;
}

// What the profile in use holds (the factory copy with isRecovery):
// {mouseRate, doubleRate, scrollRate}, the positions kept on the sliders,
// the wheel value as stored (read with isOneScreen and rowsOf).
function load(bridge, isRecovery) {
    return {
        "mouseRate": position(bridge.getData("mouse/mouseRate", isRecovery)),
        "doubleRate": position(bridge.getData("mouse/doubleRate", isRecovery)),
        "scrollRate": Values.toInt(bridge.getData("mouse/scrollRate", isRecovery), DEFAULT_ROWS)
    };
}

// The rows a stored wheel value shows (at least one).
function rowsOf(scrollRate) {
    return Math.max(1, scrollRate);
}

// Stores the settings in the profile in use.
function store(bridge, settings) {
    bridge.setData("mouse/mouseRate", settings.mouseRate);
    bridge.setData("mouse/doubleRate", settings.doubleRate);
    bridge.setData("mouse/scrollRate", settings.scrollRate);
}

// Hands the settings to the desktop, those it can apply (available as from
// availability()); step 0 sends all three, 1 the speed, 2 the double-click
// time, 3 the wheel. Returns for [speed, double-click, wheel] whether the
// desktop refused it, null for what was not sent.
function send(bridge, settings, available, step) {
    var failed = [null, null, null];
    var s = Values.toInt(step, 0);
    if ((s === 0 || s === 1) && available[SPEED])
        failed[SPEED] = !bridge.mouseSetCursorSpeed(Steps.stepOf(settings.mouseRate));
    if ((s === 0 || s === 2) && available[DOUBLE_CLICK])
        failed[DOUBLE_CLICK] = !bridge.mouseSetDoubleClickSpeed(Steps.stepOf(settings.doubleRate));
    if ((s === 0 || s === 3) && available[WHEEL])
        failed[WHEEL] = !bridge.mouseSetVerticalScrollLines(settings.scrollRate);
    return failed;
}

// What a profile change or a reset does without the screen: reads the
// profile's settings, stores them as read (positions kept on the sliders,
// rows kept to 1 … 100) and hands them to the desktop. Returns
// {available, settings, failed}.
function apply(bridge, isRecovery) {
    var available = availability(bridge);
    var read = load(bridge, isRecovery);
    var settings = {
        "mouseRate": read.mouseRate,
        "doubleRate": read.doubleRate,
        "scrollRate": isOneScreen(read.scrollRate) ? ONE_SCREEN : scrollValue(false, rowsOf(read.scrollRate))
    };
    store(bridge, settings);
    return {
        "available": available,
        "settings": settings,
        "failed": send(bridge, settings, available, 0)
    };
}

// What the screen shows of the profile's settings: with send they are
// stored and handed to the desktop first (apply), else only read. Returns
// {available, settings, failed}; failed is null when nothing was handed
// over. The program keeps it while the screen has not been made yet.
function screenState(bridge, send, isRecovery) {
    if (send)
        return apply(bridge, isRecovery);
    return {
        "available": availability(bridge),
        "settings": load(bridge, isRecovery),
        "failed": null
    };
}
