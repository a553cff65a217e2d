/*
 * Checks q718ctl's command-line verbs against a VerbLimits and writes their help. kVerbs is the
 * single table of verb names, usage lines and summaries. parseVerb looks a word up in it, then
 * hands the arguments to a per-verb parser that fills a VerbRequest or returns the first error
 * text it meets. Limits come from the caller, so the ranges, rate lists, profile names, percents
 * and effects in both checks and help texts are whatever was loaded. An empty error text means the
 * request is complete.
 */
#include "tools/ctlverbs.h"

#include <QRegularExpression>

namespace {

// One row of the verb table; the strings are literals read as Latin-1.
struct VerbInfo
{
    Verb verb;
    const char *name;
    const char *usage;
    const char *summary;
};

// The order here is the order in which verbNames, verbSummary and the unknown-verb message list
// the verbs.
const VerbInfo kVerbs[] = {
    {Verb::Status, "status", "status",
     "device, family, profile, DPI stages and current stage, report rate, lighting"},
    {Verb::Dpi, "dpi", "dpi DPI [DPI ...]", "set the DPI stages of the current profile"},
    {Verb::Rate, "rate", "rate HZ", "set the report rate in Hz, as the report-rate list offers it"},
    {Verb::Profile, "profile", "profile N", "switch to profile N of the profile list (1 first)"},
    {Verb::Light, "light",
     "light EFFECT [--speed PERCENT] [--brightness PERCENT] [--color RRGGBB ...]",
     "set the lighting effect, its speed, brightness and colours"},
    {Verb::Auto, "auto", "auto on|off|status",
     "turn the profile that follows the focused application on or off, or show its rules"},
};

// Exact, case-sensitive match on the name; null when the word is not a verb.
const VerbInfo *infoOf(const QString &word)
{
    for (const VerbInfo &v : kVerbs) {
        if (word == QLatin1String(v.name))
            return &v;
    }
    return nullptr;
}

const VerbInfo &infoOf(Verb verb)
{
    for (const VerbInfo &v : kVerbs) {
        if (v.verb == verb)
            return v;
    }
    // Reached only for a Verb value absent from the table; the status row is returned so callers
    // still get a row.
    return kVerbs[0];
}

// A whole number written with decimal digits only ("800"; not "+800",
// "800.0", "8e2" or "800dpi").
bool wholeNumber(const QString &text, int *value)
{
    // \z, not $: $ also matches before a final line break, so "800\n" would pass.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}\\z"));
    // At most nine digits keeps the value under 1,000,000,000, so toInt cannot overflow an int.
    // Leading zeros pass, so 0800 reads as 800.
    if (!digits.match(text).hasMatch())
        return false;
    *value = text.toInt();
    return true;
}

// The single argument of a verb that takes one whole number: an error text
// (usage when the count is wrong), or empty with the number in *value.
QString oneWholeNumber(const QStringList &args, const QString &usage, int *value)
{
    // Any count other than one returns the usage text itself as the error.
    if (args.size() != 1)
        return usage;
    const QString &a = args.first();
    // A lone - is not taken as an option and falls through to the number check; -5 is reported as
    // an option, not as a negative number.
    if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
        return QStringLiteral("unknown option %1").arg(a);
    if (!wholeNumber(a, value))
        return QStringLiteral("'%1' is not a whole number").arg(a);
    return {};
}

// Joins with commas and puts last before the final word: 125 250 500 1000 with or gives 125, 250,
// 500 or 1000. One value prints alone, and none gives an empty text.
QString joined(const QList<int> &values, const QString &last)
{
    QStringList words;
    for (int v : values)
        words << QString::number(v);
    if (words.size() < 2)
        return words.join(QString());
    const QString tail = words.takeLast();
    return words.join(QStringLiteral(", ")) + QLatin1Char(' ') + last + QLatin1Char(' ') + tail;
}

// Effect keys in list order, for error messages.
QStringList effectNamesOf(const VerbLimits &limits)
{
    QStringList names;
    for (const EffectChoice &e : limits.effects)
        names << e.name;
    return names;
}

// A step of the lighting screen's speed or brightness row, given as the
// percentage the screen shows next to it (one of percents, in step order).
bool percentStep(QString text, const QList<int> &percents, int *step)
{
    // The percent sign is optional: with percents 25 50 75 100, both 50% and 50 give step 1, and
    // 60 fails because the list lacks it.
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    int percent = 0;
    if (!wholeNumber(text, &percent) || !percents.contains(percent))
        return false;
    *step = int(percents.indexOf(percent));
    return true;
}

// "RRGGBB" or "#RRGGBB" -> "#rrggbb".
bool colourText(const QString &text, QString *colour)
{
    // The leading # is optional and case is folded, so FF8000 and #ff8000 both give #ff8000;
    // three-digit forms fail.
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})\\z"));
    const QRegularExpressionMatch m = hex.match(text);
    if (!m.hasMatch())
        return false;
    *colour = QLatin1Char('#') + m.captured(1).toLower();
    return true;
}

