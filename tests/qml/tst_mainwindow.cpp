#include "app/uicontroller.h"
#include "tests/qml/programwindow.h"

#include <QQmlContext>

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
    void draggingHandsOverToSystemMove();
    void factoryResetFromButtons();

private:
    std::unique_ptr<ProgramWindow> program;
    Widget *window = nullptr;
    VirtualMouse *mouse = nullptr;
    myQQuickView *view = nullptr;
};

void TestMainWindow::init()
{
    program = std::make_unique<ProgramWindow>();
    QVERIFY(program->start());
    window = program->window.get();
    mouse = program->mouse.get();
    view = program->view;
    window->move(100, 80);
}

void TestMainWindow::cleanup()
{
    program.reset();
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

void TestMainWindow::draggingHandsOverToSystemMove()
{
    // As on Wayland: dragging the background hands the drag to the
    // compositor once, and the program places nothing itself.
    auto *controller = qobject_cast<Ui_Controller *>(
        view->rootContext()->contextProperty(QStringLiteral("ui_Ctl")).value<QObject *>());
    QVERIFY(controller);
    QList<QWindow *> asked;
    controller->setSystemMove([&](QWindow *w) {
        asked << w;
        return true;
    });
    const QPoint start = window->pos();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 580));
    QTest::mouseMove(view, QPoint(340, 610));
    QTRY_COMPARE(asked, QList<QWindow *>{window->windowHandle()});
    QTest::mouseMove(view, QPoint(360, 620));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(360, 620));
    QCoreApplication::processEvents();
    QCOMPARE(window->pos(), start);
    QCOMPARE(asked.size(), 1);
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
