// The whole way of a key typed on the X display: capture, the main window's
// callbacks, the view, and the interface's root functions.
#include "app/capturecallbacks.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "tests/bridge/settingsdir.h"

#include <QProcess>
#include <QQuickItem>
#include <QtTest>

// Drives the real X input path end to end, so it needs an X server and the xdotool program; the
// DISPLAY guard below fails early with a hint instead of a timeout.
class TestCaptureChain : public QObject
{
    Q_OBJECT
private slots:
    void keysAndButtonsReachTheInterface_data();
    void keysAndButtonsReachTheInterface();
};

void TestCaptureChain::keysAndButtonsReachTheInterface_data()
{
    QTest::addColumn<QStringList>("commands"); // xdotool commands, run in turn
    // Calls the interface's root object is expected to have recorded, in order; each input yields
    // a press call with true followed by a release call with false and the same values.
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("a") << QStringList{"key a"}
                       << QStringList{"detectKeyboard(true, 4)", "detectKeyboard(false, 4)"};
    QTest::newRow("keypad Enter") << QStringList{"key KP_Enter"}
                                  << QStringList{"detectKeyboard(true, 88)",
                                                 "detectKeyboard(false, 88)"};
    QTest::newRow("right Ctrl") << QStringList{"key 105"} // X key code of right Ctrl
                                << QStringList{"detectKeyboard(true, 228)",
                                               "detectKeyboard(false, 228)"};
    // The pointer is moved first so the click happens at 100,120, which is why both expected calls
    // carry those coordinates.
    QTest::newRow("left click") << QStringList{"mousemove 100 120", "click 1"}
                                << QStringList{"detectMouse(true, 240, 100, 120)",
                                               "detectMouse(false, 240, 100, 120)"};
}

void TestCaptureChain::keysAndButtonsReachTheInterface()
{
    QFETCH(QStringList, commands);
    QFETCH(QStringList, calls);
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");

    SettingsDir dir({{"common/name", "Q718"}});
    Widget window;
    auto *view = window.findChild<myQQuickView *>(QStringLiteral("ui_View"));
    QVERIFY(view);
    QVERIFY(view->rootObject());

    CaptureHook capture;
    capture.initialise(false);
    // Both callbacks are handed the window as their context pointer, which is why the window must
    // exist before capture is set up.
    capture.setKeyboardCallback(forwardCapturedKey, &window);
    capture.setMouseCallback(forwardCapturedMouse, &window);
    CaptureSource source(capture);
    // installHooks returns false when capture cannot start, as without an X display, so the test
    // stops here rather than waiting for calls that never arrive.
    QVERIFY(source.installHooks());

    for (const QString &c : commands) {
        QProcess xdotool;
        // The command is split on spaces into xdotool's arguments, so "mousemove 100 120" becomes
        // three arguments.
        xdotool.start(QStringLiteral("xdotool"), c.split(' '));
        QVERIFY2(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0,
                 qPrintable("xdotool " + c));
    }
    // Events arrive asynchronously, so QTRY_COMPARE polls until the recorded list matches or its
    // timeout runs out.
    QTRY_COMPARE(recordedCalls(view->rootObject()), calls);
    source.removeHooks();
}

QTEST_MAIN(TestCaptureChain)
#include "tst_capturechain.moc"