QString notAColour(const QString &text)
{
    return QStringLiteral("'%1' is not a colour: write it as RRGGBB, six hexadecimal digits "
                          "(ff8000)")
        .arg(text);
}

QString parseDpi(const QStringList &args, const VerbLimits &limits, VerbRequest &r)
{
    // The range is ordered whichever way the limits hold it, and the step is at least 1 so the
    // modulo below never divides by zero.
    const int low = qMin(limits.minDpi, limits.maxDpi);
    const int high = qMax(limits.minDpi, limits.maxDpi);
    const int step = qMax(1, limits.dpiStep);
    if (args.isEmpty())
        return QStringLiteral("give the DPI of each stage, 1 to %1 values").arg(limits.maxStages);
    // Values are checked in order and the first failure is returned, so one bad value stops the
    // parse before the stage count is compared.
    for (const QString &a : args) {
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return QStringLiteral("unknown option %1").arg(a);
        int dpi = 0;
        if (!wholeNumber(a, &dpi))
            return QStringLiteral("'%1' is not a whole number").arg(a);
        if (dpi < low || dpi > high)
            return QStringLiteral("%1 is out of range: the sensor takes %2 to %3 DPI")
                .arg(dpi)
                .arg(low)
                .arg(high);
        // With a step of 50, 825 fails and 850 passes.
        if (dpi % step != 0)
            return QStringLiteral("%1 is not a multiple of %2, the sensor's DPI step")
                .arg(dpi)
                .arg(step);
        r.dpi << dpi;
    }
    // Counted only after every value passes: with maxStages 5, six valid values fail here.
    if (r.dpi.size() > limits.maxStages)
        return QStringLiteral("%1 stages given; the mouse takes at most %2")
            .arg(r.dpi.size())
            .arg(limits.maxStages);
    return {};
}

QString parseRate(const QStringList &args, const VerbLimits &limits, VerbRequest &r)
{
    const QList<int> &rates = limits.ratesHz;
    const QString choices = joined(rates, QStringLiteral("or"));
    int hz = 0;
    const QString error =
        oneWholeNumber(args, QStringLiteral("give one report rate: %1").arg(choices), &hz);
    if (!error.isEmpty())
        return error;
    // The request holds the index into ratesHz, not the Hz: with 125 250 500 1000, rate 1000
    // stores 3 and rate 300 gives -1.
    r.rateIndex = int(rates.indexOf(hz));
    if (r.rateIndex < 0)
        return QStringLiteral("%1 Hz is not offered; choose %2").arg(hz).arg(choices);
    return {};
}

