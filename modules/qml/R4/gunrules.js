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
