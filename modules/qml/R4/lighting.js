.pragma library

// "#" and two lower-case hexadecimal digits per component.
function hexColour(r, g, b) {
    function two(v) {
        var s = (Math.max(0, Math.min(255, v | 0))).toString(16);
        return s.length < 2 ? "0" + s : s;
    }
    return "#" + two(r) + two(g) + two(b);
}

// "#rrggbb" -> [r, g, b]
function components(colour) {
    var s = String(colour);
    return [parseInt(s.substr(1, 2), 16), parseInt(s.substr(3, 2), 16), parseInt(s.substr(5, 2), 16)];
}

// Which parameter rows an effect shows: [speed, brightness]; null for the
// effects whose loading leaves the rows as they were.
function rows(effect, is55328) {
    switch (effect) {
    case 0: return [false, true];
    case 1: return [true, false];
    case 2: return [true, false];
    case 3: return [false, false];
    case 4: return is55328 ? [true, false] : [false, true];
    case 5: return [true, true];
    case 6: return [false, false];
    case 7: return [false, true];
    default: return null;
    }
}

// Only these effects take colours; the others veil the colour part.
function takesColours(effect) {
    return effect === 0 || effect === 1 || effect === 4 || effect === 9 || effect === 10;
}
