/*
 * Runs KWinFocusSource and makeFocusSource against a KWinScriptingStandIn of a chosen kind on the
 * private bus that main creates. Each test builds the KWinScriptingStandIn first and the source
 * second, then waits with QTRY_ because loading, starting and calling back the script all go over
 * D-Bus. The first test follows one window through activation, a title change and deactivation,
 * and then checks that the script file and plugin are removed. The others cover a refused or
 * absent KWin and the factory's choice between KWin and XWayland.
 */
#include "kwinscriptingstandin.h"
#include "platform/linux/focussource_kwin.h"
#include "tests/support/privatebus.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest>

// The focused window on KDE Plasma Wayland, on a private session bus where a
// stand-in of KWin's scripting loads the program's script, starts it the way
// its Plasma version does and runs it: the script's own callDBus() brings the
// focused window back to the program. The test runs under Xvfb, which plays
// XWayland for the fallback.

namespace {

// This points at main's privateBus, which lives until qExec returns, so it is valid in every test.
PrivateSessionBus *bus = nullptr;

QString address()
{
    return QString::fromLatin1(bus->address());
}

} // namespace

class TestKWinFocusSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scriptReportsTheFocusedWindow_data();
    void scriptReportsTheFocusedWindow();
    void withoutTheScriptNothingIsWatched_data();
    void withoutTheScriptNothingIsWatched();
    void plasmaWaylandSessionFallsBackToXWayland_data();
    void plasmaWaylandSessionFallsBackToXWayland();
};

void TestKWinFocusSource::initTestCase()
{
    QVERIFY(bus->isValid());
}

void TestKWinFocusSource::scriptReportsTheFocusedWindow_data()
{
    // Each Kind loads and starts the script in its own way. The row names give the start call and
    // object path that the source has to handle.
    QTest::addColumn<KWinScriptingStandIn::Kind>("kind");
    QTest::newRow("Plasma 6, start()") << KWinScriptingStandIn::Plasma6;
    QTest::newRow("Plasma 5, /<id> run()") << KWinScriptingStandIn::Plasma5;
    QTest::newRow("Plasma 5, /Scripting/Script<id> run()") << KWinScriptingStandIn::Plasma5Late;
}

void TestKWinFocusSource::scriptReportsTheFocusedWindow()
{
    QFETCH(KWinScriptingStandIn::Kind, kind);
    KWinScriptingStandIn kwin(address(), kind);
    QVERIFY(kwin.isReady());

    auto source = std::make_unique<KWinFocusSource>();
    QSignalSpy changes(source.get(), &FocusSource::focusChanged);
    // The state reaches Watching only after the script has been loaded, started and run over the
    // bus.
    QTRY_COMPARE(source->state(), KWinFocusSource::State::Watching);
    QVERIFY(source->isWatching());
    QCOMPARE(source->coverage(), FocusSource::Coverage::Everything);

    // The script calls this program's own connection back, and only its
    // owner may read it.
    QCOMPARE(kwin.loaded().size(), 1);
    // The script has to target this connection's unique name and the source's object path, not a
    // well-known name. On failure, the loaded script text is printed.
    QVERIFY2(kwin.loaded().constFirst().contains(
                 QStringLiteral("callDBus(\"%1\", \"%2\"")
                     .arg(QDBusConnection::sessionBus().baseService(), source->objectPath())),
             qPrintable(kwin.loaded().constFirst()));
    // This mask holds all nine rwx bits, so the comparison below requires mode 0600 exactly, with
    // no execute bit and nothing for group or others.
    const QFileDevice::Permissions anyone =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(source->scriptPath()) & anyone,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(kwin.hasRun());
    QCOMPARE(kwin.errors(), QStringList());

    // A game gets the focus.
    const std::unique_ptr<StandInWindow> game = kwin.makeWindow("steam_app_730", "cs2");
    game->setCaption(QStringLiteral("Counter-Strike 2"));
    // The pid is the test's own, so the executable resolves to the test binary's name.
    game->pid = int(QCoreApplication::applicationPid());
    game->desktopFileName = QStringLiteral("steam_app_730");
    kwin.activate(game.get());
    QTRY_VERIFY(!changes.isEmpty());
    // The signal's first argument carries the FocusedWindow. The last emission is the current one.
    const FocusedWindow seen = changes.last().at(0).value<FocusedWindow>();
    QCOMPARE(seen.windowClass, QStringLiteral("steam_app_730"));
    QCOMPARE(seen.instance, QStringLiteral("cs2"));
    QCOMPARE(seen.title, QStringLiteral("Counter-Strike 2"));
    QCOMPARE(seen.executable, QStringLiteral("tst_kwinfocussource"));
    QCOMPARE(seen.appId, QStringLiteral("steam_app_730"));

    // Its title changes while it has the focus; then no window has it.
    game->setCaption(QStringLiteral("Counter-Strike 2 - de_dust2"));
    QTRY_COMPARE(source->current().title, QStringLiteral("Counter-Strike 2 - de_dust2"));
    // Activating null means no window has the focus.
    kwin.activate(nullptr);
    QTRY_VERIFY(source->current().isEmpty());
    QCOMPARE(kwin.errors(), QStringList());

    // When the source ends, KWin unloads the script and its file is gone.
    const QString plugin = source->pluginName();
    const QString file = source->scriptPath();
    source.reset();
    // Exactly one unload is expected, and only of this plugin.
    QTRY_COMPARE(kwin.unloaded(), QStringList{plugin});
    QVERIFY(!QFile::exists(file));
}

