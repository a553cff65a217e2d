#include "platform/linux/desktoppointersettings.h"

#include <QtTest>

// A plain X11 session, on the test's own X server (Xvfb): it has the pointer
// speed alone, and Xvfb has no libinput device of the mouse, so the write
// finds nothing to set and says so.
class TestX11PointerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyThePointerSpeed();
    void speedWithoutTheMousesDevice();
};

void TestX11PointerSettings::onlyThePointerSpeed()
{
    const std::unique_ptr<PointerSettings> settings = makeX11PointerSettings();
    QVERIFY(settings->supports(PointerSettings::PointerSpeed));
    QVERIFY(!settings->supports(PointerSettings::DoubleClickTime));
    QVERIFY(!settings->supports(PointerSettings::WheelScrollLines));
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("no setting for a double-click time of 550"));
    QVERIFY(!settings->setDoubleClickTime(550));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no setting for 3 wheel lines"));
    QVERIFY(!settings->setWheelScrollLines(3));
}

void TestX11PointerSettings::speedWithoutTheMousesDevice()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    const std::unique_ptr<PointerSettings> settings = makeX11PointerSettings();
    settings->setMouse(0x1209, 0x0001);
    QTest::ignoreMessage(QtDebugMsg, "No libinput X input device of the mouse 1209:0001");
    QVERIFY(!settings->setPointerSpeed(10));
}

QTEST_GUILESS_MAIN(TestX11PointerSettings)
#include "tst_x11pointersettings.moc"
