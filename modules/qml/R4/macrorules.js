.pragma library
.import "macrocode.js" as MacroCode
.import "../common/values.js" as Values
.import "keychoices.js" as Choices

// The rules of the stored macros and of the macro slots of the mouse, apart
// from the screens: how a stored macro is read, which slots a key list binds
// and what is sent to them. Every function takes the bridge (the program's
// ui_View) as its first argument; usageOf(name) gives the HID usage of a key
// name in the language in use.

// The kind of a key-list record (its keyCode0) that plays a macro; its
// keyCode2 is the macro slot, and the profile's mouseMacroKey/<slot> names
// the macro.
var MACRO_RECORD = Choices.MACRO;
// The store's name list of the macros.
var MACRO_NAMES = 0;

// The name of the macro a slot plays in the profile in use, "" for none.
function nameOf(bridge, slot) {
    return Values.toText(bridge.getData("mouseMacroKey/" + slot, false), "");
}

// A macro file exists under the name: loadMacroIni gives at least the
// repeat count for every file, and nothing without one.
function hasFile(bridge, name) {
    return bridge.loadMacroIni(name).length > 0;
}

// The actions of a stored macro ({type, info, stored}, a type of -1 for an
// unreadable line) and its repeat count (the file's last element).
function stored(bridge, name) {
    var lines = bridge.loadMacroIni(name);
    var list = [];
    for (var i = 0; i + 1 < lines.length; ++i) {
        var a = MacroCode.actionOf(lines[i]);
        list.push({
                "type": isNaN(a.type) ? -1 : a.type,
                "info": a.info,
                "stored": String(lines[i])
            });
    }
    return {
        "actions": list,
        "repeat": MacroCode.repeatOf(lines.length > 0 ? lines[lines.length - 1] : "1")
    };
}

// Sends the stored macro name to a macro slot of the mouse.
function send(bridge, slot, name, usageOf) {
    var macro = stored(bridge, String(name));
    bridge.mouseSendMacroData(MacroCode.encode(macro.actions, macro.repeat, usageOf), slot);
}

// Macro slots belong to the buttons, not to a profile: after a profile
// change every macro its key list binds is sent, once per slot, in button
// order. records are the key list's records ({keyCode0 … keyCode3}); a bound
// name without a file sends nothing. Returns the slots sent.
function sendBound(bridge, records, usageOf) {
    var sent = {};
    var slots = [];
    for (var i = 0; i < records.length; ++i) {
        var record = records[i];
        if (record.keyCode0 !== MACRO_RECORD || sent[record.keyCode2])
            continue;
        sent[record.keyCode2] = true;
        var name = nameOf(bridge, record.keyCode2);
        if (name === "" || !hasFile(bridge, name)) {
            console.debug("Button " + (i + 1) + " plays macro \"" + name + "\", which has no file: nothing sent to slot " + record.keyCode2);
            continue;
        }
        send(bridge, record.keyCode2, name, usageOf);
        slots.push(record.keyCode2);
    }
    return slots;
}

// The text of a key record (four codes) as the key list shows it. A macro
// record names the macro stored for its slot while a macro of that name
// exists (macroNames), and nothing once it is gone.
function recordText(bridge, codes, labels, keyName, macroNames) {
    return Choices.recordText(codes[0], codes[1], codes[2], codes[3], labels, keyName, function (n) {
            var name = nameOf(bridge, n);
            return macroNames.indexOf(name) >= 0 ? name : "";
        });
}

// ---- The macro list -----------------------------------------------------------
// Names are kept in the store's name list (MACRO_NAMES); each macro has a
// file of its own under its name.

function storeNames(bridge, names) {
    bridge.updataNameList(MACRO_NAMES, names);
}

// The first free name ("Macro_n") beside `names` that no file bears, or ""
// when the list is full or every name is taken.
function freeName(bridge, names) {
    if (names.length >= MacroCode.MAX_MACROS)
        return "";
    return MacroCode.freeName(names, function (n) {
            return hasFile(bridge, n);
        });
}

// Whether a macro may be renamed to newName: a name no macro of the list
// holds and no file bears.
function canRename(bridge, newName, names) {
    return MacroCode.isNewName(newName, names) && !hasFile(bridge, newName);
}

// Stores the actions (their stored texts) and the repeat count typed.
// Returns whether the file was written: a macro that could not be stored is
// not sent either.
function save(bridge, name, texts, timesText) {
    return bridge.saveMacroIni(name, texts, MacroCode.repeatOf(timesText));
}

// Whether a key record (the key list's {keyCode0 …}) plays the macro `name`.
function plays(bridge, record, name) {
    return record.keyCode0 === MACRO_RECORD && nameOf(bridge, record.keyCode2) === name;
}

// The positions of the key records that play the macro `name`.
function boundTo(bridge, records, name) {
    var out = [];
    for (var i = 0; i < records.length; ++i) {
        if (plays(bridge, records[i], name))
            out.push(i);
    }
    return out;
}