QString parseProfile(const QStringList &args, const VerbLimits &limits, VerbRequest &r)
{
    const int count = int(limits.profiles.size());
    int n = 0;
    const QString error =
        oneWholeNumber(args, QStringLiteral("give one profile number, 1 to %1").arg(count), &n);
    if (!error.isEmpty())
        return error;
    // With an empty profile list count is 0, so every number fails here.
    if (n < 1 || n > count)
        return QStringLiteral("there is no profile %1: the profile list holds %2 (1 to %3; see "
                              "q718ctl status)")
            .arg(n)
            .arg(count)
            .arg(count);
    // Stored from 0: profile 2 on the command line selects list entry 1.
    r.profile = n - 1;
    return {};
}

QString parseLight(const QStringList &args, const VerbLimits &limits, VerbRequest &r)
{
    const QString names = effectNamesOf(limits).join(QStringLiteral(", "));
    QString effectWord;
    bool haveEffect = false;
    bool inColours = false;
    // One pass over the words, with inColours as state. --color without = makes the following bare
    // words colours until the next option, so an effect name must come before --color or after
    // another option. Any other bare word is the effect, and a second one is an error.
    for (int i = 0; i < args.size(); ++i) {
        QString a = args.at(i);
        if (a.startsWith(QLatin1String("--"))) {
            inColours = false;
            QString value;
            bool hasValue = false;
            // An = after the option name splits --speed=50 into name and value. Without it,
            // --speed and --brightness take the next word, whatever it looks like.
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            if (eq > 0) {
                value = a.mid(eq + 1);
                a = a.left(eq);
                hasValue = true;
            }
            if (a == QLatin1String("--color")) {
                // Takes the words that follow, up to the next option; written
                // --color=RRGGBB it takes that one.
                inColours = !hasValue;
                if (hasValue) {
                    QString colour;
                    if (!colourText(value, &colour))
                        return notAColour(value);
                    r.colours << colour;
                }
                continue;
            }
            if (a != QLatin1String("--speed") && a != QLatin1String("--brightness"))
                return QStringLiteral("unknown option %1").arg(a);
            if (!hasValue) {
                // --speed as the last word has nothing to take.
                if (i + 1 >= args.size())
                    return QStringLiteral("%1 needs a value: %2")
                        .arg(a, joined(limits.percents, QStringLiteral("or")));
                value = args.at(++i);
            }
            // A valid percent stores its step in the field the option names, and a repeated option
            // overwrites the earlier step.
            int step = 0;
            if (!percentStep(value, limits.percents, &step))
                return QStringLiteral("%1 %2: give %3 (percent, as the lighting screen shows it)")
                    .arg(a, value, joined(limits.percents, QStringLiteral("or")));
            (a == QLatin1String("--speed") ? r.speedStep : r.brightnessStep) = step;
            continue;
        }
        // Single-dash words other than - are rejected here, before they could be read as a colour
        // or an effect.
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return QStringLiteral("unknown option %1").arg(a);
        if (inColours) {
            QString colour;
            if (!colourText(a, &colour))
                return notAColour(a);
            r.colours << colour;
            continue;
        }
        if (haveEffect)
            return QStringLiteral("give one effect, not '%1' and '%2'").arg(effectWord, a);
        haveEffect = true;
        effectWord = a;
    }
    if (!haveEffect)
        return QStringLiteral("give an effect: %1").arg(names);

    // The typed word and each effect's name are compared as keys, and the shown name is tried too,
    // so the configured language's label also matches.
    const QString key = effectKey(effectWord);
    for (int e = 0; e < limits.effects.size(); ++e) {
        const EffectChoice &choice = limits.effects.at(e);
        if (key == choice.name ||
            (!choice.shownName.isEmpty() && key == effectKey(choice.shownName))) {
            r.effect = e;
            break;
        }
    }
    // r.effect keeps its starting value when no effect matches, and a negative value is read as no
    // match.
    if (r.effect < 0)
        return QStringLiteral("unknown effect '%1'; this mouse offers %2").arg(effectWord, names);
    const EffectChoice &choice = limits.effects.at(r.effect);
    // A negative step is read as an option not given; options that were given must fit the chosen
    // effect's rows.
    if (r.speedStep >= 0 && !choice.speed)
        return QStringLiteral("%1 has no speed setting").arg(choice.name);
    if (r.brightnessStep >= 0 && !choice.brightness)
        return QStringLiteral("%1 has no brightness setting").arg(choice.name);
    if (!r.colours.isEmpty() && choice.squares.isEmpty())
        return QStringLiteral("%1 takes no colours").arg(choice.name);
    // Fewer colours than squares are accepted, and the squares not given keep their colours.
    if (r.colours.size() > choice.squares.size())
        return QStringLiteral("%1 colours given; %2 takes at most %3")
            .arg(r.colours.size())
            .arg(choice.name)
            .arg(choice.squares.size());
    return {};
}

} // namespace

