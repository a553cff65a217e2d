#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/virtualmouse.h"
#include "tests/bridge/bridgerig.h"

#include <QQuickItem>
#include <QtTest>

// The whole program window with the real interface on the virtual mouse,
// driven by mouse events at the positions of the layout.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void titleBarButtons();
    void draggingMovesWindow();
    void factoryResetFromButtons();

private:
    QTemporaryDir folder;
    QString previousDir;
    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<Widget> window;
    myQQuickView *view = nullptr;
};

void TestMainWindow::init()
{
    QVERIFY(folder.isValid());
    for (const char *sub : {"setting", "i18n"}) {
        BridgeRig::copyTree(QStringLiteral(Q718_SOURCE_DIR "/modules/") + QLatin1String(sub),
                            folder.filePath(QStringLiteral("modules/") + QLatin1String(sub)));
    }
    previousDir = QDir::currentPath();
    QDir::setCurrent(folder.path());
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
    window->move(100, 80);
    window->checkDevice();
    QVERIFY(window->isConnected());
    // initUI runs queued; the main screen is up once the start-up picture
    // has made way for it.
    QTRY_VERIFY_WITH_TIMEOUT(view->rootObject()->property("mainScreenUp").toBool(), 5000);
    QTRY_VERIFY(view->isEnabled());
}

void TestMainWindow::cleanup()
{
    if (window)
        window->hid().stopReportListener();
    window.reset();
    mouse.reset();
    clock.reset();
    QDir::setCurrent(previousDir);
}

void TestMainWindow::titleBarButtons()
{
    // Minimise (second image of the row at x 920, 16 px apart) and close.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(952 + 8, 16 + 8));
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    window->showNormal();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(984 + 8, 16 + 8));
    QTRY_VERIFY(!window->isVisible());
}

void TestMainWindow::draggingMovesWindow()
{
    const QPoint start = window->pos();
    // An empty place of the background, below the left panel.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 580));
    QTest::mouseMove(view, QPoint(340, 610));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(340, 610));
    QTRY_COMPARE(window->pos(), start + QPoint(40, 30));
}

void TestMainWindow::factoryResetFromButtons()
{
    QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("resetDialog"));
    QVERIFY(dialog);
    mouse->pressDpiButton(4);
    // Reset: second of the bottom bar's buttons (64 wide, 16 apart, 24 px
    // from the right and 8 px from the bottom).
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1024 - 24 - 64 - 16 - 32, 640 - 8 - 12));
    QTRY_VERIFY(dialog->property("visible").toBool());
    // Dragged far out, the dialog stops at the window's edges.
    const QPoint title((1024 - 427) / 2 + 200, (640 - 102) / 2 + 15);
    QTest::mousePress(view, Qt::LeftButton, {}, title);
    QTest::mouseMove(view, title + QPoint(900, 900));
    QTest::mouseRelease(view, Qt::LeftButton, {}, title + QPoint(900, 900));
    QCOMPARE(dialog->property("x").toInt(), 1024 - 427);
    QCOMPARE(dialog->property("y").toInt(), 640 - 102);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1024 - 427 + 200, 640 - 102 + 15));
    QTest::mouseMove(view, QPoint(10, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(dialog->property("x").toInt(), 0);
    QCOMPARE(dialog->property("y").toInt(), 0);
    // OK: rightmost button of the dialog, now at the top-left corner.
    const QPoint dialogPos(0, 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, dialogPos + QPoint(427 - 12 - 44, 102 - 10 - 12));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(int(mouse->dpiStage()), 2);
    QVERIFY(view->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
