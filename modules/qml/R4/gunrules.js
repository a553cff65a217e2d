.pragma library
.import "gunpresets.js" as Gun
.import "../common/values.js" as Values

// The rules of the gun presets, apart from the editor that shows them: the
// six stored presets, which preset each of the three gun slots of the mouse
// plays, and what is stored and sent. Every function takes the bridge (the
// program's ui_View) as its first argument. A preset is an object with the
// fields below, as texts.

var FIELDS = ["gunName", "gunKey", "gunPeriod", "gunX", "gunY", "gunTimes"];
var SLOTS = 3;
// What a factory reset gives the slots: presets 0, 1, 2 with these pulls,
// each firing every 9 ms.
var FACTORY_SLOTS = [0, 1, 2];
var FACTORY_PULLS = [5, 7, 8];
var FACTORY_PERIOD = "9";

// The six presets as the editor shows them before anything is stored.
var DEFAULT_PRESETS = [presetOf("M416"), presetOf("AKM"), presetOf("M16A4"), presetOf("SCAR-L"), presetOf("UNP9"), presetOf("Thomson")];

function presetOf(name) {
    return {
        "gunName": name,
        "gunImage": "qrc:/gun/modules/img/skin1/gun/" + name + ".png",
        "gunKey": "L-Click",
        "gunPeriod": "10",
        "gunX": "0",
        "gunY": "10",
        "gunTimes": "0"
    };
}

// Stored preset i, or null when the store has no whole record for it. The
// pull and the shot count are kept to what the box and the mouse take, so
// that a damaged file never puts a value beyond them on the wire.
function preset(bridge, i) {
    var record = bridge.getGunData(i);
    if (!record || record.length < FIELDS.length)
        return null;
    var p = {};
    for (var f = 0; f < FIELDS.length; ++f)
        p[FIELDS[f]] = String(record[f]);
    p.gunY = String(Gun.pull(record[4]));
    p.gunTimes = String(Gun.times(record[5]));
    return p;
}

// The presets the three slots play.
function slots(bridge) {
    return Gun.slotsOf(bridge.getGlobalData("mouse/selectGun"));
}

function storeSlots(bridge, chosen) {
    bridge.setGlobalData("mouse/selectGun", chosen);
}

function storePreset(bridge, i, p) {
    bridge.mouseSaveGundata(i, [p.gunName, p.gunKey, p.gunPeriod, p.gunX, p.gunY, p.gunTimes]);
}

// Sends preset p to gun slot k (0 … 2) of the mouse: shots, X and pull.
function sendSlot(bridge, k, p) {
    bridge.mouseSendGundata(k + 1, [Values.toInt(p.gunTimes, 0), Values.toInt(p.gunX, 0), Gun.pull(p.gunY)]);
}

// A factory reset: the slots back to presets 0, 1, 2, those three presets
// to the factory pull and period (the rest of each kept from `shown`, the
// presets as the editor has them), stored and sent to the slots. Returns
// the three presets as reset.
function reset(bridge, shown) {
    storeSlots(bridge, FACTORY_SLOTS);
    var out = [];
    for (var i = 0; i < SLOTS; ++i) {
        var p = {};
        for (var f = 0; f < FIELDS.length; ++f)
            p[FIELDS[f]] = shown[i][FIELDS[f]];
        p.gunY = String(FACTORY_PULLS[i]);
        p.gunPeriod = FACTORY_PERIOD;
        out.push(p);
    }
    for (var j = 0; j < SLOTS; ++j)
        storePreset(bridge, j, out[j]);
    for (var k = 0; k < SLOTS; ++k)
        sendSlot(bridge, k, out[FACTORY_SLOTS[k]]);
    return out;
}

// What the editor shows, read from the store: {presets, slots}. A preset
// without a whole stored record keeps its defaults. The program keeps this
// while the editor has not been made yet; the key list takes its fire
// periods from it.
function load(bridge) {
    var presets = defaultState().presets;
    for (var i = 0; i < presets.length; ++i) {
        var stored = preset(bridge, i);
        if (stored) {
            for (var f = 0; f < FIELDS.length; ++f)
                presets[i][FIELDS[f]] = stored[FIELDS[f]];
        }
    }
    return {
        "presets": presets,
        "slots": slots(bridge)
    };
}

// Fire periods (ms) of the presets in the three gun slots of a state.
function periods(state) {
    var out = [];
    for (var k = 0; k < SLOTS; ++k) {
        var p = state.presets[state.slots[k]];
        out.push(p ? Values.toInt(p.gunPeriod, 0) : 0);
    }
    return out;
}

// A factory reset of a state (reset) without the editor: returns the state
// as reset.
function resetState(bridge, state) {
    var reset3 = reset(bridge, state.presets.slice(0, SLOTS));
    var presets = state.presets.slice();
    for (var i = 0; i < reset3.length; ++i) {
        var p = {};
        for (var key in presets[i])
            p[key] = presets[i][key];
        for (var f = 0; f < FIELDS.length; ++f)
            p[FIELDS[f]] = reset3[i][FIELDS[f]];
        presets[i] = p;
    }
    return {
        "presets": presets,
        "slots": FACTORY_SLOTS.slice()
    };
}

// What the editor shows before anything is read: the default presets, every
// slot on the first.
function defaultState() {
    var presets = [];
    for (var i = 0; i < DEFAULT_PRESETS.length; ++i) {
        var p = {};
        for (var key in DEFAULT_PRESETS[i])
            p[key] = DEFAULT_PRESETS[i][key];
        presets.push(p);
    }
    return {
        "presets": presets,
        "slots": [0, 0, 0]
    };
}
