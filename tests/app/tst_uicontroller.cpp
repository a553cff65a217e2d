/*
 * Exercises the controller that dresses a plain widget as the frameless host of the QML view and
 * drives it from the interface. setupWindow must come first. It sets window flags, transparency
 * and size, creates the view named ui_View, loads the test recorder QML, and exposes the view, the
 * device thread and the controller as context properties. Later calls (drag offsets, minimize,
 * close, busy) then act on that window and view. The drag tests inject a system-move hook to
 * choose whether the compositor accepts the move or the controller moves the window itself.
 */
#include "app/uicontroller.h"
#include "app/windowmove.h"
#include "bridge/myqquickview.h"
#include "device/hidthread.h"
#include "tests/bridge/settingsdir.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

class TestUiController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setupWindow_data();
    void setupWindow();
    void dragMovesWindow();
    void systemMoveByPlatform_data();
    void systemMoveByPlatform();
    void dragHandsOverToSystemMove_data();
    void dragHandsOverToSystemMove();
    void closeHidesAndMinimize();
    void setBusyCallsProtectDirectly_data();
    void setBusyCallsProtectDirectly();
};

void TestUiController::setupWindow_data()
{
    QTest::addColumn<QString>("objectName");
    // An invalid QVariant makes the test leave common/name out of the config entirely, instead of
    // writing an empty value.
    QTest::addColumn<QVariant>("name"); // common/name, invalid when absent
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedTitle");

    // An empty object name is replaced by "Widget", but a name that is already set is kept.
    QTest::newRow("unnamed window, titled") << QString() << QVariant("Q718 Setup") << "Widget"
                                            << "Q718 Setup";
    QTest::newRow("named window keeps its name") << "mainWindow" << QVariant("X") << "mainWindow"
                                                 << "X";
    QTest::newRow("no common/name: empty title")
        << QString() << QVariant() << "Widget" << QString();
}

void TestUiController::setupWindow()
{
    QFETCH(QString, objectName);
    QFETCH(QVariant, name);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedTitle);

    QMap<QString, QVariant> config{{"mouse/icType", "560"}};
    if (name.isValid())
        config.insert("common/name", name);
    SettingsDir dir(config);

    QWidget window;
    window.setObjectName(objectName);
    window.setWindowTitle("before");
    Hid_Thread device;
    Ui_Controller controller;
    // The device thread is passed so the view's context can expose it as "hid"; the other tests
    // call setupWindow without one.
    controller.setupWindow(&window, &device);

    QCOMPARE(window.objectName(), expectedName);
    // The expected flags are exactly Window, frameless and custom hints, with nothing else added.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    QCOMPARE(window.windowOpacity(), 1.0);
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(window.styleSheet(), QStringLiteral("background:transparent;"));

    myQQuickView *view = controller.quickView();
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), &window);
    QCOMPARE(view->objectName(), QStringLiteral("ui_View"));
    // The tests point the view at a recorder QML that logs each function the controller calls,
    // which later checks read with recordedCalls.
    QCOMPARE(view->source(), QUrl("qrc:/tests/recorder.qml"));
    QCOMPARE(view->status(), QQuickWidget::Ready);
    QVERIFY(view->rootObject());

    QQmlContext *context = view->rootContext();
    QCOMPARE(context->contextProperty("ui_View").value<QObject *>(), view);
    QCOMPARE(context->contextProperty("hid").value<QObject *>(), &device);
    QCOMPARE(context->contextProperty("ui_Ctl").value<QObject *>(), &controller);

    // Both the view and its host widget get the fixed 1024×640 size.
    QCOMPARE(view->size(), QSize(1024, 640));
    QCOMPARE(window.size(), QSize(1024, 640));
    QCOMPARE(window.windowTitle(), expectedTitle);
    // Loading the interface calls none of its functions.
    QVERIFY(recordedCalls(view->rootObject()).isEmpty());
}

// With no hook set, drag offsets move the window directly.
void TestUiController::dragMovesWindow()
{
    SettingsDir dir;
    QWidget window;
    Ui_Controller controller;
    controller.setupWindow(&window);
    window.move(200, 150);

    // The interface reports a drag as the two offsets, one after the other.
    controller.onXChanged(30);
    controller.onYChanged(-10);
    // Each offset is added to the current position as it arrives: (200+30, 150−10) gives (230,
    // 140).
    QCOMPARE(window.pos(), QPoint(230, 140));
}

