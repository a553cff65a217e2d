/*
 * Runs the main window end to end against a virtual mouse, with its virtual clock, in a temporary
 * program folder. Fixture builds the folder before the window, so the window reads that
 * configuration, and then hooks the mouse, clock and a device-change notifier into the window's
 * device thread. Each test drives checkDevice, notifier bursts, tray activations or the virtual
 * mouse's faults and buttons. It then checks connection and visibility, the command blocks the
 * mouse received, balloon signals and the single-shot poll timer. Expected debug messages are
 * declared with ignoreMessage before the call, which also makes their absence fail the test.
 */
#include "app/trayquickactions.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"
#include "platform/devicechangenotifier.h"
#include "tests/support/programfolder.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A program folder in a temporary directory, made the working directory as
// start-up does, with a one-entry device table and the tray icon. Extra
// configuration keys (the model, other usages) replace the defaults.
struct ProgramDir : ProgramFolder
{
    // An empty list is given to ProgramFolder, so the subfolders and files are created here
    // instead.
    explicit ProgramDir(const QVariantMap &extra = {}) : ProgramFolder(QStringList())
    {
        QDir(root()).mkpath(QStringLiteral("modules/setting"));
        QDir(root()).mkpath(QStringLiteral("modules/img"));
        // The tray icon file is copied from the source tree; trayIconAndMenu checks that the
        // loaded icon is not null.
        QFile::copy(sourceModules() + QStringLiteral("/img/logo.ico"),
                    filePath(QStringLiteral("modules/img/logo.ico")));
        QSettings config(configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("common/deviceCount"), 1);
        config.setValue(QStringLiteral("0/type"), QStringLiteral("1"));
        config.setValue(QStringLiteral("0/vid"), QStringLiteral("1209"));
        config.setValue(QStringLiteral("0/pid"), QStringLiteral("0002"));
        config.setValue(QStringLiteral("0/usagePage"), QStringLiteral("ff00"));
        config.setValue(QStringLiteral("0/usage"), QStringLiteral("ff00"));
        config.setValue(QStringLiteral("0/usagePage2"), QStringLiteral("ff01"));
        config.setValue(QStringLiteral("0/usage2"), QStringLiteral("ff01"));
        // Extra keys are written after the defaults, so a key present in both, such as
        // 0/usagePage2, takes the extra value.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            config.setValue(it.key(), it.value());
        // Written out before makeCurrent and before any Widget is built, since the window reads
        // this file when it is constructed.
        config.sync();
        makeCurrent();
    }
};

// Members are built in declaration order: the folder becomes the working directory before the
// Widget is built, and the mouse and clock exist before the window is given them. The notifier has
// the window as parent, so the window deletes it.
struct Fixture
{
    ProgramDir program;
    VirtualClock clock;
    VirtualMouse mouse{sampleMouseEntry(), &clock};
    Widget window;
    DeviceChangeNotifier *notifier = new DeviceChangeNotifier(&window);

    explicit Fixture(const QVariantMap &config = {}) : program(config)
    {
        // Only chip type "560" switches the virtual mouse's family; any other value keeps its
        // default.
        if (config.value(QStringLiteral("mouse/icType")).toString() == QLatin1String("560"))
            mouse.setFamily(VirtualMouse::Family::F560);
        window.hid().setBackend(&mouse);
        window.hid().setClock(&clock);
        window.setDeviceChangeNotifier(notifier);
    }

    // Command blocks the mouse received from position `from` on, without
    // their checksum, as "83 00 00 00 00 00 00".
    QStringList blocksFrom(qsizetype from) const
    {
        QStringList out;
        // The first seven bytes of each block, in hex with spaces, cut off what follows them.
        for (const QByteArray &b : mouse.receivedBlocks().mid(from))
            out << QString::fromLatin1(b.left(7).toHex(' '));
        return out;
    }
};

const QString kLinkCheck = QStringLiteral("link check");

// The link check sends four random bytes: only its code is compared.
QStringList withoutLinkCheckBytes(QStringList blocks)
{
    for (QString &b : blocks) {
        if (b.startsWith(QLatin1String("00 ")))
            b = kLinkCheck;
    }
    return blocks;
}

} // namespace

class TestWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trayIconAndMenu();
    void checkConnectsToTheMouse();
    void checkWithoutDeviceHidesTheWindow();
    void connectSequenceOnTheWire_data();
    void connectSequenceOnTheWire();
    void laterCheckKeepsTheConnection_data();
    void laterCheckKeepsTheConnection();
    void restoreOnlyWhileConnected_data();
    void restoreOnlyWhileConnected();
    void deviceChangeBurstGivesOneCheck();
    void quitEndsTheLoopWithZero();
    void noCheckWhileListening();
    void removalThenNextChangeHides();
    void openFailureAtDetection_data();
    void openFailureAtDetection();
    void accessGrantedThenNextChangeConnects();
    void trayFollowsTheLanguage();
    void dpiButtonBalloon_data();
    void dpiButtonBalloon();
    void restoredProfileIsSaid();
};

void TestWidget::restoredProfileIsSaid()
{
    // A profile file emptied (a full disk, a crash of another program) is
    // restored from the default profile at start, and the user learns it.
    ProgramDir program;
    // The default profile pD.bin must exist in the folder, or the emptied p2.bin has nothing to be
    // restored from.
    QVERIFY(QFile::copy(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/pD.bin"),
                        program.filePath(QStringLiteral("modules/setting/pD.bin"))));
    QFile emptied(program.filePath(QStringLiteral("modules/setting/p2.bin")));
    QVERIFY(emptied.open(QIODevice::WriteOnly));
    emptied.close();

    Widget window;
    QSignalSpy balloons(&window, &Widget::balloonShown);
    // The balloon may come after the constructor returns, so QTRY_COMPARE polls the event loop
    // until it appears.
    QTRY_COMPARE(balloons.size(), 1);
    QCOMPARE(balloons.first().at(0).toString(), QStringLiteral("Settings restored"));
    QVERIFY2(balloons.first().at(1).toString().contains(QLatin1String("p2.bin is damaged")),
             qPrintable(balloons.first().at(1).toString()));
    // The restored file ends up the same size as the default profile it was copied from.
    QCOMPARE(emptied.size(),
             QFileInfo(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/pD.bin")).size());
}

void TestWidget::trayFollowsTheLanguage()
{
    Fixture f({{QStringLiteral("common/language"), QStringLiteral("English")}});
    // Copies the translation files into the program folder; setLanguage needs a file for each
    // language.
    f.program.copy(QStringLiteral("i18n"));
    QMenu *menu = f.window.trayIcon()->contextMenu();
    QVERIFY(f.window.view()->setLanguage(QStringLiteral("ChineseSimplified")));
    // The fixed entries end the menu, below the quick actions.
    auto fromEnd = [menu](int i) { return menu->actions().at(menu->actions().size() - i); };
    QCOMPARE(fromEnd(3)->text(), QStringLiteral("随桌面启动"));
    QCOMPARE(fromEnd(1)->text(), QStringLiteral("退出 (&Q)"));
    QCOMPARE(f.window.trayQuickActions()->autoAction()->text(), QStringLiteral("自动切换"));
    // A language without a file changes nothing, on the menu or in the file.
    QVERIFY(!f.window.view()->setLanguage(QStringLiteral("Klingon")));
    QCOMPARE(fromEnd(1)->text(), QStringLiteral("退出 (&Q)"));
    QVERIFY(f.window.view()->setLanguage(QStringLiteral("English")));
    QCOMPARE(fromEnd(1)->text(), QStringLiteral("Quit (&Q)"));
    QCOMPARE(f.window.trayQuickActions()->autoAction()->text(), QStringLiteral("Auto switch"));
    // The language last set successfully is saved in common/language.
    QCOMPARE(f.window.view()->getGlobalData(QStringLiteral("common/language")).toString(),
             QStringLiteral("English"));
}

void TestWidget::trayIconAndMenu()
{
    // The autostart entry goes to the desktop's config folder: a test one.
    QTemporaryDir config;
    // The earlier XDG_CONFIG_HOME is kept so it can be put back once the autostart entry has been
    // checked.
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString entry = config.filePath(QStringLiteral("autostart/q718-config.desktop"));

    Fixture f;
    QSystemTrayIcon *tray = f.window.trayIcon();
    QCOMPARE(tray->toolTip(), QStringLiteral("TALVERN KESSRA MOUSE Q718"));
    QVERIFY(!tray->icon().isNull());
    QMenu *menu = tray->contextMenu();
    QVERIFY(menu);
    // The quick actions first, then the fixed entries.
    const QList<QAction *> actions = menu->actions();
    const qsizetype n = actions.size();
    QVERIFY(n > 3);
    // From the end: auto switch, start with the desktop, separator, Quit.
    QCOMPARE(actions.at(n - 4), f.window.trayQuickActions()->autoAction());
    QCOMPARE(actions.at(n - 1)->text(), QStringLiteral("Quit (&Q)"));
    QVERIFY(actions.at(n - 2)->isSeparator());

    // "Start with the desktop" writes and removes the autostart entry.
    QAction *autostart = actions.at(n - 3);
    QCOMPARE(autostart->text(), QStringLiteral("Start with the desktop"));
    QVERIFY(autostart->isCheckable());
    QVERIFY(!autostart->isChecked());
    // Checking the action writes the desktop entry right away; unchecking it deletes the file.
    autostart->setChecked(true);
    QFile written(entry);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // The Exec line holds the running binary's path in double quotes.
    QVERIFY(text.contains("\nExec=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) +
                          "\"\n"));
    autostart->setChecked(false);
    QVERIFY(!QFile::exists(entry));
    qputenv("XDG_CONFIG_HOME", previousConfig);

    QVERIFY(menu->styleSheet().startsWith(QStringLiteral(
        "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } ")));
    QVERIFY(menu->styleSheet().endsWith(
        QStringLiteral("QMenu::icon { padding-left: 2px; padding-right: 2px; } ")));
    // After construction the poll timer is idle and single-shot, with a 2048 ms interval, so a
    // check runs only when something starts it.
    QVERIFY(!f.window.pollTimer().isActive());
    QVERIFY(f.window.pollTimer().isSingleShot());
    QCOMPARE(f.window.pollTimer().interval(), 2048);
}

void TestWidget::checkConnectsToTheMouse()
{
    Fixture f;
    f.window.show();
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    QVERIFY(f.window.isConnected());
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.window.hid().currentIndex(), 0);
    QVERIFY(f.window.hid().isLinkFree());
    // The link check went over the wire: one command block, one answer.
    const QStringList trace = f.mouse.trace().lines();
    // The first two trace lines are the link-check feature report going out and its answer.
    QVERIFY(trace.size() >= 2);
    QVERIFY(trace.at(0).contains(QStringLiteral(" > feature 00 00 ")));
    QVERIFY(trace.at(1).contains(QStringLiteral(" < feature 00 00 ")));
}

void TestWidget::checkWithoutDeviceHidesTheWindow()
{
    Fixture f;
    f.mouse.unplug();
    f.window.show();
    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    f.window.checkDevice();
    QVERIFY(!f.window.isConnected());
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.window.trayIcon()->isVisible());
    // With the mouse unplugged, the check sends nothing, and the tray icon stays visible while the
    // window hides.
    QVERIFY(f.mouse.trace().lines().isEmpty());
}

