.pragma library

// The lighting screen's computations: stored values read safely,
// the rows and start values of each effect, which colour squares show, the
// colour text, and the hue bar's ring in both directions.

var STEPS = 4;          // speed and brightness run 0 .. 4
var COLOURS = 8;

function whole(value, fallback) {
    var n = parseInt(value, 10);
    return isNaN(n) ? fallback : n;
}

function clamp(value, low, high) {
    return Math.max(low, Math.min(high, value));
}

// ---- Stored values ---------------------------------------------------------

// mouse/lightValue -> [effect, speed step, brightness step]. A missing effect
// counts as 0 and one that is no number as -1; any other effect is kept as
// stored, also one the screen's list does not hold (inList): such a value is
// not the screen's to rewrite. Missing or unreadable steps count as 0 and are
// clamped to 0 .. 4.
function lightValue(stored) {
    var list = stored || [];
    var effect = list.length > 0 ? whole(list[0], -1) : 0;
    return [effect, clamp(whole(list[1], 0), 0, STEPS), clamp(whole(list[2], 0), 0, STEPS)];
}

// Whether an effect is an entry of a list of `effectCount` entries.
function inList(effect, effectCount) {
    return effect >= 0 && effect < effectCount;
}

// mouse/colorValue -> eight "#rrggbb" texts. Missing or unreadable
// components count as 0; components are clamped to 0 .. 255.
function colourValue(stored) {
    var list = stored || [];
    var out = [];
    for (var k = 0; k < COLOURS; ++k) {
        var c = [];
        for (var j = 0; j < 3; ++j) {
            var i = 3 * k + j;
            c.push(i < list.length ? whole(list[i], 0) : 0);
        }
        out.push(hexColour(c[0], c[1], c[2]));
    }
    return out;
}

// The 24 components saved and sent for eight colours. A model with the
// 55328 flag takes the eighth colour only for effect 4; otherwise it is 0.
function colourList(colours, is55328, effect) {
    var list = [];
    for (var k = 0; k < COLOURS; ++k)
        list = list.concat(components(colours[k]));
    if (is55328 && effect !== 4)
        list[21] = list[22] = list[23] = 0;
    return list;
}

// ---- Colour text -----------------------------------------------------------

function two(v) {
    var s = clamp(whole(v, 0), 0, 255).toString(16);
    return s.length < 2 ? "0" + s : s;
}

// "#" and two lower-case hexadecimal digits per component.
function hexColour(r, g, b) {
    return "#" + two(r) + two(g) + two(b);
}