QStringList verbNames()
{
    QStringList names;
    for (const VerbInfo &v : kVerbs)
        names << QLatin1String(v.name);
    return names;
}

bool isVerb(const QString &word)
{
    return infoOf(word) != nullptr;
}

// Trimmed and lower-cased, with underscores and runs of whitespace turned into hyphens: ' Colour
// Cycle ' and 'colour_cycle' both give colour-cycle.
QString effectKey(const QString &label)
{
    QString key = label.trimmed().toLower();
    key.replace(QLatin1Char('_'), QLatin1Char('-'));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    key.replace(spaces, QStringLiteral("-"));
    return key;
}

VerbParse parseVerb(const QString &verb, const QStringList &args, const VerbLimits &limits)
{
    VerbParse result;
    const VerbInfo *info = infoOf(verb);
    if (!info) {
        result.error = QStringLiteral("unknown verb '%1'; the verbs are %2")
                           .arg(verb, verbNames().join(QStringLiteral(", ")));
        return result;
    }
    VerbRequest &r = result.request;
    r.verb = info->verb;
    // A help flag anywhere in the arguments wins over any argument error, and no argument is
    // parsed when one is present.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        r.help = true;
        return result;
    }
    switch (r.verb) {
    case Verb::Status:
        if (!args.isEmpty())
            result.error = QStringLiteral("status takes no arguments");
        break;
    case Verb::Dpi:
        result.error = parseDpi(args, limits, r);
        break;
    case Verb::Rate:
        result.error = parseRate(args, limits, r);
        break;
    case Verb::Profile:
        result.error = parseProfile(args, limits, r);
        break;
    case Verb::Light:
        result.error = parseLight(args, limits, r);
        break;
    case Verb::Auto:
        // The auto word is matched exactly, so ON or --on fail.
        if (args.size() != 1 || !QStringList{"on", "off", "status"}.contains(args.first()))
            result.error = QStringLiteral("auto takes one of on, off or status");
        else
            r.autoMode = args.first();
        break;
    }
    return result;
}