void TestWidget::connectSequenceOnTheWire_data()
{
    QTest::addColumn<QVariantMap>("model");
    QTest::addColumn<QStringList>("blocks");

    // Link check, keyboard options read and written back with the DPI report
    // bit, then on the 560 family the profile images, in order.
    QTest::newRow("553") << QVariantMap{{"mouse/icType", "553"}}
                         << QStringList{kLinkCheck, "83 00 00 00 00 00 00", "03 00 00 00 40 00 00"};
    QTest::newRow("560 without guns: images 0 and 1")
        << QVariantMap{{"mouse/icType", "560"}, {"mouse/isGun", "false"}}
        << QStringList{kLinkCheck, "81 00 00 00 00 00 00", "01 08 00 00 00 00 00",
                       "8c 00 00 00 00 00 00", "8c 01 00 00 00 00 00"};
    QTest::newRow("560 with guns: images 0 to 4")
        << QVariantMap{{"mouse/icType", "560"}, {"mouse/isGun", "true"}}
        << QStringList{kLinkCheck,
                       "81 00 00 00 00 00 00",
                       "01 08 00 00 00 00 00",
                       "8c 00 00 00 00 00 00",
                       "8c 01 00 00 00 00 00",
                       "8c 02 00 00 00 00 00",
                       "8c 03 00 00 00 00 00",
                       "8c 04 00 00 00 00 00"};
}

