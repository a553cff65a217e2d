/*
 * Feeds chooseDesktop what a session reports about itself: a desktop name list, the session type,
 * whether a display is present and the names on the session bus. It then checks which
 * DesktopFamily is picked. A known desktop name decides, even as one entry of a colon-separated
 * list. With no name, a known bus name decides. In the rows, an unknown desktop with a display and
 * no Wayland session type falls back to plain X11, while the rest get None.
 */
#include "platform/linux/desktopchoice.h"

#include <QtTest>

// The backend chosen from what the session says about itself.
class TestDesktopChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chooses_data();
    void chooses();
};

// Registers the enum with the meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(DesktopFamily)

void TestDesktopChoice::chooses_data()
{
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QStringList>("busNames");
    QTest::addColumn<DesktopFamily>("family");

    const QStringList none;
    // The display flag is false here and GNOME is still chosen, so this answer does not depend on
    // the display.
    QTest::newRow("GNOME") << "GNOME"
                           << "wayland" << false << none << DesktopFamily::Gnome;
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                    << "x11" << true << none << DesktopFamily::Gnome;
    // For KDE the session type picks between the Wayland and the X11 family.
    QTest::newRow("Plasma on Wayland") << "KDE"
                                       << "wayland" << true << none << DesktopFamily::KdeWayland;
    QTest::newRow("Plasma on X11") << "KDE"
                                   << "x11" << true << none << DesktopFamily::KdeX11;
    QTest::newRow("Xfce") << "XFCE"
                          << "x11" << true << none << DesktopFamily::Xfce;
    QTest::newRow("Cinnamon") << "X-Cinnamon"
                              << "x11" << true << none << DesktopFamily::Cinnamon;
    QTest::newRow("MATE") << "MATE"
                          << "x11" << true << none << DesktopFamily::Mate;
    QTest::newRow("Budgie keeps GNOME's settings") << "Budgie:GNOME"
                                                   << "x11" << true << none << DesktopFamily::Gnome;
    // With the desktop variable empty, the KWin name on the bus is enough; the bus daemon's own
    // name beside it does not change the result.
    QTest::newRow("no variable, KWin on the bus")
        << ""
        << "wayland" << true << QStringList{"org.freedesktop.DBus", "org.kde.KWin"}
        << DesktopFamily::KdeWayland;
    QTest::newRow("no variable, Xfce's session on the bus")
        << ""
        << "x11" << true << QStringList{"org.xfce.SessionManager"} << DesktopFamily::Xfce;
    QTest::newRow("a window manager alone on X11") << "i3"
                                                   << "x11" << true << none << DesktopFamily::X11;
    // Neither a desktop nor a session type is known, but a display is present, and that is enough
    // for the generic X11 family.
    QTest::newRow("X11 without the session type") << ""
                                                  << "" << true << none << DesktopFamily::X11;
    // A Wayland compositor outside the known families gets None, not the X11 fallback.
    QTest::newRow("an unknown Wayland compositor")
        << "sway"
        << "wayland" << true << none << DesktopFamily::None;
    QTest::newRow("no display") << ""
                                << "tty" << false << none << DesktopFamily::None;
}

void TestDesktopChoice::chooses()
{
    QFETCH(QString, currentDesktop);
    QFETCH(QString, sessionType);
    QFETCH(bool, display);
    QFETCH(QStringList, busNames);
    QFETCH(DesktopFamily, family);

    QCOMPARE(chooseDesktop({currentDesktop, sessionType, display, busNames}), family);
}

QTEST_GUILESS_MAIN(TestDesktopChoice)
#include "tst_desktopchoice.moc"