// "#rrggbb" (or a colour object) -> [r, g, b]; what cannot be read is 0.
function components(colour) {
    if (colour !== null && typeof colour === "object" && colour.r !== undefined)
        return [Math.round(colour.r * 255), Math.round(colour.g * 255), Math.round(colour.b * 255)];
    var s = String(colour);
    if (!/^#[0-9a-fA-F]{6}$/.test(s))
        return [0, 0, 0];
    return [parseInt(s.substr(1, 2), 16), parseInt(s.substr(3, 2), 16), parseInt(s.substr(5, 2), 16)];
}

// ---- Effects ---------------------------------------------------------------

// Which parameter rows an effect shows when loaded: [speed, brightness];
// null for the effects whose loading leaves the rows as they were (8 and up).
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

// The rows and start values of a newly chosen effect: { rows: [speed,
// brightness], speed, brightness }, where a step the effect does not set is
// undefined.
function chosen(effect, is55328) {
    switch (effect) {
    case 0: return { rows: [false, true], brightness: 4 };
    case 1:
    case 2: return { rows: [true, false], speed: 0 };
    case 3: return { rows: [false, false], brightness: 0 };
    case 4: return is55328 ? { rows: [true, false], speed: 0 } : { rows: [false, true], brightness: 4 };
    case 5: return { rows: [true, true], speed: 0, brightness: 4 };
    case 6: return { rows: [false, false], speed: 0, brightness: 4 };
    case 7: return { rows: [false, true], brightness: 4 };
    default: return { rows: [true, true], speed: 0, brightness: 4 };
    }
}

// The screen's height for the rows it shows.
function screenHeight(speedRow, brightnessRow) {
    if (speedRow && brightnessRow)
        return 264;
    return speedRow || brightnessRow ? 224 : 176;
}

// Only these effects take colours; the others veil the colour part.
function takesColours(effect) {
    return effect === 0 || effect === 1 || effect === 4 || effect === 9 || effect === 10;
}

// Whether colour square k (0-based) shows.
function squareVisible(k, dpiCount, isColorful, is55328, effect) {
    if (k === 0)
        return dpiCount > 0 || isColorful;
    if (k === 7)
        return !is55328 && (dpiCount > 7 || isColorful);
    if (is55328)
        return effect === 4;
    return dpiCount > k || isColorful;
}

// A step as its box shows it: 0 .. STEPS as 0 .. 100 %.
function percentOf(step) {
    return clamp(whole(step, 0), 0, STEPS) * 100 / STEPS;
}

function percentText(step) {
    return percentOf(step) + "%";
}

// The percentages of the steps, in step order.
function percents() {
    var out = [];
    for (var s = 0; s <= STEPS; ++s)
        out.push(percentOf(s));
    return out;
}

// ---- The hue bar ---------------------------------------------------------

var BAR = 185;                       // width of the bar
var MARKER_HALF = 9;                 // a marker is 18 wide
var SEGMENT = Math.floor((BAR - 2) / 6);   // 30 columns per segment
var RING = (BAR - 2) / 6;            // 30.5, the ring's segment for positions

// Leftmost and rightmost x of a marker over a bar at barX.
function markerMin(barX) {
    return barX - 8;
}

function markerMax(barX) {
    return barX + BAR - 10;
}

// The bar's column 0 .. 183 under a marker at x.
function hueColumn(markerX, barX) {
    var x = clamp(markerX, markerMin(barX), markerMax(barX));
    return x + MARKER_HALF - barX - 1;
}

// The colour of column p: six segments of the ring from red through yellow,
// green, cyan, blue and magenta; past them red, and white at the very end.
function hueAt(p) {
    var i = Math.floor(p / SEGMENT);
    var f = Math.floor((p - i * SEGMENT) * 255 / SEGMENT);
    switch (i) {
    case 0: return hexColour(255, f, 0);
    case 1: return hexColour(255 - f, 255, 0);
    case 2: return hexColour(0, 255, f);
    case 3: return hexColour(0, 255 - f, 255);
    case 4: return hexColour(f, 0, 255);
    case 5: return hexColour(255, 0, 255 - f);
    default: return p > BAR - 3 ? "#ffffff" : "#ff0000";
    }
}

// The colour a marker at x gives.
function markerColour(markerX, barX) {
    return hueAt(hueColumn(markerX, barX));
}

// Where on the ring a colour lies (0 .. 6 segments of 30.5), by the first
// pattern that matches; 0 for a colour that is not on the ring.
function ringPosition(r, g, b) {
    var u = RING / 256;
    if (r === 255 && b === 0)
        return u * g;
    if (r === 0 && b === 255)
        return 3 * RING + u * (255 - g);
    if (g === 255 && b === 0)
        return RING + u * (255 - r);
    if (g === 0 && b === 255)
        return 4 * RING + u * r;
    if (r === 0 && g === 255)
        return 2 * RING + u * b;
    if (r === 255 && g === 0)
        return 5 * RING + u * (255 - b);
    return 0;
}

// The x of a marker placed from a colour: white at the bar's right end, a
// colour on the ring at its place, any other colour at the left end.
function markerX(colour, barX) {
    var c = components(colour);
    if (c[0] === 255 && c[1] === 255 && c[2] === 255)
        return barX + BAR - 2 + 1 - MARKER_HALF;
    return Math.floor(ringPosition(c[0], c[1], c[2])) + barX + 1 - MARKER_HALF;
}

// The entries of the effect list as numbers of the lighting's label table,
// in list order: four for every model, then one each for full-colour models
// and for the 55328 variant.
function effectLabels(isColorful, is55328) {
    var out = [1, 2, 3, 4];
    if (isColorful)
        out.push(8);
    if (is55328)
        out.push(15);
    return out;
}