void TestWidget::connectSequenceOnTheWire()
{
    QFETCH(QVariantMap, model);
    QFETCH(QStringList, blocks);

    Fixture f(model);
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    QCOMPARE(withoutLinkCheckBytes(f.blocksFrom(0)), blocks);
    // A full connect leaves the report listener running; it is stopped so that the thread does not
    // outlive the fixture.
    QVERIFY(f.window.hid().isListening());
    f.window.hid().stopReportListener();
}

void TestWidget::laterCheckKeepsTheConnection_data()
{
    QTest::addColumn<bool>("eventInterface");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("blocks"); // sent by the second check

    // Without an event interface nothing listens, so device changes bring
    // checks while the mouse is connected.
    QTest::newRow("no event interface, still attached")
        << false << "nothing" << true << QStringList{kLinkCheck};
    QTest::newRow("no event interface, removed") << false << "unplug" << false << QStringList();
    // A command is on the link when the check comes: the mouse is there.
    QTest::newRow("link busy") << false << "busy" << true << QStringList();
    QTest::newRow("link busy, listening") << true << "busy" << true << QStringList();
}

void TestWidget::laterCheckKeepsTheConnection()
{
    QFETCH(bool, eventInterface);
    QFETCH(QString, meanwhile);
    QFETCH(bool, connected);
    QFETCH(QStringList, blocks);

    QVariantMap config;
    // Replacing usagePage2 ff01 with ff05 leaves the mouse without the second interface, so
    // nothing listens after connecting.
    if (!eventInterface)
        config.insert(QStringLiteral("0/usagePage2"), QStringLiteral("ff05"));
    Fixture f(config);
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    f.window.show();
    QCOMPARE(f.window.hid().isListening(), eventInterface);
    // The interface starts before the next check comes.
    QCoreApplication::processEvents();
    // Blocks before this mark belong to the first connect; only those sent by the second check are
    // compared.
    const qsizetype mark = f.mouse.receivedBlocks().size();

    if (meanwhile == QLatin1String("unplug"))
        f.mouse.unplug();
    else if (meanwhile == QLatin1String("busy"))
        QVERIFY(f.window.hid().waitLinkFree());

    // The expected message depends on the row: a kept connection logs "still connected".
    QTest::ignoreMessage(QtDebugMsg, connected ? "Device still connected" : "Device DisConnect");
    f.window.checkDevice();
    QCOMPARE(f.window.isConnected(), connected);
    QCOMPARE(f.window.isVisible(), connected);
    // No second connect sequence: no options written, no images read.
    QCOMPARE(withoutLinkCheckBytes(f.blocksFrom(mark)), blocks);
    // Releases the link claimed in the busy rows before the listener is stopped.
    f.window.hid().clearHidBusy();
    f.window.hid().stopReportListener();
}

void TestWidget::restoreOnlyWhileConnected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("minimised"); // rather than hidden
    QTest::addColumn<bool>("shown");

#ifdef Q_OS_LINUX
    // StatusNotifierItem trays report every click as a single click.
    const bool clickRestores = true;
#else
    const bool clickRestores = false;
#endif
    QTest::newRow("second start, connected") << true << "message" << false << true;
    QTest::newRow("second start, no device") << false << "message" << false << false;
    QTest::newRow("second start, minimised") << true << "message" << true << true;
    QTest::newRow("double click, connected") << true << "double" << false << true;
    QTest::newRow("double click, no device") << false << "double" << false << false;
    QTest::newRow("double click, minimised") << true << "double" << true << true;
    QTest::newRow("single click, connected") << true << "single" << false << clickRestores;
    QTest::newRow("single click, no device") << false << "single" << false << false;
    QTest::newRow("menu request, connected") << true << "context" << false << false;
    QTest::newRow("middle click, connected") << true << "middle" << false << false;
}