QString verbHelp(Verb verb, const VerbLimits &limits)
{
    // Help for a Verb value missing from the table shows the status row's usage, through infoOf's
    // last return.
    const VerbInfo &info = infoOf(verb);
    QString text = QStringLiteral("Usage: q718ctl [options] %1\n\n").arg(QLatin1String(info.usage));
    switch (verb) {
    case Verb::Status:
        text += QStringLiteral(
            "Prints whether the mouse was found and, one per line: its command family, the\n"
            "profile in use (its number in the profile list, 1 first, and its name), the DPI\n"
            "stages in use and the stage the mouse is on, the report rate and the lighting.\n");
        break;
    case Verb::Dpi:
        // Range and step are shown with the same ordering and minimum of 1 that parseDpi checks
        // with, so the text matches what is accepted.
        text += QStringLiteral(
                    "Sets the DPI stages of the current profile, one value per stage in use, as\n"
                    "the DPI screen's Save does: the values are stored in the profile and sent to\n"
                    "the mouse. Stages past the ones given keep their stored values.\n\n"
                    "This installation: %1 to %2 DPI in steps of %3, at most %4 stages.\n\n"
                    "Example: q718ctl dpi 800 1600 3200\n")
                    .arg(qMin(limits.minDpi, limits.maxDpi))
                    .arg(qMax(limits.minDpi, limits.maxDpi))
                    .arg(qMax(1, limits.dpiStep))
                    .arg(limits.maxStages);
        break;
    case Verb::Rate:
        text += QStringLiteral("Sets the report rate of the current profile, as choosing it in "
                               "the report-rate list\ndoes: %1 Hz.\n\nExample: q718ctl rate 1000\n")
                    .arg(joined(limits.ratesHz, QStringLiteral("or")));
        break;
    case Verb::Profile: {
        text += QStringLiteral(
            "Switches to another profile as choosing it in the title bar's profile list does:\n"
            "the program's profile in use changes and all of the profile's settings (buttons,\n"
            "report rate, DPI, lighting, pointer settings) are sent to the mouse. N counts the\n"
            "entries of that list from 1, as the program shows them top down.\n\nProfiles:\n");
        for (int i = 0; i < limits.profiles.size(); ++i)
            text += QStringLiteral("  %1  %2\n").arg(i + 1).arg(limits.profiles.at(i));
        text += QStringLiteral("\nExample: q718ctl profile 2\n");
        break;
    }
    case Verb::Light: {
        const QString lightHelp = QStringLiteral(
            "Sets the lighting of the current profile as the lighting screen does: choosing\n"
            "EFFECT in its list (which sets speed and brightness to where the screen starts\n"
            "them for that effect), then the speed and brightness rows and the colour\n"
            "squares, then Save. Speed and brightness are percentages as the screen shows\n"
            "them: %1. --color takes one or more colours as RRGGBB (six\n"
            "hexadecimal digits) for the effect's colour squares in order; squares not\n"
            "given keep their colours.\n\n"
            "Effects of this mouse (the names of the configured language are taken too):\n");
        text += lightHelp.arg(joined(limits.percents, QStringLiteral("or")));
        for (const EffectChoice &e : limits.effects) {
            QStringList takes;
            if (e.speed)
                takes << QStringLiteral("--speed");
            if (e.brightness)
                takes << QStringLiteral("--brightness");
            if (!e.squares.isEmpty())
                takes << QStringLiteral("--color (up to %1)").arg(e.squares.size());
            // A negative field width left-aligns: each name is padded to 12 columns so the
            // settings line up, and a longer name pushes them out.
            text += QStringLiteral("  %1%2\n")
                        .arg(e.name, -12)
                        .arg(takes.isEmpty() ? QStringLiteral("no settings")
                                             : takes.join(QStringLiteral(", ")));
        }
        text += QStringLiteral("\nExample: q718ctl light breath --speed 50 --color ff0000\n");
        break;
    }
    case Verb::Auto:
        text += QStringLiteral(
            "Turns the automatic profile on or off: while an application named in a rule has\n"
            "the focus, its profile is used, and the profile chosen by hand returns when none\n"
            "does. The rules are in modules/setting/autoProfile.bin of the settings in use;\n"
            "status prints whether it is on, the rules and the profile chosen by hand. A\n"
            "running program follows the change at once. The mouse is not needed.\n\n"
            "Example: q718ctl auto on\n");
        break;
    }
    // Every verb's help ends with the same exit status paragraph.
    text += QStringLiteral("\nExit status: 0 done, 1 a write or a command failed or the program "
                           "kept the mouse\nbusy, 2 bad arguments or no mouse connected.\n");
    return text;
}

// One line per table row, in table order, with names padded to 10 columns.
QString verbSummary()
{
    QString text;
    for (const VerbInfo &v : kVerbs)
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(v.name), -10)
                    .arg(QLatin1String(v.summary));
    return text;
}
