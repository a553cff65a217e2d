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
#include "tests/bridge/bridgerig.h"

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

private:
    // Clicks the middle of a part of the interface, found by its name.
    void clickPart(const char *name);

    QTemporaryDir folder;
    QString previousDir;
    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<Widget> window;
    myQQuickView *view = nullptr;
    QQuickItem *root = nullptr;
};

void TestKeyAssignCapture::init()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
    QVERIFY(folder.isValid());
    for (const char *sub : {"setting", "i18n"}) {
        BridgeRig::copyTree(QStringLiteral(Q718_SOURCE_DIR "/modules/") + QLatin1String(sub),
                            folder.filePath(QStringLiteral("modules/") + QLatin1String(sub)));
    }
    previousDir = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The shipped model: the Q718, family 560 with the gun feature.
    QSettings config(folder.filePath("modules/setting/apConfig.bin"), QSettings::IniFormat);
    clock = std::make_unique<VirtualClock>();
    mouse = std::make_unique<VirtualMouse>(readDeviceTable(config).value(0), clock.get());
    mouse->setFamily(VirtualMouse::Family::F560);

    window = std::make_unique<Widget>();
    window->hid().setBackend(mouse.get());
    window->hid().setClock(clock.get());
    view = window->findChild<myQQuickView *>(QStringLiteral("ui_View"));
    QVERIFY(view);
    window->show();
    window->checkDevice();
    QVERIFY(window->isConnected());
    root = view->rootObject();
    QTRY_VERIFY_WITH_TIMEOUT(root->property("mainScreenUp").toBool(), 5000);
    QTRY_VERIFY(view->isEnabled());
}

void TestKeyAssignCapture::cleanup()
{
    if (window)
        window->hid().stopReportListener();
    window.reset();
    mouse.reset();
    clock.reset();
    QDir::setCurrent(previousDir);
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
    QVERIFY(capture.initialise(false));
    capture.setKeyboardCallback(forwardCapturedKey, window.get());

    QObject *assign = root->findChild<QObject *>(QStringLiteral("keyAssigmentMain"));
    QVERIFY(assign);
    // Marker 2: its 48 by 24 click area at (562, 132).
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(562 + 24, 132 + 12));
    QTRY_VERIFY(assign->property("visible").toBool());

    clickPart("comboBox");
    QTRY_VERIFY(assign->property("isComboInput").toBool());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+k")});
    QVERIFY2(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0, "xdotool key ctrl+shift+k");
    QTRY_COMPARE(assign->property("comboText").toString(), QStringLiteral("LCtrl + LShift + K"));

    clickPart("comboConfirm");
    QTRY_VERIFY(!assign->property("isComboInput").toBool());
    clickPart("closeImage");
    QTRY_VERIFY(!assign->property("visible").toBool());
    clickPart("saveButton");
    capture.removeHooks();

    // Button 2 (host position 1, the same device position): a keyboard
    // entry with left Ctrl and left Shift and the K key.
    QTRY_COMPARE(mouse->keyMatrix(1).mid(4, 4), QByteArray::fromHex("00030e00"));
    QCOMPARE(mouse->keyMatrix(1).left(4), QByteArray::fromHex("0100f000"));
}

QTEST_MAIN(TestKeyAssignCapture)
#include "tst_keyassigncapture.moc"
