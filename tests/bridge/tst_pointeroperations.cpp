#include "bridgerig.h"
#include "platform/pointersettings.h"

#include <QApplication>
#include <QtTest>

// The pointer operations of the view: the system-settings screen's slider
// steps become the values of the desktop's settings, handed to a recorder in
// place of the session's settings. What GSettings makes of those values is
// tested in tst_pointersettings.

namespace {

// Records each value handed over, and answers as a desktop that takes it or,
// with accept false, as one that refuses it.
struct PointerRecorder final : PointerSettings
{
    QStringList calls;
    bool accept = true;

    bool setPointerSpeed(uint speed) override
    {
        calls << QStringLiteral("speed %1").arg(speed);
        return accept;
    }
    bool setDoubleClickTime(uint milliseconds) override
    {
        calls << QStringLiteral("double-click %1").arg(milliseconds);
        return accept;
    }
    bool setWheelScrollLines(uint lines) override
    {
        calls << QStringLiteral("wheel lines %1").arg(lines);
        return accept;
    }
    QString desktop() const override { return QStringLiteral("recorder"); }
    bool supports(Setting setting) const override { return setting != WheelScrollLines; }
};

enum Operation
{
    CursorSpeed,
    DoubleClickSpeed,
    VerticalScrollLines
};

// What the operation answered the screen.
bool call(myQQuickView &view, int operation, uint value)
{
    switch (operation) {
    case CursorSpeed:
        return view.mouseSetCursorSpeed(value);
    case DoubleClickSpeed:
        return view.mouseSetDoubleClickSpeed(value);
    default:
        return view.mouseSetVerticalScrollLines(value);
    }
}

QTemporaryDir *configHome = nullptr;

// The session's own settings were never written: GSettings' keyfile backend
// of the test's configuration folder has no file.
bool sessionUntouched()
{
    return !QFile::exists(configHome->filePath("glib-2.0/settings/keyfile"));
}

} // namespace

class TestPointerOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionSettingsUntilAnotherIsSet();
    void stepsBecomeSettings_data();
    void stepsBecomeSettings();
    void refusedStepsNeverReachTheDesktop_data();
    void refusedStepsNeverReachTheDesktop();
    void aRefusalOfTheDesktopIsReported_data();
    void aRefusalOfTheDesktopIsReported();
    void whatTheDesktopHas();
};

void TestPointerOperations::sessionSettingsUntilAnotherIsSet()
{
    BridgeRig rig({});
    QCOMPARE(rig.view->pointerSettings(), &PointerSettings::session());
    PointerRecorder recorder;
    rig.view->setPointerSettings(&recorder);
    QCOMPARE(rig.view->pointerSettings(), &recorder);
    rig.view->setPointerSettings(nullptr);
    QCOMPARE(rig.view->pointerSettings(), &PointerSettings::session());
}

void TestPointerOperations::stepsBecomeSettings_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("step");
    QTest::addColumn<QString>("setting");

    // Steps 0..10 give speeds 1, 2, 4, ..., 20.
    QTest::newRow("speed step 0") << int(CursorSpeed) << 0u << "speed 1";
    QTest::newRow("speed step 1") << int(CursorSpeed) << 1u << "speed 2";
    QTest::newRow("speed step 5") << int(CursorSpeed) << 5u << "speed 10";
    QTest::newRow("speed step 10") << int(CursorSpeed) << 10u << "speed 20";
    // Steps 0..10 give 900, 830, ..., 200 ms.
    QTest::newRow("double-click step 0") << int(DoubleClickSpeed) << 0u << "double-click 900";
    QTest::newRow("double-click step 3") << int(DoubleClickSpeed) << 3u << "double-click 690";
    QTest::newRow("double-click step 10") << int(DoubleClickSpeed) << 10u << "double-click 200";
    // Lines go as they are; 1000 stands for one screen.
    QTest::newRow("wheel lines") << int(VerticalScrollLines) << 3u << "wheel lines 3";
    QTest::newRow("one screen") << int(VerticalScrollLines) << 1000u << "wheel lines 1000";
}

