#include "keys/capturehook.h"
#include "keys/hookmessages.h"
#include "tests/support/capturerecorder.h"

#include <QtTest>

using namespace HookMsg;

using Event = CapturedEvent;
using Recorder = CaptureRecorder;

namespace {

// One keyboard hook event: message, scan code, flags.
struct KeyEvent
{
    quint32 message;
    quint32 scan;
    quint32 flags;
};

} // namespace

Q_DECLARE_METATYPE(QList<KeyEvent>)
Q_DECLARE_METATYPE(QList<Event>)

class TestCaptureHook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keyboard_data();
    void keyboard();
    void nonActionHookCodeIsIgnored();
    void mouseButtons();
    void negativeCoordinatesArriveUnsigned();
    void noCallbackStillTracksKeyState();
    void laterRegistrationReplacesEarlier();
    void initialiseBuildsTheLayoutsTables();

private:
    CaptureHook hook;
};

void TestCaptureHook::initTestCase()
{
    // These tests drive the procedures directly, as a platform source would;
    // the capture itself has no way to the display (this test links the keys
    // library alone).
    hook.initialise(false);
}

void TestCaptureHook::keyboard_data()
{
    QTest::addColumn<QList<KeyEvent>>("input");
    QTest::addColumn<QList<Event>>("reported");

    const quint32 none = 0;
    QTest::newRow("held key repeats: one press, one release")
        << QList<KeyEvent>{{KeyDown, 0x1E, none},
                           {KeyDown, 0x1E, none},
                           {KeyDown, 0x1E, none},
                           {KeyUp, 0x1E, FlagUp}}
        << QList<Event>{{0x04, true}, {0x04, false}};
    QTest::newRow("keypad Enter and main Enter")
        << QList<KeyEvent>{{KeyDown, 0x1C, FlagExtended}, {KeyDown, 0x1C, none}}
        << QList<Event>{{0x58, true}, {0x28, true}};
    QTest::newRow("right and left Ctrl")
        << QList<KeyEvent>{{KeyDown, 0x1D, FlagExtended}, {KeyDown, 0x1D, none}}
        << QList<Event>{{0xE4, true}, {0xE0, true}};
    QTest::newRow("Ctrl+Pause arrives as extended 46")
        << QList<KeyEvent>{{KeyDown, 0x1D, none},
                           {KeyDown, 0x46, FlagExtended},
                           {KeyUp, 0x46, FlagExtended | FlagUp}}
        << QList<Event>{{0xE0, true}, {0x48, true}, {0x48, false}};
    QTest::newRow("plain 46 stays Scroll Lock")
        << QList<KeyEvent>{{KeyDown, 0x46, none}} << QList<Event>{{0x47, true}};
    QTest::newRow("Alt+Print Screen arrives as 54 with Alt")
        << QList<KeyEvent>{{SysKeyDown, 0x38, FlagAltDown},
                           {SysKeyDown, 0x54, FlagAltDown},
                           {SysKeyUp, 0x54, FlagAltDown | FlagUp}}
        << QList<Event>{{0xE2, true}, {0x46, true}, {0x46, false}};
    QTest::newRow("54 without Alt is not a key")
        << QList<KeyEvent>{{KeyDown, 0x54, none}} << QList<Event>{};
    QTest::newRow("right Windows not reported")
        << QList<KeyEvent>{{KeyDown, 0x5C, FlagExtended}, {KeyUp, 0x5C, FlagExtended | FlagUp}}
        << QList<Event>{};
    // 0x11E would read as A if the scan code were cut to its low byte.
    QTest::newRow("scan code above 255 counts as 0")
        << QList<KeyEvent>{{KeyDown, 0x11E, none}} << QList<Event>{};
    QTest::newRow("other messages count as release")
        << QList<KeyEvent>{{KeyDown, 0x1E, none}, {0x0102, 0x1E, none}}
        << QList<Event>{{0x04, true}, {0x04, false}};
    QTest::newRow("release of a key never pressed")
        << QList<KeyEvent>{{KeyUp, 0x1E, FlagUp}} << QList<Event>{};
}

void TestCaptureHook::keyboard()
{
    QFETCH(QList<KeyEvent>, input);
    QFETCH(QList<Event>, reported);
    CaptureHook h;
    h.initialise(false);
    Recorder r;
    h.setKeyboardCallback(&Recorder::key, &r);
    for (const KeyEvent &e : input)
        h.keyboardProc(Action, e.message, e.scan, e.flags);
    QCOMPARE(r.events, reported);
}

