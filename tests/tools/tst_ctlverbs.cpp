/*
 * Runs parseVerb over q718ctl command lines against one fixed set of limits and checks what is
 * accepted and what is refused. Each accepted row is turned back into a one-line text by describe
 * and compared with the expected text. Each refused row needs only the expected fragment somewhere
 * in the error. helpNamesTheLimits checks that verbHelp writes the same limits into its help. It
 * also checks that a coarser percentage scale changes both the help and the speed steps that
 * parseVerb accepts.
 */
#include "tools/ctlverbs.h"

#include <QtTest>

// The checks of q718ctl's verbs, without a device or settings: what each
// command line is taken as, and the plain reason when it is refused.
class TestCtlVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void helpNamesTheLimits();
};

namespace {

// A sensor of 200 to 16000 DPI in steps of 50 with 8 stages, the effects of
// a full-colour model, two profiles and the four report rates.
VerbLimits limits()
{
    VerbLimits l;
    l.minDpi = 200;
    l.maxDpi = 16000;
    l.dpiStep = 50;
    l.maxStages = 8;
    // The list named all has eight entries, and the help reports static as taking up to 8 colours.
    // breath-loop, with two entries, refuses a third colour, and off, with an empty list, takes
    // none.
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    l.effects = {{QStringLiteral("static"), QStringLiteral("常亮"), false, true, all},
                 {QStringLiteral("breath"), QString(), true, false, all},
                 {QStringLiteral("neon"), QString(), true, false, {}},
                 {QStringLiteral("off"), QString(), false, false, {}},
                 {QStringLiteral("breath-loop"), QString(), true, false, {0, 7}}};
    l.profiles = {QStringLiteral("Standard"), QStringLiteral("Game")};
    l.ratesHz = {125, 250, 500, 1000};
    // A given percent is taken as its index on this scale, so 50 is step 2 and 75 is step 3; a
    // value not on the scale is refused.
    l.percents = {0, 25, 50, 75, 100};
    return l;
}

// What a request asks for, in one line.
QString describe(const VerbRequest &r)
{
    // Help is checked first, so a request that asks for help is described as help whatever verb
    // and values it also holds.
    if (r.help)
        return QStringLiteral("help");
    QStringList dpi;
    for (int v : r.dpi)
        dpi << QString::number(v);
    switch (r.verb) {
    case Verb::Status:
        return QStringLiteral("status");
    case Verb::Dpi:
        return QStringLiteral("dpi ") + dpi.join(QLatin1Char(' '));
    case Verb::Rate:
        return QStringLiteral("rate index %1").arg(r.rateIndex);
    case Verb::Profile:
        return QStringLiteral("profile position %1").arg(r.profile);
    case Verb::Light:
        return QStringLiteral("light %1 speed %2 brightness %3 colours %4")
            .arg(r.effect)
            .arg(r.speedStep)
            .arg(r.brightnessStep)
            .arg(r.colours.join(QLatin1Char(',')));
    }
    // Reached only for a verb value outside the listed cases, which gives an empty description.
    return {};
}

} // namespace

