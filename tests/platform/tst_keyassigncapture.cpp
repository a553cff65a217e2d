// Runs under Xvfb: a key combination typed on the X display with xdotool
// reaches the key assignment screen of the real program window through the
// key capture, and Save puts it on the (virtual) mouse.
#include "app/capturecallbacks.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/virtualmouse.h"
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "platform/linux/windowcapture.h"
#include "tests/qml/programwindow.h"

#include <QProcess>
#include <QQuickItem>
#include <QtTest>

class TestKeyAssignCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typedCombinationReachesMouse();
    void combinationTypedIntoTheWindowWithoutX();

private:
    // Clicks the middle of a part of the interface, found by its name.
    void clickPart(const char *name);

    std::unique_ptr<ProgramWindow> program;
    VirtualMouse *mouse = nullptr;
    Widget *window = nullptr;
    myQQuickView *view = nullptr;
    QQuickItem *root = nullptr;
};

void TestKeyAssignCapture::init()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
    // The shipped model: the Q718, family 560 with the gun feature.
    program = std::make_unique<ProgramWindow>();
    QVERIFY(program->start());
    mouse = program->mouse.get();
    window = program->window.get();
    view = program->view;
    root = program->root;
}

void TestKeyAssignCapture::cleanup()
{
    program.reset();
}

void TestKeyAssignCapture::clickPart(const char *name)
{
    auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(name));
    QVERIFY2(item && item->isVisible(), name);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
}

void TestKeyAssignCapture::typedCombinationReachesMouse()
{
    CaptureHook capture;
    capture.initialise(false);
    capture.setKeyboardCallback(forwardCapturedKey, window);
    CaptureSource source(capture);
    QVERIFY(source.installHooks());

    QObject *assign = [&] {
        QVariant made;
        QMetaObject::invokeMethod(root, "screen", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QStringLiteral("keyAssigmentMain")));
        return made.value<QObject *>();
    }();
    QVERIFY(assign);
    // Marker 2: its 48 by 24 click area at (562, 132).
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(562 + 24, 132 + 12));
    QTRY_VERIFY(assign->property("visible").toBool());

    clickPart("comboBox");
    QTRY_VERIFY(assign->property("isComboInput").toBool());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("key"), QStringLiteral("ctrl+shift+k")});
    QVERIFY2(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0, "xdotool key ctrl+shift+k");
    QTRY_COMPARE(assign->property("comboText").toString(), QStringLiteral("LCtrl + LShift + K"));

    clickPart("comboConfirm");
    QTRY_VERIFY(!assign->property("isComboInput").toBool());
    clickPart("closeImage");
    QTRY_VERIFY(!assign->property("visible").toBool());
    clickPart("saveButton");
    source.removeHooks();

    // Button 2 (host position 1, the same device position): a keyboard
    // entry with left Ctrl and left Shift and the K key.
    QTRY_COMPARE(mouse->keyMatrix(1).mid(4, 4), QByteArray::fromHex("00030e00"));
    QCOMPARE(mouse->keyMatrix(1).left(4), QByteArray::fromHex("0100f000"));
}

void TestKeyAssignCapture::combinationTypedIntoTheWindowWithoutX()
{
    // As on Wayland without XWayland: no X display for the capture, so the
    // keys come from the program's window, which has the focus.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    auto restoreDisplay = qScopeGuard([&] { qputenv("DISPLAY", display); });
    CaptureHook capture;
    capture.initialise(false);
    capture.setKeyboardCallback(forwardCapturedKey, window);
    CaptureSource source(capture);
    QVERIFY(!source.installHooks());
    WindowCapture windowCapture(capture, source, window);
    QVERIFY(windowCapture.isActive());

    QObject *assign = [&] {
        QVariant made;
        QMetaObject::invokeMethod(root, "screen", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QStringLiteral("keyAssigmentMain")));
        return made.value<QObject *>();
    }();
    QVERIFY(assign);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(562 + 24, 132 + 12));
    QTRY_VERIFY(assign->property("visible").toBool());
    clickPart("comboBox");
    QTRY_VERIFY(assign->property("isComboInput").toBool());

    QWindow *w = window->windowHandle();
    QTest::keyPress(w, Qt::Key_Control);
    QTest::keyPress(w, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyPress(w, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(w, Qt::Key_Control);
    QTRY_COMPARE(assign->property("comboText").toString(), QStringLiteral("LCtrl + LShift + K"));

    clickPart("comboConfirm");
    QTRY_VERIFY(!assign->property("isComboInput").toBool());
    clickPart("closeImage");
    QTRY_VERIFY(!assign->property("visible").toBool());
    clickPart("saveButton");
    QTRY_COMPARE(mouse->keyMatrix(1).mid(4, 4), QByteArray::fromHex("00030e00"));
}

QTEST_MAIN(TestKeyAssignCapture)
#include "tst_keyassigncapture.moc"
