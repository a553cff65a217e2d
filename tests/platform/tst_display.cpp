/*
 * Checks missingDisplayMessage against hand-built environments. It returns an empty string when a
 * display can be expected, and otherwise a message that mentions xvfb-run. Without QT_QPA_PLATFORM
 * either DISPLAY or WAYLAND_DISPLAY will do. The xcb platform needs DISPLAY, wayland needs
 * WAYLAND_DISPLAY, and offscreen needs neither.
 */
#include "platform/display.h"

#include <QtTest>

// Whether the program can expect a display, from the environment alone.
class TestDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingDisplay_data();
    void missingDisplay();
};

void TestDisplay::missingDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("missing");

    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << true;
    QTest::newRow("X11") << ""
                         << ":0"
                         << "" << false;
    QTest::newRow("Wayland") << ""
                             << ""
                             << "wayland-0" << false;
    QTest::newRow("xcb asked, only Wayland") << "xcb"
                                             << ""
                                             << "wayland-0" << true;
    QTest::newRow("wayland asked, only X11") << "wayland"
                                             << ":0"
                                             << "" << true;
    QTest::newRow("offscreen needs none") << "offscreen"
                                          << ""
                                          << "" << false;
}

void TestDisplay::missingDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, missing);

    // A fresh QProcessEnvironment starts empty, so the process's own variables cannot leak into a
    // row; an empty column means the variable is not set at all.
    QProcessEnvironment env;
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    if (!wayland.isEmpty())
        env.insert("WAYLAND_DISPLAY", wayland);
    const QString message = missingDisplayMessage(env);
    QCOMPARE(!message.isEmpty(), missing);
    if (missing)
        QVERIFY(message.contains("xvfb-run"));
}

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