void TestWidget::restoreOnlyWhileConnected()
{
    QFETCH(bool, connected);
    QFETCH(QString, request);
    QFETCH(bool, minimised);
    QFETCH(bool, shown);

    Fixture f;
    if (!connected)
        f.mouse.unplug();
    QTest::ignoreMessage(QtDebugMsg, connected ? "Device Connect" : "Device DisConnect");
    f.window.checkDevice();
    if (minimised)
        f.window.showMinimized();
    else
        f.window.hide();

    if (request == QLatin1String("message"))
        f.window.receiveMessage(QString());
    else if (request == QLatin1String("double"))
        f.window.trayIconActivated(QSystemTrayIcon::DoubleClick);
    else if (request == QLatin1String("single"))
        f.window.trayIconActivated(QSystemTrayIcon::Trigger);
    else if (request == QLatin1String("context"))
        f.window.trayIconActivated(QSystemTrayIcon::Context);
    else
        f.window.trayIconActivated(QSystemTrayIcon::MiddleClick);

    // The restore request is posted, not sent: nothing happens before the
    // event loop delivers it.
    QCOMPARE(f.window.isVisible(), minimised);
    QCOMPARE(f.window.isMinimized(), minimised);
    QCoreApplication::processEvents();
    if (shown) {
        QVERIFY(f.window.isVisible());
        QVERIFY(!f.window.isMinimized());
    } else {
        QCOMPARE(f.window.isVisible(), minimised);
        QCOMPARE(f.window.isMinimized(), minimised);
    }
    f.window.hid().stopReportListener();
}

void TestWidget::deviceChangeBurstGivesOneCheck()
{
    Fixture f;
    f.mouse.unplug();
    // pollTimer returns a const reference; the cast lets QSignalSpy connect to its timeout.
    auto &timer = const_cast<QTimer &>(f.window.pollTimer());
    QSignalSpy checks(&timer, &QTimer::timeout);

    QElapsedTimer sinceLast;
    for (int i = 0; i < 3; ++i) {
        // Each notification restarts the single-shot timer, so three notifications 100 ms apart
        // still give one timeout, counted from the last.
        f.notifier->notify();
        sinceLast.start();
        QTest::qWait(100);
    }
    QVERIFY(timer.isActive());

    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    QVERIFY(checks.wait(5000));
    // At least 2000 ms have passed since the last notification, as the 2048 ms interval requires.
    QVERIFY(sinceLast.elapsed() >= 2000);
    // A further wait shows that no second timeout comes after the first.
    QTest::qWait(200);
    QCOMPARE(checks.count(), 1);
    QVERIFY(!timer.isActive());
}

void TestWidget::quitEndsTheLoopWithZero()
{
    Fixture f;
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    QVERIFY(f.window.hid().isListening());

    bool listeningAtQuit = true;
    // Runs once exec has started the loop; exitSYS must stop the listener and end the loop with
    // status 0.
    QTimer::singleShot(0, &f.window, [&] {
        f.window.exitSYS();
        listeningAtQuit = f.window.hid().isListening();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!listeningAtQuit);
}

void TestWidget::noCheckWhileListening()
{
    Fixture f;
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    QVERIFY(f.window.hid().isListening());
    f.notifier->notify();
    // While the listener runs, a device change does not start the poll timer.
    QVERIFY(!f.window.pollTimer().isActive());
    f.window.hid().stopReportListener();
}

void TestWidget::removalThenNextChangeHides()
{
    Fixture f;
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    f.window.show();

    // The listener notices the removal and stops listening, so the next
    // device change brings a check, which finds nothing.
    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    f.mouse.unplug();
    // The listener sees the removal on its own thread, so the test polls until it reports that it
    // is no longer listening.
    QTRY_VERIFY(!f.window.hid().isListening());
    f.notifier->notify();
    QVERIFY(f.window.pollTimer().isActive());

    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    auto &timer = const_cast<QTimer &>(f.window.pollTimer());
    QSignalSpy checks(&timer, &QTimer::timeout);
    QVERIFY(checks.wait(5000));
    QVERIFY(!f.window.isConnected());
    QVERIFY(!f.window.isVisible());
}

void TestWidget::openFailureAtDetection_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("told"); // the missing permission is said

    // Passed as int so it can go in a data column, then cast back to the enum in the test.
    QTest::newRow("permission denied") << int(VirtualMouse::Fault::DenyAccess) << true;
    // Any other failure to open looks like no mouse, as before.
    QTest::newRow("open fails otherwise") << int(VirtualMouse::Fault::RefuseOpen) << false;
}

