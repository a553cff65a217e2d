.pragma library
.import "lighting.js" as Lighting

// The rules of the lighting, apart from the screen that shows it: what the
// profile holds (the effect with its speed and brightness, the colours),
// what is stored and what is sent. Every function takes the bridge (the
// program's ui_View) as its first argument.

// What to save: both, the effect only, the colours only.
var ALL = 0;
var EFFECT = 1;
var COLOURS = 2;

// What the profile in use holds (the factory copy with isRecovery), read
// safely: {effect, speed, brightness} with missing places 0 and steps
// 0 … 4 (the effect as stored, even one no list holds), and the colours.
function load(bridge, isRecovery) {
    var light = Lighting.lightValue(bridge.getDataList("mouse/lightValue", isRecovery));
    return {
        "effect": light[0],
        "speed": light[1],
        "brightness": light[2],
        "colours": Lighting.colourValue(bridge.getDataList("mouse/colorValue", isRecovery))
    };
}

// Stores, and with isSendData sends, the effect ([effect, speed,
// brightness]; an effect below 0 is one the list does not hold, which stays
// as the profile has it) and the colour list, as step says (ALL, EFFECT,
// COLOURS). Colourful models take the colours as a table, the others as one
// fixed colour.
function save(bridge, light, colourList, step, isSendData, colourful) {
    var s = step === undefined ? ALL : Number(step);
    var effectKept = light[0] < 0;
    if ((s === ALL || s === EFFECT) && !effectKept)
        bridge.setDataList("mouse/lightValue", light);
    if (s === ALL || s === COLOURS)
        bridge.setDataList("mouse/colorValue", colourList);
    if (!isSendData)
        return;
    if ((s === ALL || s === EFFECT) && !effectKept)
        bridge.mouseSetRGBEffect(light[0], light[1], light[2]);
    if (s === ALL || s === COLOURS)
        bridge.mouseSetRGBColor(colourful ? 0 : 1, colourList);
}

// What a profile change does with the lighting: the profile's effect and
// colours read, stored back as read and sent. An effect the list does not
// hold (effectCount entries) is kept as the profile has it: neither stored
// back nor sent. The colours go out in the layout of the stored effect.
// Returns what load returns, for the screen to show.
function apply(bridge, effectCount, is55328, colourful) {
    var read = load(bridge, false);
    var effect = Lighting.inList(read.effect, effectCount) ? read.effect : -1;
    save(bridge, [effect, read.speed, read.brightness], Lighting.colourList(read.colours, is55328, read.effect), ALL, true, colourful);
    return read;
}
