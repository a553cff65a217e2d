#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The plain verbs of q718ctl (status, dpi, rate, profile, light): what a
// command line asks for, checked against what the installation allows
// before anything is stored or sent. Pure functions: the limits come from
// the caller, which reads them from the settings and the screens' own
// tables.

enum class Verb
{
    Status,
    Dpi,
    Rate,
    Profile,
    Light,
    Auto
};

// One entry of the lighting screen's effect list.
struct EffectChoice
{
    // The name scripts use: the English label, lower case, words joined by
    // '-' ("Breath Loop" is "breath-loop").
    QString name;
    // The label the screen shows in the configured language; accepted too.
    QString shownName;
    // The rows the screen shows once the effect is chosen.
    bool speed = false;
    bool brightness = false;
    // The colour squares (0-based) the screen lets the user colour for this
    // effect, in order; empty when the colour part is veiled.
    QList<int> squares;
};

// What the verbs are checked against, as the screens' rules give it (the
// verbs library of q718ctl reads it); nothing here is a default of its own.
struct VerbLimits
{
    // The DPI screen's range and step, and the most stages its list offers.
    int minDpi = 0;
    int maxDpi = 0;
    int dpiStep = 1;
    int maxStages = 0;
    // The lighting screen's effect list, in list order.
    QList<EffectChoice> effects;
    // The profile names as the title-bar selector lists them.
    QStringList profiles;
    // The report rates (Hz) the report-rate list offers, in list order.
    QList<int> ratesHz;
    // The lighting screen's speed and brightness steps as the percentages
    // it shows, in step order.
    QList<int> percents;
};

struct VerbRequest
{
    Verb verb = Verb::Status;
    // --help was asked for: nothing else is looked at.
    bool help = false;
    // dpi: the stages in use, in order.
    QList<int> dpi;
    // rate: the position in the report-rate list (0: 125 Hz .. 3: 1000 Hz).
    int rateIndex = -1;
    // profile: the position in the profile list, 0-based.
    int profile = -1;
    // light: the position in the effect list, the steps 0..4 (-1: not
    // given) and the colours "#rrggbb" for the effect's squares in order.
    int effect = -1;
    int speedStep = -1;
    int brightnessStep = -1;
    QStringList colours;
    // auto: "on", "off" or "status".
    QString autoMode;
};

struct VerbParse
{
    VerbRequest request;
    // Why the arguments are refused, in plain words; empty when accepted.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The verbs in the order the help lists them.
QStringList verbNames();
bool isVerb(const QString &word);

// "Breath Loop" -> "breath-loop": lower case, spaces and '_' as '-'.
QString effectKey(const QString &label);

// Checks the arguments that follow the verb. --help (or -h) anywhere asks
// for the verb's help and wins over everything else.
VerbParse parseVerb(const QString &verb, const QStringList &args, const VerbLimits &limits);

// The help text of one verb, naming the limits of this installation.
QString verbHelp(Verb verb, const VerbLimits &limits);

// One line per verb, for the tool's own --help.
QString verbSummary();
