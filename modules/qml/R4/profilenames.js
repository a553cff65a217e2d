.pragma library

// The profile list as the name file keeps it, and the choices the profile
// manager makes on it. Every stored text is the profile's name with its
// one-digit number appended ("Game" holding number 2 is "Game2"); a list of
// one text is stored with a marker text after it.

var MARKER = "loadermorvek";
// The store's name list of the profiles.
var PROFILE_NAMES = 2;
var MAX_PROFILES = 6;
var NAME_PREFIX = "profile_";
var NAME_CANDIDATES = 12;

// Reads the stored texts into entries {name, number}. Only texts that carry
// a non-empty name and a number 0..5 that no earlier entry holds are kept, so
// at most six entries come out whatever the file holds. The standard profile
// (number 0) is always there and always first: the program cannot work
// without it, and the screens take the first entry for it. Everything that
// was dropped or mended is listed in problems.
function parse(texts) {
    var read = [];
    for (var i = 0; texts && i < texts.length; ++i)
        read.push(String(texts[i]));
    if (read.length === 2 && read[1] === MARKER)
        read = [read[0]];

    var entries = [];
    var problems = [];
    var held = {};
    for (var k = 0; k < read.length; ++k) {
        var text = read[k];
        var digit = text.charAt(text.length - 1);
        if (text.length < 2 || digit < "0" || digit > "5") {
            problems.push("entry " + k + " \"" + text + "\" is not a name followed by a number 0 to 5: dropped");
            continue;
        }
        var number = digit.charCodeAt(0) - 48;
        if (held[number]) {
            problems.push("entry " + k + " \"" + text + "\" holds number " + number + " again: dropped");
            continue;
        }
        held[number] = true;
        entries.push({ name: text.substring(0, text.length - 1), number: number });
    }

    var standard = indexOfNumber(entries, 0);
    if (standard < 0) {
        problems.push("no entry holds the standard profile (number 0): added");
        entries.unshift({ name: "", number: 0 });
    } else if (standard > 0) {
        problems.push("the standard profile (number 0) was entry " + standard + ": moved to the top");
        entries.unshift(entries.splice(standard, 1)[0]);
    }
    return { entries: entries, problems: problems };
}

// The texts to store for a list of entries.
function storedTexts(entries) {
    var out = [];
    for (var i = 0; i < entries.length; ++i)
        out.push(entries[i].name + entries[i].number);
    return out;
}

function indexOfNumber(entries, number) {
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i].number === number)
            return i;
    }
    return -1;
}

function holdsName(entries, name) {
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i].name === name)
            return true;
    }
    return false;
}

// Name of a new profile: "profile_" and the smallest n from 0 to 11 that no
// entry is called; empty when every one is taken (never with six entries).
function newName(entries) {
    for (var n = 0; n < NAME_CANDIDATES; ++n) {
        if (!holdsName(entries, NAME_PREFIX + n))
            return NAME_PREFIX + n;
    }
    return "";
}

// Number of a new profile: the smallest of 0..5 that no entry holds, or -1
// when the list is full.
function newNumber(entries) {
    if (entries.length >= MAX_PROFILES)
        return -1;
    for (var n = 0; n < MAX_PROFILES; ++n) {
        if (indexOfNumber(entries, n) < 0)
            return n;
    }
    return -1;
}

// Where an import goes: a new profile while the list has room, else over
// the selected entry (-1: none selected, nothing is imported).
// Returns {number, isNew}.
function importTarget(entries, selectedPosition) {
    var number = newNumber(entries);
    if (number >= 0)
        return {
            "number": number,
            "isNew": true
        };
    var selected = selectedPosition >= 0 && selectedPosition < entries.length ? entries[selectedPosition].number : -1;
    return {
        "number": selected,
        "isNew": false
    };
}

// The standard profile and the one in use stay.
function canDelete(entries, position, activeNumber) {
    return position > 0 && position < entries.length && entries[position].number !== activeNumber;
}

// A rename takes a name no entry holds yet; a blank name would leave an entry
// nobody can see in the lists.
function acceptsName(entries, name) {
    var text = String(name);
    return text.trim().length > 0 && !holdsName(entries, text);
}

// The stored list read through the bridge (the program's ui_View) as
// entries; the first one carries standardName. What the stored list gets
// wrong is said on the debug channel.
function load(bridge, standardName) {
    var parsed = parse(bridge.getNameList(PROFILE_NAMES));
    for (var p = 0; p < parsed.problems.length; ++p)
        console.debug("Profile list: " + parsed.problems[p]);
    if (parsed.entries.length > 0)
        parsed.entries[0].name = standardName;
    return parsed.entries;
}

// Stores the entries as the list.
function write(bridge, entries) {
    bridge.updataNameList(PROFILE_NAMES, storedTexts(entries));
}
