// Key and button capture from the program's own window, where the X11
// observer cannot see the keys: events delivered to the window reach the
// interface's root functions through the capture, as the X11 ones do.
// Runs under Xvfb so that the case with a working observer can be checked
// too; Qt itself stays offscreen, so the window's events never reach X.
#include "app/capturecallbacks.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "platform/linux/keyeventcodes.h"
#include "platform/linux/windowcapture.h"
#include "tests/bridge/settingsdir.h"

#include <QQuickItem>
#include <QtTest>

#include <linux/input-event-codes.h>

namespace {

// Hides the X display from what is started while it lives.
struct NoXDisplay
{
    QByteArray display = qgetenv("DISPLAY");
    NoXDisplay() { qunsetenv("DISPLAY"); }
    ~NoXDisplay() { qputenv("DISPLAY", display); }
};

// The main window with the recording interface and the capture wired as the
// program wires it.
struct Rig
{
    SettingsDir dir{{{"common/name", "Q718"}}};
    Widget window;
    myQQuickView *view = window.findChild<myQQuickView *>(QStringLiteral("ui_View"));
    CaptureHook capture;
    CaptureSource source{capture};
    bool hooked = false;
    std::unique_ptr<WindowCapture> windowCapture;

    Rig()
    {
        capture.initialise(false);
        capture.setKeyboardCallback(forwardCapturedKey, &window);
        capture.setMouseCallback(forwardCapturedMouse, &window);
        hooked = source.installHooks();
        windowCapture = std::make_unique<WindowCapture>(capture, source, &window);
        window.show();
    }
    ~Rig() { source.removeHooks(); }

    QWindow *handle() const { return window.windowHandle(); }
    QStringList calls() const { return recordedCalls(view ? view->rootObject() : nullptr); }
};

} // namespace

class TestWindowCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evdevCodeOfKeyEvent_data();
    void evdevCodeOfKeyEvent();
    void captureNeeded_data();
    void captureNeeded();
    void windowEventsReachTheInterface_data();
    void windowEventsReachTheInterface();
    void nothingWhileTheObserverRuns();
};

void TestWindowCapture::evdevCodeOfKeyEvent_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<uint>("native");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("evdev");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // The XKB key code: the physical key, whatever the layout made of it.
    QTest::newRow("X11, A key of a French layout")
        << "xcb" << 38u << int(Qt::Key_Q) << none << KEY_A;
    QTest::newRow("Wayland, right Ctrl")
        << "wayland" << 105u << int(Qt::Key_Control) << none << KEY_RIGHTCTRL;
    QTest::newRow("Wayland, keypad Enter")
        << "wayland-egl" << 104u << int(Qt::Key_Enter) << keypad << KEY_KPENTER;
    QTest::newRow("Wayland, no native code") << "wayland" << 0u << int(Qt::Key_B) << none << KEY_B;
    // Elsewhere the native code means nothing: the Qt key on the US layout.
    QTest::newRow("offscreen ignores the native code")
        << "offscreen" << 38u << int(Qt::Key_B) << none << KEY_B;
    QTest::newRow("Return") << "offscreen" << 0u << int(Qt::Key_Return) << none << KEY_ENTER;
    QTest::newRow("keypad Enter") << "offscreen" << 0u << int(Qt::Key_Enter) << keypad
                                  << KEY_KPENTER;
    QTest::newRow("keypad 1") << "offscreen" << 0u << int(Qt::Key_1) << keypad << KEY_KP1;
    QTest::newRow("keypad 1 without Num Lock")
        << "offscreen" << 0u << int(Qt::Key_End) << keypad << KEY_KP1;
    QTest::newRow("End") << "offscreen" << 0u << int(Qt::Key_End) << none << KEY_END;
    QTest::newRow("shifted 1") << "offscreen" << 0u << int(Qt::Key_Exclam) << none << KEY_1;
    QTest::newRow("Shift") << "offscreen" << 0u << int(Qt::Key_Shift) << none << KEY_LEFTSHIFT;
    QTest::newRow("F12") << "offscreen" << 0u << int(Qt::Key_F12) << none << KEY_F12;
    QTest::newRow("no such key") << "offscreen" << 0u << int(Qt::Key_VolumeUp) << none << 0;
}

void TestWindowCapture::evdevCodeOfKeyEvent()
{
    QFETCH(QString, platform);
    QFETCH(uint, native);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTEST(::evdevCodeOfKeyEvent(platform, native, key, Qt::KeyboardModifiers(modifiers)), "evdev");
}

