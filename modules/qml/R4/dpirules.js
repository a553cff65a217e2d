.pragma library
.import "dpiscale.js" as Scale
.import "../common/values.js" as Values

// The rules of the DPI stages, apart from the screen that shows them: what
// is read from the installation and the profile, what is stored and what is
// sent to the mouse. Every function takes the bridge (the program's ui_View)
// as its first argument.
//
// A state is {offered, inUse, minDPI, maxDPI, sensorType, dpiBase, values}:
// the stages the device offers and those in use, the installation's range,
// sensor and step, and the eight stage values.

var DEFAULT_SENSOR = "3360";

// What a screen shows before anything was read.
function defaults() {
    return {
        "offered": 4,
        "inUse": 4,
        "minDPI": 200,
        "maxDPI": 6000,
        "sensorType": DEFAULT_SENSOR,
        "dpiBase": 50,
        "values": [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000]
    };
}

// Reads the profile's stages over `shown` (the state the screen has): with
// isRecovery only the values, from the factory copy; otherwise also the
// counts and the installation's range, sensor and step. Values that are
// short, no number or out of range never get through: each stage is a whole
// number within the range, a missing one keeps the value shown. A device
// that claims more than eight stages keeps the counts shown (tooMany).
function load(bridge, isRecovery, shown) {
    var state = {
        "offered": shown.offered,
        "inUse": shown.inUse,
        "minDPI": shown.minDPI,
        "maxDPI": shown.maxDPI,
        "sensorType": shown.sensorType,
        "dpiBase": shown.dpiBase,
        "tooMany": false
    };
    var offered = shown.offered;
    var inUse = shown.inUse;
    if (!isRecovery) {
        offered = Values.toInt(bridge.getData("mouse/dpiCount", false), shown.offered);
        inUse = Values.toInt(bridge.getData("mouse/currentDpiCount", false), shown.inUse);
        state.minDPI = Values.toInt(bridge.getGlobalData("mouse/minDPI"), shown.minDPI);
        state.maxDPI = Values.toInt(bridge.getGlobalData("mouse/maxDPI"), shown.maxDPI);
        state.sensorType = Values.toText(bridge.getGlobalData("mouse/sensorType"), DEFAULT_SENSOR);
        state.dpiBase = Math.max(1, Values.toInt(bridge.getGlobalData("mouse/dpiBase"), shown.dpiBase));
    }
    state.values = Scale.stageValues(bridge.getDataList("mouse/dpiValueArray", isRecovery), shown.values, state.minDPI, state.maxDPI);
    state.tooMany = offered > Scale.STAGES;
    if (!state.tooMany && !isRecovery) {
        state.offered = offered;
        state.inUse = Scale.stagesInUse(inUse, offered);
    }
    return state;
}

// Stores the eight stage values (as whole numbers) and the number in use in
// the profile; with isSendData also sends them to the mouse. Returns the
// values stored.
function save(bridge, values, inUse, sensorType, isSendData) {
    var list = [];
    for (var k = 0; k < Scale.STAGES; ++k)
        list.push(Values.toInt(values[k], 0));
    bridge.setDataList("mouse/dpiValueArray", list);
    bridge.setData("mouse/currentDpiCount", inUse);
    if (isSendData)
        bridge.mouseSetDpi(inUse, sensorType, list);
    return list;
}

// What a profile change does with the stages: read over `shown` and, unless
// the device claims too many stages, stored and sent. Returns the state.
function apply(bridge, shown) {
    var state = load(bridge, false, shown);
    if (!state.tooMany)
        save(bridge, state.values, state.inUse, state.sensorType, true);
    return state;
}
