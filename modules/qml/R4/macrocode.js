.pragma library

// A macro's actions as the mouse plays them. An action is
// { type: 0 delay | 1 key press | 2 key release | 3 button press |
//   4 button release, info: milliseconds or key name }.

var MAX_MACROS = 100;     // names in the macro list
var LENGTH_LIMIT = 126;   // no new action once the encoded macro is this long
var SLOT_BYTES = 128;     // a macro slot of the mouse holds no more
var MAX_REPEAT = 9999;    // the "Times" box takes four digits
var LIST_MARKER = "loadermorvek"; // second entry of a stored list of one name

// Delays are counted in whole 10 ms units; a part of a unit is dropped.
function units(ms) {
    var n = Math.floor(Number(ms) / 10);
    return isNaN(n) || n < 0 ? 0 : n;
}

function isRelease(type) {
    return type === 2 || type === 4;
}

// The stored text of an action, "type,info" (a press of A is "1,A").
function storedText(action) {
    return action.type + "," + action.info;
}

// The action of a stored text: the digit before the comma, the rest after it.
function actionOf(text) {
    text = String(text);
    return { type: parseInt(text.charAt(0), 10), info: text.substring(2) };
}

// The repeat count of a stored macro or of the "Times" box: a whole number
// within what the box can show; a damaged value plays the macro once.
function repeatOf(text) {
    var s = String(text === undefined || text === null ? "" : text).trim();
    if (!/^\d+$/.test(s))
        return 1;
    return Math.min(MAX_REPEAT, parseInt(s, 10));
}

function isDelayText(info) {
    return /^\d+$/.test(String(info).trim());
}

// The actions the mouse can play, as { delay: units } and
// { release, usage }. An action the mouse cannot play (a key name the table
// does not know, a type other than 0..4, a delay that is not a number) is
// left out, and said on the debug channel unless quiet, rather than sent as
// usage 0 or a broken delay; what is stored stays as it is.
function playable(actions, usageOf, quiet) {
    var out = [];
    for (var i = 0; i < actions.length; ++i) {
        var type = Number(actions[i].type);
        var info = actions[i].info;
        if (type === 0) {
            if (isDelayText(info))
                out.push({ delay: units(info) });
            else if (!quiet)
                console.debug("Macro action", i, "skipped: delay", String(info), "is not a number");
        } else if (type >= 1 && type <= 4) {
            var usage = usageOf ? (Number(usageOf(String(info))) & 0xFF) : 1;
            if (usage !== 0)
                out.push({ release: isRelease(type), usage: usage });
            else if (!quiet)
                console.debug("Macro action", i, "skipped: no key is named", String(info));
        } else if (!quiet) {
            console.debug("Macro action", i, "skipped: unknown type", String(actions[i].type));
        }
    }
    return out;
}

// One pair per key or button action: its release flag, usage and the pause
// after it in 10 ms units. Leading and trailing delays belong to no pair.
function pairsOf(steps) {
    var pairs = [];
    for (var i = 0; i < steps.length; ++i) {
        if (steps[i].delay !== undefined) {
            if (pairs.length > 0)
                pairs[pairs.length - 1].n += steps[i].delay;
        } else {
            pairs.push({ release: steps[i].release, usage: steps[i].usage, n: 0 });
        }
    }
    return pairs;
}

// Bytes of a pair that is followed by another one.
function pairSize(n) {
    return n < 127 ? 2 : 6;
}

// The pair of an action: T carries the pause after the action in 10 ms
// units (bit 7 set for a release), K the usage. A pause of 127 units or more
// does not fit T: T is then 0 (or 0x80) and two more pairs follow, the scale
// [0x00, S] and the pause in units of that scale [H, L]. A pause beyond the
// largest scale is sent as the longest one the scale holds.
function pairBytes(n, release, usage) {
    var high = release ? 0x80 : 0;
    if (n < 127)
        return [(n === 0 ? 1 : n) | high, usage];
    var scale, value;
    if (n < 100000) {
        scale = 1;
        value = Math.floor(n / 2);
    } else if (n < 300000) {
        scale = 2;
        value = Math.floor(n / 5);
    } else if (n < 600000) {
        scale = 3;
        value = Math.floor(n / 10);
    } else {
        scale = 3;
        value = 0xFFFF;
    }
    return [high, usage, 0x00, scale, (value >> 8) & 0xFF, value & 0xFF];
}