void TestUiController::systemMoveByPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("systemMove");

    QTest::newRow("Wayland") << "wayland" << true;
    QTest::newRow("Wayland, EGL variant") << "wayland-egl" << true;
    QTest::newRow("X11") << "xcb" << false;
    QTest::newRow("offscreen") << "offscreen" << false;
    // An empty platform name does not pick system move.
    QTest::newRow("no platform") << "" << false;
    // Containing "wayland" is not enough; as these rows show, only names that start with it choose
    // system move.
    QTest::newRow("XWayland is X11 to the program") << "xcb-wayland" << false;
}

void TestUiController::systemMoveByPlatform()
{
    QFETCH(QString, platform);
    QTEST(prefersSystemMove(platform), "systemMove");
}

void TestUiController::dragHandsOverToSystemMove_data()
{
    // The int encodes three cases: no hook installed, a hook that returns false, and a hook that
    // returns true.
    QTest::addColumn<int>("systemMove"); // -1 none, 0 refused, 1 taken over
    QTest::addColumn<QPoint>("moved");

    QTest::newRow("X11 and offscreen: no system move") << -1 << QPoint(30, -10);
    QTest::newRow("compositor takes the drag over") << 1 << QPoint(0, 0);
    // A compositor without the interactive move: the program moves the
    // window, as it can on such a system.
    QTest::newRow("compositor refuses") << 0 << QPoint(30, -10);
}

void TestUiController::dragHandsOverToSystemMove()
{
    QFETCH(int, systemMove);
    QFETCH(QPoint, moved);

    SettingsDir dir;
    QWidget window;
    Ui_Controller controller;
    controller.setupWindow(&window);
    // winId forces a native window, so windowHandle is non-null and can be handed to the hook.
    window.winId(); // the QWindow a system move is asked for
    QVERIFY(window.windowHandle());
    window.move(200, 150);
    const QPoint start = window.pos();

    QList<QWindow *> asked;
    // Captured by reference, so changing takes later alters what the same hook answers.
    bool takes = systemMove == 1;
    if (systemMove >= 0) {
        controller.setSystemMove([&](QWindow *w) {
            asked << w;
            return takes;
        });
    }
    // A press alone (a click) starts nothing; the drag's first offset does.
    controller.onDragPressed();
    QCOMPARE(asked, QList<QWindow *>{});
    controller.onXChanged(30);
    controller.onYChanged(-10);
    // When the hook accepts, the offsets are not applied and the window stays put (moved is
    // (0,0)); otherwise it moves by (30, −10).
    QCOMPARE(window.pos(), start + moved);
    // The hook is called once for the drag, on the first offset, and gets the widget's QWindow.
    QCOMPARE(asked, systemMove >= 0 ? QList<QWindow *>{window.windowHandle()} : QList<QWindow *>{});

    // The next drag asks again; when the compositor does not take it, the
    // program moves the window, whatever became of the drag before.
    takes = false;
    controller.onDragPressed();
    controller.onXChanged(5);
    QCOMPARE(window.pos(), start + moved + QPoint(5, 0));
    // With a hook installed, each drag asks once: two drags give two calls.
    QCOMPARE(asked.size(), systemMove >= 0 ? 2 : 0);
}

void TestUiController::closeHidesAndMinimize()
{
    SettingsDir dir;
    QWidget window;
    Ui_Controller controller;
    controller.setupWindow(&window);
    window.show();
    // The window must be exposed, because minimizing an unshown window may not set a state that
    // can be checked.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    controller.onMinimize();
    QVERIFY(window.windowState() & Qt::WindowMinimized);

    controller.onClose();
    QVERIFY(!window.isVisible());
}

void TestUiController::setBusyCallsProtectDirectly_data()
{
    QTest::addColumn<int>("busyTime"); // -1: the overload without argument
    QTest::addColumn<QString>("expected");
    // The overload without an argument sends 0 as the protect time.
    QTest::newRow("setBusy()") << -1 << "setProtectUI(0)";
    QTest::newRow("setBusy(1500)") << 1500 << "setProtectUI(1500)";
}

void TestUiController::setBusyCallsProtectDirectly()
{
    QFETCH(int, busyTime);
    QFETCH(QString, expected);

    SettingsDir dir;
    QWidget window;
    Ui_Controller controller;
    controller.setupWindow(&window);

    if (busyTime < 0)
        controller.setBusy();
    else
        controller.setBusy(busyTime);
    // Direct: done before the call returns, without the event loop.
    QCOMPARE(recordedCalls(controller.quickView()->rootObject()), QStringList{expected});
}

QTEST_MAIN(TestUiController)
#include "tst_uicontroller.moc"