void TestWidget::openFailureAtDetection()
{
    QFETCH(int, fault);
    QFETCH(bool, told);

    Fixture f;
    f.mouse.setFault(VirtualMouse::Fault(fault));
    f.window.show();
    QSignalSpy balloons(&f.window, &Widget::balloonShown);
    const QString install = QCoreApplication::applicationFilePath() +
                            " --print-udev-rules | sudo tee /etc/udev/rules.d/70-q718-config.rules";
    const QString apply = "sudo udevadm control --reload && sudo udevadm trigger";
    if (told) {
        // With DenyAccess, two extra debug lines are expected before the disconnect: the open
        // failure and the multi-line advice.
        QTest::ignoreMessage(QtDebugMsg, "Cannot open virtual:1209:0002:cmd (device 1209:0002): "
                                         "permission denied");
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(
                            "^The mouse is connected \\(USB 1209:0002 at virtual:1209:0002:cmd\\), "
                            "but this user may not open it: permission denied\\.\n.*\n    " +
                            QRegularExpression::escape(install) + "\n    " +
                            QRegularExpression::escape(apply) + "\n"));
    }
    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    f.window.checkDevice();

    QVERIFY(!f.window.isConnected());
    QVERIFY(!f.window.isVisible());
    // A refused open sends nothing over the link.
    QVERIFY(f.mouse.trace().lines().isEmpty());
    QCOMPARE(balloons.count(), told ? 1 : 0);
    if (told) {
        QCOMPARE(balloons.at(0).at(0).toString(), QStringLiteral("Mouse found, but no access"));
        const QString text = balloons.at(0).at(1).toString();
        QVERIFY2(text.contains("permission denied") && text.contains(install) &&
                     text.contains(apply),
                 qPrintable(text));
    }
}

void TestWidget::accessGrantedThenNextChangeConnects()
{
    Fixture f;
    f.mouse.setFault(VirtualMouse::Fault::DenyAccess);
    QSignalSpy balloons(&f.window, &Widget::balloonShown);
    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    f.window.checkDevice();
    QCOMPARE(balloons.count(), 1);

    // Installing the rule makes udev report the device changed; the check
    // it brings now opens the mouse.
    f.mouse.setFault(VirtualMouse::Fault::None);
    f.notifier->notify();
    QVERIFY(f.window.pollTimer().isActive());
    auto &timer = const_cast<QTimer &>(f.window.pollTimer());
    QSignalSpy checks(&timer, &QTimer::timeout);
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    QVERIFY(checks.wait(5000));
    QVERIFY(f.window.isConnected());
    QCOMPARE(balloons.count(), 2);
    QCOMPARE(balloons.at(1).at(1).toString(), QStringLiteral("Detect Device"));
    // A successful connect clears the access-denied state that the earlier refusal had set.
    QVERIFY(f.window.hid().accessDenied().isEmpty());
    f.window.hid().stopReportListener();
}

void TestWidget::dpiButtonBalloon_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("text");
    // Stage n gets text n from the one-based list; stage 9 is past the eight texts and gets the
    // eighth.
    QTest::newRow("stage 3: its own text") << 3 << "t3 ";
    QTest::newRow("stage 7: its own text") << 7 << "t7 ";
    QTest::newRow("stage 9: the eighth text") << 9 << "t8 ";
}

void TestWidget::dpiButtonBalloon()
{
    QFETCH(int, stage);
    QFETCH(QString, text);

    Fixture f;
    {
        QSettings lang(f.program.filePath(QStringLiteral("modules/i18n/en.ini")),
                       QSettings::IniFormat);
        // Eight texts, t1 to t8, under keys 0 to 7, so stage 3 uses key 2 and gets "t3"; the
        // balloon adds a trailing space.
        lang.setValue(QStringLiteral("other/total"), 8);
        for (int i = 0; i < 8; ++i)
            lang.setValue(QStringLiteral("other/%1").arg(i), QStringLiteral("t%1").arg(i + 1));
    }
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    f.window.checkDevice();
    QVERIFY(f.window.hid().isListening());
    // The interface loads its strings; the group "other" words the balloon.
    f.window.view()->getLangStrings(QStringLiteral("other"), QStringLiteral("en"));
    QSignalSpy balloons(&f.window, &Widget::balloonShown);

    f.mouse.pressDpiButton(stage);
    QTRY_COMPARE(balloons.count(), 1);
    QCOMPARE(balloons.at(0).at(0).toString(), QStringLiteral("Info"));
    QCOMPARE(balloons.at(0).at(1).toString(), text);
    f.window.hid().stopReportListener();
    // Moving the virtual clock by the read timeout lets the listener's pending read return, so its
    // thread can see the stop and end.
    f.clock.advance(Hid_Thread::kListenerReadTimeoutMs);
    QTRY_VERIFY(!f.window.hid().isListenerRunning());
}

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
