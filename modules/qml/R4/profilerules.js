.pragma library
.import "keyrules.js" as Keys
.import "macrorules.js" as Macros
.import "reportrules.js" as Report
.import "dpirules.js" as Dpi
.import "lightrules.js" as Light
.import "systemrules.js" as System
.import "gunrules.js" as Gun
.import "profilenames.js" as Names
.import "../common/values.js" as Values

// A profile change and a factory reset, apart from the screens: what is
// read, stored and sent, in the order the mouse gets it. Every function
// takes the bridge (the program's ui_View) as its first argument, and
// `view`, what the screens show and need:
//   buttons          the number of key records
//   keyText(codes)   a key record's text as the key list shows it
//   gunPeriods()     the fire periods (ms) of the three gun slots
//   usageOf(name)    the usage code of a key name (macro encoding)
//   dpiShown         the DPI state shown (dpirules.js), read over
//   effectCount      the entries of the lighting's effect list
//   is55328, colourful, isGun   what the model is
//   gunState()       the gun presets and slots shown (gunrules.js)
// Each returns what the screens show afterwards.

// The profile in use sent again: its key list, the macros that key list
// binds (once per slot, in button order), the report rate, the DPI stages,
// the lighting and the system settings; on gun models the key matrix
// switched back to the first and reset.
function reload(bridge, view) {
    var keys = Keys.apply(bridge, view.buttons, view.keyText, view.gunPeriods);
    var records = [];
    for (var j = 0; j < keys.current.length; ++j) {
        var c = keys.current[j].codes;
        records.push({
                "keyCode0": c[0],
                "keyCode1": c[1],
                "keyCode2": c[2],
                "keyCode3": c[3]
            });
    }
    var macroSlots = Macros.sendBound(bridge, records, view.usageOf);
    var rate = Report.apply(bridge);
    var dpi = Dpi.apply(bridge, view.dpiShown);
    var light = Light.apply(bridge, view.effectCount, view.is55328, view.colourful);
    var system = System.screenState(bridge, true, false);
    if (view.isGun) {
        bridge.mouseSwitchKeyMatrix(1);
        bridge.mouseResetKeyMatrix();
    }
    return {
        "keys": keys,
        "macroSlots": macroSlots,
        "rate": rate,
        "dpi": dpi,
        "light": light,
        "system": system
    };
}

// Profile `number` becomes the one in use: stored as such, made the store's
// current profile, and sent (reload).
function change(bridge, number, view) {
    bridge.setGlobalData("mouse/profileNo", number);
    bridge.setCurrentProfile(number);
    return reload(bridge, view);
}

// A factory reset of profile `number` (the one in use): its settings back to
// the factory copy and sent, the mouse on its second DPI stage, the gun
// presets of the three slots reset. Adds to reload's answer the stage now
// current (0-based) and the gun state.
function factoryReset(bridge, number, view) {
    bridge.resetProfile(number);
    var shown = reload(bridge, view);
    bridge.mouseSetCurrentDPI(2);
    shown.stage = 1;
    shown.gun = Gun.resetState(bridge, view.gunState());
    return shown;
}

// At start, once the profile list is read (entries, as profilenames.js
// gives them): the list is stored back in its checked form and the stored
// profile in use becomes the bridge's. Returns that profile's number.
function enterStoredProfile(bridge, entries) {
    Names.write(bridge, entries);
    var number = Values.toInt(bridge.getGlobalData("mouse/profileNo"), 0);
    bridge.setCurrentProfile(number);
    return number;
}

// The 560 family keeps several profiles on the mouse, and the program
// always drives profile 1: once such a mouse is connected it is put on it
// when it is on another. device is the program's device object (hid).
function useFirstDeviceProfile(bridge, device) {
    var deviceProfile = Values.toInt(bridge.mouseReadCurrentProfile(), 0);
    if (deviceProfile !== 1)
        device.hid560_02H_SetCurrentProfile(1);
}