// The byte list sent to a macro slot: the repeat count (high byte first),
// one pair per key or button action, and the end marker [0x00, 0x00].
// usageOf(name) gives the HID usage of a key or button name. Leading and
// trailing delays are not sent; the last action's T is 1 (0x81 for a
// release), so a macro of one action is that pair and the end marker. A
// macro with no action is the repeat count and the end marker, so the mouse
// never reads past it. A macro longer than a slot keeps the actions that
// fit, and still ends with the end marker.
function encode(actions, repeat, usageOf) {
    var count = Math.max(0, Math.min(0xFFFF, Math.floor(Number(repeat)) || 0));
    var pairs = pairsOf(playable(actions, usageOf));
    var kept = pairs.length;
    var size = 2 + 4; // repeat count, last pair, end marker
    for (var i = 0; i + 1 < pairs.length; ++i) {
        if (size + pairSize(pairs[i].n) > SLOT_BYTES) {
            kept = i + 1;
            break;
        }
        size += pairSize(pairs[i].n);
    }
    if (kept < pairs.length)
        console.debug("Macro longer than a slot of", SLOT_BYTES, "bytes: the last",
                      pairs.length - kept, "actions are not sent");
    var out = [(count >> 8) & 0xFF, count & 0xFF];
    for (var j = 0; j < kept; ++j) {
        var last = j === kept - 1;
        out = out.concat(pairBytes(last ? 0 : pairs[j].n, pairs[j].release, pairs[j].usage));
    }
    return out.concat([0x00, 0x00]);
}

// Bytes the encoded macro takes, for the 126-byte limit of the editor: 2 for
// the repeat count, 2 or 6 for every action after the first (6 when the
// pauses since the previous action reach 127 units), 4 for the last pair and
// the end marker; 2 for a macro without actions. With usageOf, actions the
// mouse cannot play count for nothing, as in encode().
function encodedLength(actions, usageOf) {
    var pairs = pairsOf(playable(actions, usageOf, true));
    if (pairs.length === 0)
        return 2;
    var length = 2 + 4;
    for (var i = 0; i + 1 < pairs.length; ++i)
        length += pairSize(pairs[i].n);
    return length;
}

// The name of a new macro: "Macro_" and the smallest n from 0 to 99 that no
// macro of the list has and that taken(name) does not refuse (a file left
// behind under that name); an empty text when there is none.
function freeName(names, taken) {
    for (var n = 0; n < MAX_MACROS; ++n) {
        var name = "Macro_" + n;
        if (names.indexOf(name) < 0 && !(taken && taken(name)))
            return name;
    }
    return "";
}

function utf8Length(text) {
    var bytes = 0;
    for (var i = 0; i < text.length; ++i) {
        var c = text.charCodeAt(i);
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (c >= 0xD800 && c <= 0xDBFF) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// Whether text can be the new name of a macro: not the name of a macro of
// the list, and usable as the name of its file (the store refuses the same
// names, and a rename it refuses would leave the list naming a macro
// without a file). The marker of a one-name list is no name either: the
// list would lose it when read back.
function isNewName(text, names) {
    text = String(text);
    if (text.length === 0 || text === "." || text === ".." || text === LIST_MARKER)
        return false;
    if (names.indexOf(text) >= 0)
        return false;
    if (/[\/\\\x00-\x1f\x7f-\x9f]/.test(text))
        return false;
    return utf8Length(text) <= 244;
}

// The names of a stored name list: a list of one name is stored with the
// marker as its second entry.
function namesOf(read) {
    var list = [];
    if (!read)
        return list;
    for (var i = 0; i < read.length; ++i)
        list.push(String(read[i]));
    if (list.length === 2 && list[1] === LIST_MARKER)
        list = [list[0]];
    return list;
}
