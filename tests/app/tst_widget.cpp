#include "app/widget.h"
#include "device/clock.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"
#include "platform/devicechangenotifier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A program folder in a temporary directory, made the working directory as
// start-up does, with a one-entry device table and the tray icon.
struct ProgramDir
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    ProgramDir()
    {
        QDir(dir.path()).mkpath(QStringLiteral("modules/setting"));
        QDir(dir.path()).mkpath(QStringLiteral("modules/img"));
        QFile::copy(QStringLiteral(Q718_SOURCE_DIR "/modules/img/logo.ico"),
                    dir.filePath(QStringLiteral("modules/img/logo.ico")));
        QSettings config(dir.filePath(QStringLiteral("modules/setting/apConfig.bin")),
                         QSettings::IniFormat);
        config.setValue(QStringLiteral("common/deviceCount"), 1);
        config.setValue(QStringLiteral("0/type"), QStringLiteral("1"));
        config.setValue(QStringLiteral("0/vid"), QStringLiteral("1209"));
        config.setValue(QStringLiteral("0/pid"), QStringLiteral("0002"));
        config.setValue(QStringLiteral("0/usagePage"), QStringLiteral("ff00"));
        config.setValue(QStringLiteral("0/usage"), QStringLiteral("ff00"));
        config.setValue(QStringLiteral("0/usagePage2"), QStringLiteral("ff01"));
        config.setValue(QStringLiteral("0/usage2"), QStringLiteral("ff01"));
        config.sync();
        QDir::setCurrent(dir.path());
    }
    ~ProgramDir() { QDir::setCurrent(previous); }
};

struct Fixture
{
    ProgramDir program;
    VirtualClock clock;
    VirtualMouse mouse{sampleMouseEntry(), &clock};
    Widget window;
    DeviceChangeNotifier *notifier = new DeviceChangeNotifier(&window);

    Fixture()
    {
        window.hid().setBackend(&mouse);
        window.hid().setClock(&clock);
        window.setDeviceChangeNotifier(notifier);
    }
};

} // namespace

class TestWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trayIconAndMenu();
    void checkConnectsToTheMouse();
    void checkWithoutDeviceHidesTheWindow();
    void restoreOnlyWhileConnected_data();
    void restoreOnlyWhileConnected();
    void deviceChangeBurstGivesOneCheck();
    void quitEndsTheLoopWithZero();
    void noCheckWhileListening();
    void removalThenNextChangeHides();
};

void TestWidget::trayIconAndMenu()
{
    Fixture f;
    QSystemTrayIcon *tray = f.window.trayIcon();
    QCOMPARE(tray->toolTip(), QStringLiteral("TALVERN KESSRA MOUSE Q718"));
    QVERIFY(!tray->icon().isNull());
    QMenu *menu = tray->contextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Quit (&Q)"));
    QVERIFY(menu->styleSheet().startsWith(QStringLiteral(
        "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } ")));
    QVERIFY(menu->styleSheet().endsWith(
        QStringLiteral("QMenu::icon { padding-left: 2px; padding-right: 2px; } ")));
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
    QVERIFY(f.mouse.trace().lines().isEmpty());
}

void TestWidget::restoreOnlyWhileConnected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("shown");

    QTest::newRow("second start, connected") << true << "message" << true;
    QTest::newRow("second start, no device") << false << "message" << false;
    QTest::newRow("double click, connected") << true << "double" << true;
    QTest::newRow("double click, no device") << false << "double" << false;
    QTest::newRow("single click, connected") << true << "single" << false;
    QTest::newRow("menu request, connected") << true << "context" << false;
    QTest::newRow("middle click, connected") << true << "middle" << false;
}

void TestWidget::restoreOnlyWhileConnected()
{
    QFETCH(bool, connected);
    QFETCH(QString, request);
    QFETCH(bool, shown);

    Fixture f;
    if (!connected)
        f.mouse.unplug();
    QTest::ignoreMessage(QtDebugMsg, connected ? "Device Connect" : "Device DisConnect");
    f.window.checkDevice();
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
    QVERIFY(!f.window.isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(f.window.isVisible(), shown);
}

void TestWidget::deviceChangeBurstGivesOneCheck()
{
    Fixture f;
    f.mouse.unplug();
    auto &timer = const_cast<QTimer &>(f.window.pollTimer());
    QSignalSpy checks(&timer, &QTimer::timeout);

    QElapsedTimer sinceLast;
    for (int i = 0; i < 3; ++i) {
        f.notifier->notify();
        sinceLast.start();
        QTest::qWait(100);
    }
    QVERIFY(timer.isActive());

    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    QVERIFY(checks.wait(5000));
    QVERIFY(sinceLast.elapsed() >= 2000);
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

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
