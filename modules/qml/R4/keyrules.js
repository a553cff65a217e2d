.pragma library
.import "keychoices.js" as Choices
.import "../common/values.js" as Values
.import "macrorules.js" as Macros

// The rules of the key list, apart from the screen that shows it: the
// records the profile holds for the buttons and what is sent to the mouse.
// A record is [keyCode0, keyCode1, keyCode2, keyCode3] (see the record kinds
// in keychoices.js). Every function that reads or sends takes the bridge
// (the program's ui_View) as its first argument.

// The mouse function of the left button (keyCode2 of a MOUSE_FUNCTION
// record).
var LEFT_BUTTON = 0xF0;

// A stored record as four bytes: a short or damaged one reads as zeros, and
// every value is kept to one byte.
function recordOf(codes) {
    var c = [];
    for (var k = 0; k < 4; ++k)
        c.push(Values.toInt(codes ? codes[k] : 0, 0) & 0xFF);
    return c;
}

// The record of a button in the profile in use, or its factory default
// with isRecovery.
function stored(bridge, button, isRecovery) {
    return recordOf(bridge.mouseGetKeydefine(button, isRecovery));
}

// Sends the key list (the records in button order) with the fire periods
// (ms) of the three gun slots.
function send(bridge, records, gunPeriods) {
    var list = [];
    for (var j = 0; j < records.length; ++j)
        list.push(records[j][0], records[j][1], records[j][2], records[j][3]);
    bridge.mouseSetKeyMatrix(list, true, gunPeriods);
}

// Whether button `selected` is the only one left with the left button's
// function: that one must not be reassigned away, or the mouse has no left
// click.
function isOnlyLeftButton(records, selected) {
    var holders = [];
    for (var j = 0; j < records.length; ++j) {
        if (records[j][0] === Choices.MOUSE_FUNCTION && records[j][2] === LEFT_BUTTON)
            holders.push(j);
    }
    return holders.length === 1 && holders[0] === selected;
}

// The records of the first `buttons` buttons, each with its factory default
// read right after it: {current, defaults}, lists of {codes, text}.
// textOf(codes) gives a record its text as the key list shows it.
function load(bridge, buttons, isRecovery, textOf) {
    var current = [];
    var defaults = [];
    for (var j = 0; j < buttons; ++j) {
        var c = stored(bridge, j, isRecovery);
        current.push({
                "codes": c,
                "text": textOf(c)
            });
        var d = stored(bridge, j, true);
        defaults.push({
                "codes": d,
                "text": textOf(d)
            });
    }
    return {
        "current": current,
        "defaults": defaults
    };
}

// What a profile change does with the key list: read (load) and sent with
// the fire periods gunPeriods() gives. Returns what load returns.
function apply(bridge, buttons, textOf, gunPeriods) {
    var read = load(bridge, buttons, false, textOf);
    var records = [];
    for (var j = 0; j < read.current.length; ++j)
        records.push(read.current[j].codes);
    send(bridge, records, gunPeriods());
    return read;
}

// What closing the key assignment writes back into the key list: `held` is
// the record the list holds for the button, `chosen` the one built on the
// screen, pickedMacro the name chosen in its macro list (null: none). A
// macro record picked again under another name counts as a change; a macro
// function without a macro picked (it was deleted meanwhile) writes nothing.
// Returns {changed, macroName}, the name to bind when the record is a macro
// one.
function closing(bridge, held, chosen, pickedMacro) {
    var changed = held[0] !== chosen[0] || held[1] !== chosen[1] || held[2] !== chosen[2] || held[3] !== chosen[3];
    if (!changed && held[0] === Choices.MACRO && chosen[0] === Choices.MACRO)
        changed = pickedMacro !== null && Macros.nameOf(bridge, held[2]) !== pickedMacro;
    var macroName = "";
    if (changed && chosen[0] === Choices.MACRO) {
        macroName = pickedMacro !== null ? pickedMacro : "";
        if (macroName === "")
            changed = false;
    }
    return {
        "changed": changed,
        "macroName": macroName
    };
}