void TestKWinFocusSource::withoutTheScriptNothingIsWatched_data()
{
    QTest::addColumn<KWinScriptingStandIn::Kind>("kind");
    QTest::newRow("KWin refuses the script") << KWinScriptingStandIn::Refusing;
    QTest::newRow("no KWin on the bus") << KWinScriptingStandIn::Absent;
}

void TestKWinFocusSource::withoutTheScriptNothingIsWatched()
{
    QFETCH(KWinScriptingStandIn::Kind, kind);
    KWinScriptingStandIn kwin(address(), kind);
    QVERIFY(kwin.isReady());
    // ignoreMessage also requires the message, so a silent failure would fail the test.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("KWin does not tell the focused window"));
    KWinFocusSource source;
    QSignalSpy failed(&source, &KWinFocusSource::failed);
    // Exactly one failed signal is expected, not one per retry.
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(source.state(), KWinFocusSource::State::Failed);
    QVERIFY(!source.isWatching());
    QCOMPARE(source.coverage(), FocusSource::Coverage::Nothing);
    // The script must never have run in either row.
    QVERIFY(!kwin.hasRun());
}

void TestKWinFocusSource::plasmaWaylandSessionFallsBackToXWayland_data()
{
    QTest::addColumn<KWinScriptingStandIn::Kind>("kind");
    QTest::addColumn<FocusSource::Coverage>("coverage");
    QTest::newRow("KWin runs the script")
        << KWinScriptingStandIn::Plasma6 << FocusSource::Coverage::Everything;
    // When the script is refused, the factory falls back to the X11 source on DISPLAY, which sees
    // only XWayland's windows.
    QTest::newRow("KWin refuses it: XWayland's windows")
        << KWinScriptingStandIn::Refusing << FocusSource::Coverage::X11Only;
}

void TestKWinFocusSource::plasmaWaylandSessionFallsBackToXWayland()
{
    QFETCH(KWinScriptingStandIn::Kind, kind);
    QFETCH(FocusSource::Coverage, coverage);
    // The fallback row needs a live X server, and the other row checks that it is not used.
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "no X server: run under xvfb-run");
    // These two variables make makeFocusSource treat the session as Plasma on Wayland. They stay
    // set for the rest of the process.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    KWinScriptingStandIn kwin(address(), kind);
    QVERIFY(kwin.isReady());

    const std::unique_ptr<FocusSource> source = makeFocusSource();
    // In the KWin row, watching starts only after the script has run.
    QTRY_VERIFY(source->isWatching());
    QCOMPARE(source->coverage(), coverage);
    // In the fallback row, KWin must not have run the script.
    QCOMPARE(kwin.hasRun(), kind != KWinScriptingStandIn::Refusing);
}

int main(int argc, char *argv[])
{
    // The bus object outlives every test, which is why the address() helper can use it.
    PrivateSessionBus privateBus;
    bus = &privateBus;
    QCoreApplication app(argc, argv);
    TestKWinFocusSource test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kwinfocussource.moc"
