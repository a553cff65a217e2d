#include "keys/capturehook.h"
#include "keys/hookmessages.h"
#include "platform/capturesource.h"

#include <QtTest>

// The platform's source of captured keys where it cannot install. With an X
// display it is tested end to end by tst_x11capture and tst_x11connectionloss.
class TestCaptureSource : public QObject
{
    Q_OBJECT
private slots:
    void withoutDisplayNothingIsInstalled();
};

void TestCaptureSource::withoutDisplayNothingIsInstalled()
{
    // Without a display the program runs without capture, says why, and the
    // procedures still work for whoever feeds them.
    qunsetenv("DISPLAY");
    CaptureHook hook;
    hook.initialise(false);
    CaptureSource source(hook);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no X display"));
    QVERIFY(!source.installHooks());
    QVERIFY(!source.hooksInstalled());
    source.removeHooks(); // harmless when nothing is installed
    QVERIFY(!source.hooksInstalled());
    QVERIFY(hook.keyboardProc(HookMsg::Action, HookMsg::KeyDown, 0x1E, 0));
    QCOMPARE(int(hook.keyState(0x04)), 1);
}

QTEST_GUILESS_MAIN(TestCaptureSource)
#include "tst_capturesource.moc"
