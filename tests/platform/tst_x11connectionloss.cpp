// The X server going away must end the capture, not the program.
#include "keys/capturehook.h"
#include "platform/capturesource.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TestX11ConnectionLoss : public QObject
{
    Q_OBJECT
private slots:
    void serverGoesAway();
};

void TestX11ConnectionLoss::serverGoesAway()
{
    QVERIFY2(!QStandardPaths::findExecutable("Xvfb").isEmpty(), "Xvfb is not installed");
    QProcess server;
    // The server picks a free display and writes its number to standard output.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
    const QByteArray number = server.readLine().trimmed();
    QVERIFY(!number.isEmpty());
    qputenv("DISPLAY", ":" + number);

    CaptureHook hook;
    hook.initialise(false);
    CaptureSource source(hook);
    QVERIFY(source.installHooks());
    QVERIFY(source.hooksInstalled());

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("lost the X display, keyboard"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("lost the X display, mouse"));
    server.kill();
    QVERIFY(server.waitForFinished());
    QTRY_VERIFY(!source.hooksInstalled());
    // The procedures keep working for whoever feeds them.
    QVERIFY(hook.keyboardProc(0, 0x0100, 0x1E, 0));
    source.removeHooks();
}

QTEST_GUILESS_MAIN(TestX11ConnectionLoss)
#include "tst_x11connectionloss.moc"