void TestCaptureHook::nonActionHookCodeIsIgnored()
{
    CaptureHook h;
    h.initialise(false);
    Recorder r;
    h.setKeyboardCallback(&Recorder::key, &r);
    h.setMouseCallback(&Recorder::mouse, &r);
    QVERIFY(h.keyboardProc(Action, KeyDown, 0x1E, 0));
    // A negative hook code is only for the next hook; it must not read as a
    // release of the key that is still down.
    QVERIFY(!h.keyboardProc(-1, KeyDown, 0x1E, 0));
    QVERIFY(!h.mouseProc(-1, LButtonDown, 1, 2));
    QCOMPARE(int(h.keyState(0x04)), 1);
    QCOMPARE(r.events, (QList<Event>{{0x04, true}}));
}

void TestCaptureHook::mouseButtons()
{
    Recorder r;
    hook.setMouseCallback(&Recorder::mouse, &r);
    const quint32 messages[] = {LButtonDown,   LButtonDblClk, LButtonUp,   RButtonDown,
                                RButtonDblClk, RButtonUp,     MButtonDown, MButtonUp,
                                MouseMove,     MouseWheel,    XButtonDown, XButtonUp};
    for (quint32 m : messages)
        hook.mouseProc(Action, m, 10, 20);
    QCOMPARE(r.events, (QList<Event>{{0xF0, true, 10, 20},
                                     {0xF0, false, 10, 20},
                                     {0xF1, true, 10, 20},
                                     {0xF1, false, 10, 20},
                                     {0xF2, true, 10, 20},
                                     {0xF2, false, 10, 20}}));
    // Buttons are not filtered through the key state: a second press is
    // reported again.
    hook.mouseProc(Action, LButtonDown, 10, 20);
    QCOMPARE(r.events.size(), 7);
    hook.setMouseCallback(nullptr, nullptr);
}

void TestCaptureHook::negativeCoordinatesArriveUnsigned()
{
    Recorder r;
    hook.setMouseCallback(&Recorder::mouse, &r);
    hook.mouseProc(Action, LButtonDown, -1, -1280);
    QCOMPARE(r.events, (QList<Event>{{0xF0, true, 0xFFFFFFFFu, 0xFFFFFB00u}}));
    hook.setMouseCallback(nullptr, nullptr);
}

void TestCaptureHook::noCallbackStillTracksKeyState()
{
    CaptureHook h;
    h.initialise(false);
    QVERIFY(h.keyboardProc(Action, KeyDown, 0x1E, 0));
    QCOMPARE(int(h.keyState(0x04)), 1);
    QVERIFY(!h.keyboardProc(Action, KeyDown, 0x1E, 0));
    QVERIFY(h.mouseProc(Action, LButtonDown, 0, 0));

    // The state carries over to a callback registered later: the key is
    // already down, so only its release is reported.
    Recorder r;
    h.setKeyboardCallback(&Recorder::key, &r);
    h.keyboardProc(Action, KeyDown, 0x1E, 0);
    h.keyboardProc(Action, KeyUp, 0x1E, FlagUp);
    QCOMPARE(r.events, (QList<Event>{{0x04, false}}));
    QCOMPARE(int(h.keyState(0x04)), 0);
}

void TestCaptureHook::laterRegistrationReplacesEarlier()
{
    CaptureHook h;
    h.initialise(false);
    Recorder first, second;
    h.setKeyboardCallback(&Recorder::key, &first);
    h.setKeyboardCallback(&Recorder::key, &second);
    h.keyboardProc(Action, KeyDown, 0x2B, 0);
    QVERIFY(first.events.isEmpty());
    QCOMPARE(second.events, (QList<Event>{{0x31, true}}));
}

void TestCaptureHook::initialiseBuildsTheLayoutsTables()
{
    // The layout flag picks the tables: with it, the backslash key (virtual
    // key 0xDC) reports the non-US "# ~" usage, by lookup and by procedure.
    CaptureHook h;
    h.initialise(true);
    QVERIFY(h.layoutFlag());
    QCOMPARE(int(h.tables().usage(0xDC)), 0x32);
    QVERIFY(h.keyboardProc(Action, KeyDown, 0x2B, 0));
    QCOMPARE(int(h.keyState(0x32)), 1);
}

QTEST_GUILESS_MAIN(TestCaptureHook)
#include "tst_capturehook.moc"
