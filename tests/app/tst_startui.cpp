/*
 * Starts a main window against a virtual mouse and checks that connecting makes the interface run
 * its start functions. Each row fills a settings folder with a one-entry device table and a chip
 * type. It builds the device from that table, gives the window's device thread the mouse and a
 * virtual clock, and checks the view, title and size. It then runs one device check, and expects
 * the recorded interface calls to be initUI() then run() when the mouse is attached, and none when
 * it is not.
 */
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/driver.h"
#include "device/virtualmouse.h"
#include "tests/bridge/settingsdir.h"

#include <QQuickItem>
#include <QtTest>

// The main window, its controller and the view together: a check that
// connects starts the interface with initUI and then run.
class TestStartUi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectStartsInterface_data();
    void connectStartsInterface();
};

void TestStartUi::connectStartsInterface_data()
{
    QTest::addColumn<QString>("icType");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<QStringList>("calls");

    // The interface's start calls, in the order the recorder in the QML root must see them.
    const QStringList started{"initUI()", "run()"};
    QTest::newRow("553 connects") << "553" << true << started;
    QTest::newRow("560 connects") << "560" << true << started;
    // An unplugged mouse must leave the interface untouched: no calls, and the window ends hidden
    // and not connected.
    QTest::newRow("nothing attached") << "553" << false << QStringList();
}

void TestStartUi::connectStartsInterface()
{
    QFETCH(QString, icType);
    QFETCH(bool, plugged);
    QFETCH(QStringList, calls);

    SettingsDir dir({{"mouse/icType", icType},
                     {"common/name", "Q718"},
                     {"common/deviceCount", 1},
                     {"0/type", "1"},
                     {"0/vid", "1209"},
                     {"0/pid", "0002"},
                     {"0/usagePage", "ff00"},
                     {"0/usage", "ff00"},
                     {"0/usagePage2", "ff01"},
                     {"0/usage2", "ff01"}});
    QSettings config(dir.configPath(), QSettings::IniFormat);
    VirtualClock clock;
    // The device is built from the first entry of the table read from the same config file, so the
    // mouse answers with the vid, pid and usages listed above.
    VirtualMouse mouse(readDeviceTable(config).value(0), &clock);
    if (!plugged)
        mouse.unplug();

    Widget window;
    // The backend and clock are set before show and checkDevice, because the check opens the
    // device through them.
    window.hid().setBackend(&mouse);
    window.hid().setClock(&clock);
    auto *view = window.findChild<myQQuickView *>(QStringLiteral("ui_View"));
    QVERIFY(view);
    // The view knows the device before anything can call into the interface.
    QCOMPARE(view->hidThread(), &window.hid());
    QCOMPARE(window.hid().driver()->family(), icType);
    QCOMPARE(window.windowTitle(), QStringLiteral("Q718"));
    QCOMPARE(window.size(), QSize(1024, 640));

    window.show();
    window.checkDevice();
    // Lets posted events run before polling; QTRY_COMPARE then retries until the recorded calls
    // match or it times out.
    QCoreApplication::processEvents();
    QTRY_COMPARE(recordedCalls(view->rootObject()), calls);
    QCOMPARE(window.isConnected(), plugged);
    QCOMPARE(window.isVisible(), plugged);
    // A successful connect leaves a report listener running, so it is stopped before the window
    // goes out of scope.
    window.hid().stopReportListener();
}

QTEST_MAIN(TestStartUi)
#include "tst_startui.moc"
