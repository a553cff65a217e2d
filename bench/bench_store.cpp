// Measures the settings store on a temporary copy of the shipped data: what a
// change costs now that every change is written to disk before the call
// returns, and what the interface's start-up reads cost.
//
//     build/bench/bench_store [--rounds N]
#include "store/settingsstore.h"
#include "tests/support/programfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {

// Mean microseconds per call of op over rounds calls.
double measure(int rounds, const std::function<void(int)> &op)
{
    // Time is read in nanoseconds and divided by 1000 and by rounds. For example, 200 rounds
    // taking 4,000,000 ns give 20 us per call. The figure includes the std::function call and the
    // loop itself.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        op(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 200;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--rounds"));
    // Without a value after --rounds the count stays 200. A value that is not a number reads as 0,
    // and qMax raises it to 1.
    if (at >= 0 && at + 1 < args.size())
        rounds = qMax(1, args.at(at + 1).toInt());

    const ProgramFolder dir;
    // The store works on the root of the temporary program folder, so writes never touch the
    // shipped data.
    SettingsStore store(dir.root());
    const QStringList groups = {"main",         "keyMatrix",   "keyAssigment",  "dpiSetting",
                                "lightControl", "macroEditor", "systemSetting", "gunControl",
                                "profile",      "keyCode",     "other"};

    QTextStream out(stdout);
    out << "operation | mean per call (us), " << rounds << " rounds\n";
    out << "getData (cached) | " << measure(rounds, [&](int) {
        store.getData(QStringLiteral("mouse/dpiValueArray"), false);
    }) << "\n";
    // Each round writes its own index, so every call stores a value different from the one before.
    out << "setData, written to disk | "
        << measure(rounds, [&](int i) { store.setData(QStringLiteral("mouse/mouseRate"), i); })
        << "\n";
    out << "setDataList of 64 numbers | " << measure(rounds, [&](int i) {
        QVariantList list;
        for (int k = 0; k < 64; ++k)
            list << (i + k) % 256;
        store.setDataList(QStringLiteral("mouseKeyMatrix/0"), list);
    }) << "\n";
    out << "start-up language tables (11 groups) | " << measure(rounds, [&](int) {
        // One round reads all eleven groups, so this mean is per full start-up pass, not per
        // group.
        for (const QString &g : groups)
            store.getLangStrings(g, QStringLiteral("ChineseSimplified"));
    }) << "\n";
    // Taking i modulo 6 cycles the resets through profiles 0 to 5.
    out << "resetProfile | " << measure(rounds, [&](int i) { store.resetProfile(i % 6); }) << "\n";
    out << "saveMacroIni of 100 actions | " << measure(rounds, [&](int) {
        // The static local is initialised only on the first call, so the macro file exists before
        // the first save, and its creation cost falls into round one only.
        static bool created = store.createMacroIni(QStringLiteral("bench"), 0).toBool();
        Q_UNUSED(created);
        QStringList actions;
        for (int k = 0; k < 100; ++k)
            actions << QStringLiteral("%1,A").arg(1 + k % 2);
        store.saveMacroIni(QStringLiteral("bench"), actions, 1);
    }) << "\n";
    return 0;
}
