.pragma library

// A macro's actions as the mouse plays them. An action is
// { type: 0 delay | 1 key press | 2 key release | 3 button press |
//   4 button release, info: milliseconds or key name }.

// Delays are counted in whole 10 ms units; a part of a unit is dropped.
function units(ms) {
    var n = Math.floor(Number(ms) / 10);
    return isNaN(n) || n < 0 ? 0 : n;
}

function isRelease(type) {
    return type === 2 || type === 4;
}

// The pair of an action: T carries the pause after the action in 10 ms
// units (bit 7 set for a release), K the usage. A pause of 127 units or more
// does not fit T: T is then 0 (or 0x80) and two more pairs follow, the scale
// [0x00, S] and the pause in units of that scale [H, L].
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
    } else {
        scale = 3;
        value = Math.min(0xFFFF, Math.floor(n / 10));
    }
    return [high, usage, 0x00, scale, (value >> 8) & 0xFF, value & 0xFF];
}

// The byte list sent to a macro slot: the repeat count (high byte first),
// one pair per key or button action, and the end marker [0x00, 0x00].
// usageOf(name) gives the HID usage of a key or button name. Leading and
// trailing delays are not sent; the last action's T is 1 (0x81 for a
// release). A macro with no action is the repeat count and the end marker,
// so the mouse never reads past it.
function encode(actions, repeat, usageOf) {
    var out = [(repeat >> 8) & 0xFF, repeat & 0xFF];
    var pending = null; // { release, usage } of the action whose pair is open
    var n = 0;
    for (var i = 0; i < actions.length; ++i) {
        var type = Number(actions[i].type);
        if (type === 0) {
            if (pending !== null)
                n += units(actions[i].info);
            continue;
        }
        if (pending !== null)
            out = out.concat(pairBytes(n, pending.release, pending.usage));
        pending = { release: isRelease(type), usage: usageOf(String(actions[i].info)) & 0xFF };
        n = 0;
    }
    if (pending !== null)
        out = out.concat(pairBytes(0, pending.release, pending.usage));
    return out.concat([0x00, 0x00]);
}

// Bytes the encoded macro takes, for the 126-byte limit of a macro slot.
function encodedLength(actions) {
    var length = 2;
    var count = 0;
    var n = 0;
    for (var i = 0; i < actions.length; ++i) {
        var a = actions[i];
        if (Number(a.type) === 0) {
            n += units(a.info);
            continue;
        }
        if (count > 0)
            length += n < 127 ? 2 : 6;
        ++count;
        n = 0;
    }
    return count === 0 ? 2 : length + 4;
}
