// Runs under Xvfb: xdotool types and clicks on the display, and the capture
// must hand the right codes to its callbacks, once per state change.
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "tests/support/capturerecorder.h"

#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

using Event = CapturedEvent;
using Recorder = CaptureRecorder;

namespace {

// A window that only records the Qt key codes it receives, so a test can show that the focused
// client still gets a key the capture also sees.
class KeyWidget : public QWidget
{
public:
    // Holds each press in arrival order; releases are not recorded.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *e) override { keys.append(e->key()); }
};

} // namespace

// Lets the QTest data columns carry the expected event lists.
Q_DECLARE_METATYPE(QList<Event>)

class TestX11Capture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void capture_data();
    void capture();
    void otherClientsStillGetTheKey();
    void reinstallKeepsOneObserverEach();

private:
    bool xdotool(const QStringList &args);
    CaptureHook m_hook;
    // Built on m_hook, so it must stay declared after m_hook for the hook to exist first.
    CaptureSource m_source{m_hook};
    Recorder m_recorder;
};

// Runs xdotool once with the given arguments. It is true only when xdotool exits normally with
// code 0 within ten seconds, so a hang counts as a failure.
bool TestX11Capture::xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Fails at once without a display or xdotool. The hooks and both callbacks are set up once here
// and serve every test function that follows.
void TestX11Capture::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
    QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is not installed");
    m_hook.initialise(false);
    QVERIFY(m_source.installHooks());
    QVERIFY(m_source.hooksInstalled());
    m_hook.setKeyboardCallback(&Recorder::key, &m_recorder);
    m_hook.setMouseCallback(&Recorder::mouse, &m_recorder);
}

// Each row holds the xdotool commands and the exact events expected: a code with its press flag
// and, for buttons, the pointer position.
void TestX11Capture::capture_data()
{
    QTest::addColumn<QStringList>("commands"); // xdotool commands, run in turn
    QTest::addColumn<QList<Event>>("reported");

    QTest::newRow("a") << QStringList{"key a"} << QList<Event>{{0x04, true}, {0x04, false}};
    QTest::newRow("keypad Enter") << QStringList{"key KP_Enter"}
                                  << QList<Event>{{0x58, true}, {0x58, false}};
    QTest::newRow("main Enter") << QStringList{"key Return"}
                                << QList<Event>{{0x28, true}, {0x28, false}};
    // A number is an X key code for xdotool: 105 is right Ctrl, 62 right
    // Shift, 134 right Windows.
    QTest::newRow("right Ctrl") << QStringList{"key 105"}
                                << QList<Event>{{0xE4, true}, {0xE4, false}};
    // Typing a modifier by its name, xdotool also holds that modifier's
    // first key (left Ctrl) around it; both sides must come through.
    QTest::newRow("Control_R by name")
        << QStringList{"key Control_R"}
        << QList<Event>{{0xE0, true}, {0xE4, true}, {0xE0, false}, {0xE4, false}};
    QTest::newRow("right Shift") << QStringList{"key 62"}
                                 << QList<Event>{{0xE5, true}, {0xE5, false}};
    QTest::newRow("Alt+Print Screen")
        << QStringList{"keydown Alt_L", "key Print", "keyup Alt_L"}
        << QList<Event>{{0xE2, true}, {0x46, true}, {0x46, false}, {0xE2, false}};
    // Key 134 gives no event, so only the press and release of the following a appear.
    QTest::newRow("right Windows not reported")
        << QStringList{"key 134", "key a"} << QList<Event>{{0x04, true}, {0x04, false}};
    // A second keydown of a held key is not reported again: events follow state changes, not
    // repeats.
    QTest::newRow("held key") << QStringList{"keydown b", "keydown b", "keyup b"}
                              << QList<Event>{{0x05, true}, {0x05, false}};
    QTest::newRow("left click") << QStringList{"mousemove 100 120", "click 1"}
                                << QList<Event>{{0xF0, true, 100, 120}, {0xF0, false, 100, 120}};
    QTest::newRow("right and middle click")
        << QStringList{"mousemove 7 9", "click 3", "click 2"}
        << QList<Event>{
               {0xF1, true, 7, 9}, {0xF1, false, 7, 9}, {0xF2, true, 7, 9}, {0xF2, false, 7, 9}};
    // Button 4 (the wheel) gives nothing; the left click after it shows the capture is still
    // running.
    QTest::newRow("wheel not reported") << QStringList{"mousemove 1 2", "click 4", "click 1"}
                                        << QList<Event>{{0xF0, true, 1, 2}, {0xF0, false, 1, 2}};
}

void TestX11Capture::capture()
{
    QFETCH(QStringList, commands);
    QFETCH(QList<Event>, reported);
    // Drops events left over from earlier rows so each row compares only its own.
    m_recorder.events.clear();
    for (const QString &c : commands)
        QVERIFY2(xdotool(c.split(' ')), qPrintable("xdotool " + c));
    // First waits for at least the expected count, then compares the whole list, so any extra
    // event fails the row.
    QTRY_VERIFY(m_recorder.events.size() >= reported.size());
    // Anything that should not be there arrives right behind the rest.
    QTest::qWait(100);
    QCOMPARE(m_recorder.events, reported);
}

// The capture only watches: the client that has the focus still gets the key.
void TestX11Capture::otherClientsStillGetTheKey()
{
    KeyWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // --sync waits until the window really has the focus, so the key goes to it.
    QVERIFY(xdotool({"windowfocus", "--sync", QString::number(w.winId())}));
    m_recorder.events.clear();
    QVERIFY(xdotool({"key", "c"}));
    QTRY_COMPARE(w.keys, QList<int>{Qt::Key_C});
    QTRY_COMPARE(m_recorder.events, (QList<Event>{{0x06, true}, {0x06, false}}));
}

// A second install on top of the one from initTestCase must not add another observer: one key
// still gives exactly two events.
void TestX11Capture::reinstallKeepsOneObserverEach()
{
    QVERIFY(m_source.installHooks());
    m_recorder.events.clear();
    QVERIFY(xdotool({"key", "a"}));
    QTRY_COMPARE(m_recorder.events.size(), 2);
    QTest::qWait(100);
    QCOMPARE(m_recorder.events.size(), 2);

    // After removal, a key adds nothing, so the count stays at the 2 from before.
    m_source.removeHooks();
    QVERIFY(!m_source.hooksInstalled());
    QVERIFY(xdotool({"key", "a"}));
    QTest::qWait(100);
    QCOMPARE(m_recorder.events.size(), 2);
}

QTEST_MAIN(TestX11Capture)
#include "tst_x11capture.moc"
