#include "platform/linux/pointerscales.h"

#include <QtTest>

// The screen's eleven pointer steps on each desktop's own scale. The bridge
// turns step s into the Windows speed 2s (at least 1); each row follows one
// step through to the value the desktop stores.

namespace {

uint windowsSpeed(uint step)
{
    return qMax(1u, 2 * step);
}

} // namespace

class TestPointerScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointerSteps_data();
    void pointerSteps();
    void wheelLines_data();
    void wheelLines();
    void doubleClickTimes_data();
    void doubleClickTimes();
};

void TestPointerScales::pointerSteps_data()
{
    QTest::addColumn<uint>("step");
    QTest::addColumn<double>("libinput"); // GNOME, Cinnamon, KDE, X11: -1..1
    QTest::addColumn<double>("mate");     // 1..10
    QTest::addColumn<double>("xfce");     // 0..10

    QTest::newRow("step 0") << 0u << -0.9 << 1.45 << 0.5;
    QTest::newRow("step 1") << 1u << -0.8 << 1.9 << 1.0;
    QTest::newRow("step 5, the default") << 5u << 0.0 << 5.5 << 5.0;
    QTest::newRow("step 8") << 8u << 0.6 << 8.2 << 8.0;
    QTest::newRow("step 10") << 10u << 1.0 << 10.0 << 10.0;
}

void TestPointerScales::pointerSteps()
{
    QFETCH(uint, step);
    QFETCH(double, libinput);
    QFETCH(double, mate);
    QFETCH(double, xfce);

    const uint speed = windowsSpeed(step);
    QCOMPARE(libinputAccelSpeed(speed), libinput);
    QCOMPARE(mateMotionAcceleration(speed), mate);
    QCOMPARE(xfceAcceleration(speed), xfce);
}

void TestPointerScales::wheelLines_data()
{
    QTest::addColumn<uint>("lines");
    QTest::addColumn<int>("kde"); // 0: refused

    QTest::newRow("one line") << 1u << 1;
    QTest::newRow("three") << 3u << 3;
    QTest::newRow("a hundred, the box's most") << 100u << 100;
    QTest::newRow("none") << 0u << 0;
    QTest::newRow("one screen") << 1000u << 0;
}

void TestPointerScales::wheelLines()
{
    QFETCH(uint, lines);
    QFETCH(int, kde);
    QCOMPARE(kdeWheelScrollLines(lines), kde);
}

void TestPointerScales::doubleClickTimes_data()
{
    QTest::addColumn<uint>("step");
    QTest::addColumn<bool>("taken");

    // The bridge gives 900 - 70 * step ms: 900 down to 200, all taken.
    for (uint step = 0; step <= 10; ++step)
        QTest::addRow("step %u", step) << step << true;
    QTest::newRow("below the desktops' range") << 12u << false; // 60 ms
}

void TestPointerScales::doubleClickTimes()
{
    QFETCH(uint, step);
    QFETCH(bool, taken);
    QCOMPARE(isDesktopDoubleClickTime(900 - 70 * step), taken);
}

QTEST_GUILESS_MAIN(TestPointerScales)
#include "tst_pointerscales.moc"
