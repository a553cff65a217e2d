.pragma library

// Turning the texts the settings files hand back into the values the screens
// work with, and the small geometry rules every modal screen follows.

// Flags are stored as "true"/"false" text; a missing key reads as empty.
function toBool(value) {
    return value === true || String(value).toLowerCase() === "true";
}

// Whole numbers stored as text; anything that is not a number gives the
// fallback, so a damaged file never puts NaN into a screen.
function toInt(value, fallback) {
    var n = parseInt(value, 10);
    return isNaN(n) ? (fallback === undefined ? 0 : fallback) : n;
}

// A label table read from a language file replaces the built-in texts; a
// table that is missing (empty list) keeps them, and a short one only
// replaces what it holds, so no label ever becomes undefined.
function labels(read, defaults) {
    var out = defaults.slice();
    if (!read)
        return out;
    for (var i = 0; i < read.length && i < out.length; ++i)
        out[i] = String(read[i]);
    for (var j = out.length; j < read.length; ++j)
        out.push(String(read[j]));
    return out;
}

function clamp(value, low, high) {
    return Math.max(low, Math.min(high, value));
}

// Top-left position that centres an item of the given size in the window.
function centred(windowSize, size) {
    return Math.floor((windowSize - size) / 2);
}

// The resource path of an image of the interface: every group keeps its
// pictures under its own prefix and skin folder.
function imagePath(group, skin, file) {
    return "qrc:/" + group + "/modules/img/skin" + skin + "/" + group + "/" + file + ".png";
}
