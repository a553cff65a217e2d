.pragma library
.import "qrc:/modules/qml/common/values.js" as Values
.import "qrc:/modules/qml/common/labels.js" as Labels
.import "qrc:/modules/qml/R4/dpirules.js" as Dpi
.import "qrc:/modules/qml/R4/dpiscale.js" as Scale
.import "qrc:/modules/qml/R4/lighting.js" as Lighting
.import "qrc:/modules/qml/R4/lightrules.js" as Light
.import "qrc:/modules/qml/R4/reportrules.js" as Report
.import "qrc:/modules/qml/R4/profilenames.js" as Names
.import "qrc:/modules/qml/R4/profilerules.js" as Profiles
.import "qrc:/modules/qml/R4/gunrules.js" as Gun
.import "qrc:/modules/qml/basic/keycodes.js" as KeyTable

// What q718ctl's verbs do, on the screens' own rules: the same reads,
// stores and sends as the window makes for the same change, without a
// window. Every function takes the bridge (the program's ui_View) first;
// q718ctl checks the command line against limits() and formats what
// status() answers.

function model(bridge) {
    return {
        "icType": Values.toText(bridge.getGlobalData("mouse/icType"), "553"),
        "colourful": Values.toBool(bridge.getGlobalData("mouse/isColorful")),
        "is55328": Values.toBool(bridge.getGlobalData("mouse/is55328")),
        "isGun": Values.toBool(bridge.getGlobalData("mouse/isGun"))
    };
}

function labels(bridge, table, language) {
    return Values.labels(bridge.getLangStrings(table, language), Labels[table]);
}

// The DPI state the window's DPI screen shows once started.
function dpiShown(bridge) {
    return Dpi.load(bridge, false, Dpi.defaults());
}

// The lighting's effect list: per entry its English label (scripts name
// effects by it), the label in the configured language, the rows it shows
// and the colour squares (0-based) it lets the user colour, in order.
function effects(bridge) {
    var m = model(bridge);
    var english = labels(bridge, "lightControl", "English");
    var shown = labels(bridge, "lightControl", bridge.getLanguage());
    var stages = dpiShown(bridge).offered;
    var entries = Lighting.effectLabels(m.colourful, m.is55328);
    var out = [];
    for (var e = 0; e < entries.length; ++e) {
        var rows = Lighting.chosen(e, m.is55328).rows;
        var squares = [];
        if (Lighting.takesColours(e)) {
            for (var k = 0; k < 8; ++k) {
                if (Lighting.squareVisible(k, stages, m.colourful, m.is55328, e))
                    squares.push(k);
            }
        }
        out.push({
                "english": String(english[entries[e]]),
                "shown": String(shown[entries[e]]),
                "speed": rows[0],
                "brightness": rows[1],
                "squares": squares
            });
    }
    return out;
}

// The profile list as the title bar lists it ({name, number}).
function profiles(bridge) {
    return Names.load(bridge, labels(bridge, "profile", bridge.getLanguage())[5]);
}

// What the verbs are checked against. The profile in use becomes the
// store's current profile first, as when the window starts.
function limits(bridge) {
    bridge.setCurrentProfile(Values.toInt(bridge.getGlobalData("mouse/profileNo"), 0));
    var dpi = dpiShown(bridge);
    return {
        "minDpi": dpi.minDPI,
        "maxDpi": dpi.maxDPI,
        "dpiStep": dpi.dpiBase,
        // A device claiming more than eight stages leaves all eight offered.
        "maxStages": dpi.tooMany ? Scale.STAGES : Math.max(1, dpi.offered),
        "effects": effects(bridge),
        "profiles": profiles(bridge).map(function (entry) {
                return entry.name;
            }),
        "ratesHz": Report.ratesHz(),
        "percents": Lighting.percents()
    };
}