void TestCtlVerbs::parse_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("taken"); // empty when refused
    QTest::addColumn<QString>("error"); // a part of the reason

    // Rows go through these two lambdas so that an accepted row always has an empty error and a
    // refused row an empty taken text.
    const auto ok = [](const char *name, const QString &verb, const QStringList &args,
                       const QString &taken) {
        QTest::newRow(name) << verb << args << taken << QString();
    };
    const auto refused = [](const char *name, const QString &verb, const QStringList &args,
                            const QString &error) {
        QTest::newRow(name) << verb << args << QString() << error;
    };

    ok("status", "status", {}, "status");
    refused("status with arguments", "status", {"x"}, "status takes no arguments");
    refused("unknown verb", "speed", {"3"}, "unknown verb 'speed'; the verbs are status, dpi");
    // --help is honoured even though abc would otherwise refuse the dpi line.
    ok("help wins over bad arguments", "dpi", {"abc", "--help"}, "help");

    ok("dpi", "dpi", {"400", "800", "16000"}, "dpi 400 800 16000");
    ok("dpi eight stages", "dpi", {"200", "250", "300", "350", "400", "450", "500", "550"},
       "dpi 200 250 300 350 400 450 500 550");
    refused("dpi none", "dpi", {}, "give the DPI of each stage, 1 to 8 values");
    refused("dpi too many stages", "dpi",
            {"200", "250", "300", "350", "400", "450", "500", "550", "600"},
            "9 stages given; the mouse takes at most 8");
    // One bad value refuses the whole line, even when the values before it are valid.
    refused("dpi below range", "dpi", {"400", "150"},
            "150 is out of range: the sensor takes 200 to 16000 DPI");
    refused("dpi above range", "dpi", {"16050"}, "16050 is out of range");
    refused("dpi off the step", "dpi", {"425"}, "425 is not a multiple of 50");
    refused("dpi not a number", "dpi", {"800", "8OO"}, "'8OO' is not a whole number");
    refused("dpi with a unit", "dpi", {"800dpi"}, "'800dpi' is not a whole number");
    refused("dpi with a sign", "dpi", {"+800"}, "'+800' is not a whole number");
    // A leading minus makes the value read as an option rather than as a number.
    refused("dpi negative", "dpi", {"-800"}, "unknown option -800");
    // A pattern's $ also matches before a final line break.
    refused("dpi with a line break", "dpi", {"800\n"}, "'800\n' is not a whole number");

    // The rate is taken as its index in ratesHz: 500 is the third rate, so its index is 2.
    ok("rate", "rate", {"500"}, "rate index 2");
    ok("rate 125", "rate", {"125"}, "rate index 0");
    refused("rate not offered", "rate", {"300"},
            "300 Hz is not offered; choose 125, 250, 500 or 1000");
    refused("rate two values", "rate", {"500", "1000"}, "give one report rate");
    refused("rate not a number", "rate", {"fast"}, "'fast' is not a whole number");

    // Profiles are given from 1 and stored from 0, so 2 is position 1; 0 or a number past the two
    // profiles is refused.
    ok("profile", "profile", {"2"}, "profile position 1");
    refused("profile 0", "profile", {"0"}, "there is no profile 0: the profile list holds 2");
    refused("profile past the list", "profile", {"3"}, "there is no profile 3");
    refused("profile not a number", "profile", {"Game"}, "'Game' is not a whole number");

    // breath is effect 1 and 50 percent is step 2. Brightness, left unset, stays -1, and colours
    // come back in lower case with a leading #.
    ok("light", "light", {"breath", "--speed", "50", "--color", "ff0000", "00FF00"},
       "light 1 speed 2 brightness -1 colours #ff0000,#00ff00");
    // Options may come before the effect and take their value after =. The % sign is dropped, so
    // 75 is step 3, and the effect name matches whatever its case.
    ok("light options before the effect, with = and %", "light",
       {"--brightness=75%", "--color=#0000Ff", "Static"},
       "light 0 speed -1 brightness 3 colours #0000ff");
    // The shown name of an effect also selects it, and giving no colours leaves an empty list.
    ok("light by the shown name", "light", {"常亮"}, "light 0 speed -1 brightness -1 colours ");
    // Words separated by a blank match the hyphenated name, here effect 4.
    ok("light words joined", "light", {"Breath Loop", "--color", "ff0000", "ffffff"},
       "light 4 speed -1 brightness -1 colours #ff0000,#ffffff");
    refused("light no effect", "light", {"--speed", "50"},
            "give an effect: static, breath, neon, off, breath-loop");
    refused("light unknown effect", "light", {"disco"},
            "unknown effect 'disco'; this mouse offers static, breath, neon, off, breath-loop");
    refused("light two effects", "light", {"breath", "static"}, "give one effect");
    refused("light step off the scale", "light", {"breath", "--speed", "30"},
            "--speed 30: give 0, 25, 50, 75 or 100");
    refused("light step missing", "light", {"breath", "--speed"}, "--speed needs a value");
    refused("light row the effect lacks", "light", {"static", "--speed", "50"},
            "static has no speed setting");
    refused("light colours the effect lacks", "light", {"off", "--color", "ff0000"},
            "off takes no colours");
    refused("light too many colours", "light",
            {"breath-loop", "--color", "ff0000", "00ff00", "0000ff"},
            "3 colours given; breath-loop takes at most 2");
    refused("light bad colour", "light", {"static", "--color", "ff00"}, "'ff00' is not a colour");
    refused("light colour with a line break", "light", {"static", "--color", "ff0000\n"},
            "'ff0000\n' is not a colour");
    // A value with a trailing line break is not on the scale, and the error lists the steps that
    // are.
    refused("light step with a line break", "light", {"breath", "--speed", "50\n"},
            "--speed 50\n: give 0, 25");
    refused("light unknown option", "light", {"static", "--fast"}, "unknown option --fast");
}

void TestCtlVerbs::parse()
{
    QFETCH(QString, verb);
    QFETCH(QStringList, args);
    QFETCH(QString, taken);
    QFETCH(QString, error);

    const VerbParse parsed = parseVerb(verb, args, limits());
    // An empty expected text marks a refused row; on failure the message shows what was taken
    // instead.
    if (taken.isEmpty()) {
        QVERIFY2(!parsed.ok(), qPrintable(describe(parsed.request)));
        // contains is used, so the expected reason may be just the start of a longer message.
        QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
    } else {
        QVERIFY2(parsed.ok(), qPrintable(parsed.error));
        QCOMPARE(describe(parsed.request), taken);
    }
}

void TestCtlVerbs::helpNamesTheLimits()
{
    const QString dpi = verbHelp(Verb::Dpi, limits());
    QVERIFY2(dpi.contains("200 to 16000 DPI in steps of 50, at most 8 stages"), qPrintable(dpi));
    const QString light = verbHelp(Verb::Light, limits());
    QVERIFY2(light.contains(QRegularExpression("static +--brightness, --color \\(up to 8\\)")),
             qPrintable(light));
    QVERIFY2(light.contains(QRegularExpression("off +no settings")), qPrintable(light));
    // The percentages are the screen's, as the library gives them.
    VerbLimits coarse = limits();
    // With three steps, 50 becomes step 1 and 25 is refused, and the error names the steps
    // offered.
    coarse.percents = {0, 50, 100};
    const QString coarseLight = verbHelp(Verb::Light, coarse);
    QVERIFY2(coarseLight.contains("them: 0, 50 or 100."), qPrintable(coarseLight));
    QCOMPARE(parseVerb("light", {"breath", "--speed", "50"}, coarse).request.speedStep, 1);
    QCOMPARE(parseVerb("light", {"breath", "--speed", "25"}, coarse).error,
             QStringLiteral("--speed 25: give 0, 50 or 100 (percent, as the lighting screen shows "
                            "it)"));
    const QString profile = verbHelp(Verb::Profile, limits());
    // Profiles are listed one per line, numbered from 1 and indented by two blanks.
    QVERIFY2(profile.contains("1  Standard\n  2  Game"), qPrintable(profile));
}

QTEST_GUILESS_MAIN(TestCtlVerbs)
#include "tst_ctlverbs.moc"