void TestWindowCapture::captureNeeded_data()
{
    QTest::addColumn<bool>("observer");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("needed");

    QTest::newRow("X11 with its observer") << true << "xcb" << false;
    QTest::newRow("X11 without the observer") << false << "xcb" << true;
    QTest::newRow("Wayland without X") << false << "wayland" << true;
    // XWayland's observer never sees what a Wayland window receives.
    QTest::newRow("Wayland with XWayland") << true << "wayland" << true;
    QTest::newRow("offscreen, observer on another display") << true << "offscreen" << false;
}

void TestWindowCapture::captureNeeded()
{
    QFETCH(bool, observer);
    QFETCH(QString, platform);
    QTEST(windowCaptureNeeded(observer, platform), "needed");
}

void TestWindowCapture::windowEventsReachTheInterface_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("calls");

    // The usages are the ones the X11 path gives for these keys.
    QTest::newRow("a") << QStringList{"press A", "release A"}
                       << QStringList{"detectKeyboard(true, 4)", "detectKeyboard(false, 4)"};
    QTest::newRow("keypad Enter") << QStringList{"press KeypadEnter", "release KeypadEnter"}
                                  << QStringList{"detectKeyboard(true, 88)",
                                                 "detectKeyboard(false, 88)"};
    QTest::newRow("Shift+1 in typing order")
        << QStringList{"press Shift", "press Exclam", "release Exclam", "release Shift"}
        << QStringList{"detectKeyboard(true, 225)", "detectKeyboard(true, 30)",
                       "detectKeyboard(false, 30)", "detectKeyboard(false, 225)"};
    QTest::newRow("a held key repeats once")
        << QStringList{"press A", "repeat A", "repeat A", "release A"}
        << QStringList{"detectKeyboard(true, 4)", "detectKeyboard(false, 4)"};
    // The release would never come: the window no longer gets the keys.
    QTest::newRow("focus lost with a key down")
        << QStringList{"press Shift", "focus out"}
        << QStringList{"detectKeyboard(true, 225)", "detectKeyboard(false, 225)"};
    QTest::newRow("left click") << QStringList{"click left"}
                                << QStringList{"detectMouse(true, 240, @)",
                                               "detectMouse(false, 240, @)"};
    QTest::newRow("right click") << QStringList{"click right"}
                                 << QStringList{"detectMouse(true, 241, @)",
                                                "detectMouse(false, 241, @)"};
}

void TestWindowCapture::windowEventsReachTheInterface()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, calls);

    NoXDisplay noX;
    Rig rig;
    QVERIFY(!rig.hooked);
    QVERIFY(rig.view && rig.view->rootObject());
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.windowCapture->isActive());

    const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {"A", {Qt::Key_A, Qt::NoModifier}},
        {"KeypadEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
        {"Shift", {Qt::Key_Shift, Qt::NoModifier}},
        {"Exclam", {Qt::Key_Exclam, Qt::ShiftModifier}},
    };
    const QPoint at(100, 120);
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        const auto key = keys.value(words.last());
        if (words.first() == "press") {
            QTest::keyPress(rig.handle(), key.first, key.second);
        } else if (words.first() == "release") {
            QTest::keyRelease(rig.handle(), key.first, key.second);
        } else if (words.first() == "repeat") {
            // What the platform sends while a key is held.
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent event(type, key.first, key.second, QString(), true);
                QCoreApplication::sendEvent(rig.handle(), &event);
            }
        } else if (step == "focus out") {
            QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(rig.handle(), &event);
        } else {
            const Qt::MouseButton button =
                words.last() == "left" ? Qt::LeftButton : Qt::RightButton;
            QTest::mouseClick(rig.handle(), button, {}, at);
        }
    }

    const QPoint global = rig.handle()->mapToGlobal(at);
    calls.replaceInStrings("@", QStringLiteral("%1, %2").arg(global.x()).arg(global.y()));
    QTRY_COMPARE(rig.calls(), calls);
}

void TestWindowCapture::nothingWhileTheObserverRuns()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
    Rig rig;
    QVERIFY(rig.hooked);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(!rig.windowCapture->isActive());

    // The observer is the only source: keys and clicks the window gets
    // (here from Qt alone, never through X) are not delivered a second time.
    QTest::keyClick(rig.handle(), Qt::Key_A);
    QTest::mouseClick(rig.handle(), Qt::LeftButton, {}, QPoint(100, 120));
    QTest::qWait(100);
    QCOMPARE(rig.calls(), QStringList());

    // Once it is gone (removed, or its X server went away), the window
    // takes over.
    rig.source.removeHooks();
    QVERIFY(rig.windowCapture->isActive());
    QTest::keyClick(rig.handle(), Qt::Key_A);
    QTRY_COMPARE(rig.calls(), QStringList({"detectKeyboard(true, 4)", "detectKeyboard(false, 4)"}));
}

QTEST_MAIN(TestWindowCapture)
#include "tst_windowcapture.moc"