// What status prints, read as the screens read it: the position of the
// profile in use in the list (-1: not in it) and its number, the stages in
// use, the report rate's list position and the lighting (effect, steps,
// colours). The mouse is asked for its stage only when connected.
function status(bridge, connected) {
    var number = Values.toInt(bridge.getGlobalData("mouse/profileNo"), 0);
    var list = profiles(bridge);
    var position = -1;
    for (var i = 0; i < list.length; ++i) {
        if (list[i].number === number)
            position = i;
    }
    var dpi = dpiShown(bridge);
    var light = Light.load(bridge, false);
    return {
        "position": position,
        "number": number,
        "stages": dpi.values.slice(0, dpi.inUse),
        "stage": connected ? Values.toInt(bridge.mouseGetCurrentDPI(), 0) : 0,
        "rate": Report.load(bridge),
        "effect": light.effect,
        "speed": light.speed,
        "brightness": light.brightness,
        "colours": light.colours
    };
}

// What the window does once a mouse is connected, before any change: on the
// 560 family the mouse is put on its profile 1, the profile list is read
// and written back, the profile in use becomes the store's current one, and
// the mouse is asked for its current stage. device is the program's hid.
function start(bridge, device) {
    if (model(bridge).icType === "560")
        Profiles.useFirstDeviceProfile(bridge, device);
    Profiles.enterStoredProfile(bridge, profiles(bridge));
    bridge.mouseGetCurrentDPI();
}

// dpi: the first values.length stages take the values, the others keep
// what the profile holds; stored and sent with that many stages in use.
function dpi(bridge, values) {
    var shown = dpiShown(bridge);
    var stages = shown.values.slice();
    for (var k = 0; k < values.length; ++k)
        stages[k] = values[k];
    Dpi.save(bridge, stages, values.length, shown.sensorType, true);
}

// rate: a position in the report-rate list, stored and sent.
function rate(bridge, index) {
    Report.choose(bridge, index);
}

// profile: the list position becomes the profile in use, sent as the title
// bar's choice sends it. Returns false when it already is (nothing done).
function profile(bridge, position) {
    var list = profiles(bridge);
    var number = list[position].number;
    if (number === Values.toInt(bridge.getGlobalData("mouse/profileNo"), 0))
        return false;
    var m = model(bridge);
    var keyNames = KeyTable.mergeNames(KeyTable.defaultNames(), bridge.getLangStrings("keyCode", bridge.getLanguage())).names;
    var gunState = Gun.load(bridge);
    Profiles.change(bridge, number, {
            "buttons": 16,
            "keyText": function (codes) {
                return "";
            },
            "gunPeriods": function () {
                return Gun.periods(gunState);
            },
            "usageOf": function (name) {
                return KeyTable.usageOf(KeyTable.usages(), keyNames, name);
            },
            "dpiShown": dpiShown(bridge),
            "effectCount": Lighting.effectLabels(m.colourful, m.is55328).length,
            "is55328": m.is55328,
            "colourful": m.colourful,
            "isGun": m.isGun,
            "gunState": function () {
                return gunState;
            }
        });
    return true;
}

// light: the effect at a list position with its rows' start steps, then
// the steps given (-1: not given) and the colours given ("#rrggbb") for the
// effect's squares in order; stored and sent.
function light(bridge, effect, speedStep, brightnessStep, colours) {
    var m = model(bridge);
    var stored = Light.load(bridge, false);
    var chosen = Lighting.chosen(effect, m.is55328);
    var speed = chosen.speed !== undefined ? chosen.speed : stored.speed;
    var brightness = chosen.brightness !== undefined ? chosen.brightness : stored.brightness;
    if (speedStep >= 0)
        speed = speedStep;
    if (brightnessStep >= 0)
        brightness = brightnessStep;
    var squares = effects(bridge)[effect].squares;
    var shown = stored.colours.slice();
    for (var i = 0; i < colours.length; ++i)
        shown[squares[i]] = colours[i];
    Light.save(bridge, [effect, speed, brightness], Lighting.colourList(shown, m.is55328, effect), Light.ALL, true, m.colourful);
}

// The verbs as one object: a library's own namespace cannot leave the
// engine as a value, a plain object of its functions can.
function table() {
    return {
        "limits": limits,
        "status": status,
        "start": start,
        "dpi": dpi,
        "rate": rate,
        "profile": profile,
        "light": light
    };
}
