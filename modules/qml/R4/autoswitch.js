.pragma library

// The rows of the automatic profile's editor.

// Where the lines about what the desktop lets the program see start in the
// screen's language strings: coverage 0, 1, 2 follow.
var COVERAGE_LINE = 8;
var BROKEN_LINE = 7;

// One row per rule: the application and the name of its profile, or, for a
// profile that no longer exists, `broken` text and the flag.
// rules: [{app, title, profile}]; profiles: [{name, number}].
function rows(rules, profiles, broken) {
    var out = [];
    for (var i = 0; i < (rules || []).length; ++i) {
        var rule = rules[i];
        var name = null;
        for (var p = 0; p < (profiles || []).length; ++p) {
            if (profiles[p].number === rule.profile) {
                name = profiles[p].name;
                break;
            }
        }
        var app = String(rule.app);
        if (rule.title)
            app += " \u2014 " + rule.title;
        out.push({ app: app, profile: name === null ? broken : name, broken: name === null });
    }
    return out;
}

// The coverage line for what the focus source sees; unknown values read as
// nothing seen.
function coverageLine(coverage) {
    var c = Number(coverage);
    return COVERAGE_LINE + (c === 0 || c === 1 ? c : 2);
}
