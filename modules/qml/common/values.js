.pragma library

// Turning the texts the settings files hand back into the values the screens
// work with, and the small geometry rules every modal screen follows.

// Flags are read as the bridge reads them: every text is true except the
// empty text, "0" and "false" in any letter case; a missing key is false.
// One rule on both sides, so a hand-edited "1" or "TRUE" means the same to
// the screens as to the device operations.
function toBool(value) {
    if (value === undefined || value === null)
        return false;
    if (value === true || value === false)
        return value;
    var text = String(value);
    return !(text === "" || text === "0" || text.toLowerCase() === "false");
}

// Text settings: a missing key gives the fallback, never "undefined".
function toText(value, fallback) {
    if (value === undefined || value === null || String(value) === "")
        return fallback === undefined ? "" : fallback;
    return String(value);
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