void TestPointerOperations::stepsBecomeSettings()
{
    QFETCH(int, operation);
    QFETCH(uint, step);
    QFETCH(QString, setting);

    BridgeRig rig({});
    PointerRecorder recorder;
    rig.view->setPointerSettings(&recorder);
    QVERIFY(call(*rig.view, operation, step));
    QCOMPARE(recorder.calls, QStringList{setting});
    QVERIFY(sessionUntouched());
}

void TestPointerOperations::refusedStepsNeverReachTheDesktop_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("step");
    QTest::addColumn<QString>("failure");

    // Speed 22 is beyond the desktop's range.
    QTest::newRow("speed step 11") << int(CursorSpeed) << 11u << "setCursorSpeed Failed";
    // 900 - 70 * 13 is below zero.
    QTest::newRow("double-click step 13")
        << int(DoubleClickSpeed) << 13u << "setDoubleClickSpeed Failed";
    // Huge steps must not wrap round into the range: 2 * 2^31 would be 0
    // (speed 1), and 900 - 70 * (2^32 - 1) would be 970 ms.
    QTest::newRow("speed step 2^31") << int(CursorSpeed) << 2147483648u << "setCursorSpeed Failed";
    QTest::newRow("double-click step -1")
        << int(DoubleClickSpeed) << uint(-1) << "setDoubleClickSpeed Failed";
}

void TestPointerOperations::refusedStepsNeverReachTheDesktop()
{
    QFETCH(int, operation);
    QFETCH(uint, step);
    QFETCH(QString, failure);

    BridgeRig rig({});
    PointerRecorder recorder;
    rig.view->setPointerSettings(&recorder);
    // The view says why first, then prints the operation's failure.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("refused"));
    QTest::ignoreMessage(QtDebugMsg, failure.toLatin1().constData());
    QVERIFY(!call(*rig.view, operation, step));
    QCOMPARE(recorder.calls, QStringList());
    QVERIFY(sessionUntouched());
}

void TestPointerOperations::aRefusalOfTheDesktopIsReported_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("step");
    QTest::addColumn<QString>("failure");

    // GNOME, for one, has no wheel-lines setting at all.
    QTest::newRow("wheel lines") << int(VerticalScrollLines) << 3u
                                 << "setVerticalScrollLines Failed";
    QTest::newRow("speed") << int(CursorSpeed) << 5u << "setCursorSpeed Failed";
    QTest::newRow("double-click") << int(DoubleClickSpeed) << 3u << "setDoubleClickSpeed Failed";
}

void TestPointerOperations::aRefusalOfTheDesktopIsReported()
{
    QFETCH(int, operation);
    QFETCH(uint, step);
    QFETCH(QString, failure);

    BridgeRig rig({});
    PointerRecorder recorder;
    recorder.accept = false;
    rig.view->setPointerSettings(&recorder);
    QTest::ignoreMessage(QtDebugMsg, failure.toLatin1().constData());
    QVERIFY(!call(*rig.view, operation, step));
    QCOMPARE(recorder.calls.size(), 1);
}

// The screen asks by number: 0 pointer speed, 1 double-click, 2 wheel lines;
// anything else is no setting at all.
void TestPointerOperations::whatTheDesktopHas()
{
    BridgeRig rig({});
    PointerRecorder recorder;
    rig.view->setPointerSettings(&recorder);
    QVERIFY(rig.view->pointerSettingAvailable(0));
    QVERIFY(rig.view->pointerSettingAvailable(1));
    QVERIFY(!rig.view->pointerSettingAvailable(2));
    QVERIFY(!rig.view->pointerSettingAvailable(3));
    QVERIFY(!rig.view->pointerSettingAvailable(-1));
}

int main(int argc, char *argv[])
{
    // Should a call miss the recorder, it lands in GSettings' keyfile backend
    // in a temporary folder (set up before GLib reads it), where the tests
    // see it, and never in the desktop of whoever runs them.
    QTemporaryDir dir;
    configHome = &dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QApplication app(argc, argv);
    TestPointerOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointeroperations.moc"
