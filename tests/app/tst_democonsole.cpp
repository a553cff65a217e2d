// The demo console: lines typed on its input act on the virtual mouse,
// however the reads cut them.

#include "app/democonsole.h"
#include "device/clock.h"
#include "device/sampledevices.h"
#include "device/virtualmouse.h"

#include <QSignalSpy>
#include <QTest>

#include <sys/ioctl.h>
#include <unistd.h>

class TestDemoConsole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesCutAcrossReads_data();
    void linesCutAcrossReads();
};

void TestDemoConsole::linesCutAcrossReads_data()
{
    QTest::addColumn<QByteArrayList>("pieces"); // each one written and read on its own
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<int>("changes");

    QTest::newRow("whole lines") << QByteArrayList{"dpi 2\nunplug\n"} << 2 << false << 1;
    QTest::newRow("cut inside words")
        << QByteArrayList{"dp", "i 2\nunpl", "ug\n"} << 2 << false << 1;
    QTest::newRow("cut at the line end")
        << QByteArrayList{"dpi 3", "\n", "unplug\nplug", "\n"} << 3 << true << 2;
    QTest::newRow("last line without its end")
        << QByteArrayList{"dpi 4\nunpl", "ug"} << 4 << false << 1;
    QTest::newRow("a line too long is no command")
        << QByteArrayList{"unplug" + QByteArray(5000, ' '), "x\ndpi 5\n"} << 5 << true << 0;
}

void TestDemoConsole::linesCutAcrossReads()
{
    QFETCH(QByteArrayList, pieces);
    VirtualClock clock;
    VirtualMouse mouse(sampleMouseEntry(), &clock);
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    DemoConsole console(&mouse, nullptr, fds[0]);
    QSignalSpy changes(&console, &DemoConsole::devicesChanged);

    const auto unread = [&fds] {
        int n = 0;
        return ::ioctl(fds[0], FIONREAD, &n) == 0 ? n : -1;
    };
    for (const QByteArray &piece : pieces) {
        QCOMPARE(::write(fds[1], piece.constData(), size_t(piece.size())), piece.size());
        // The console has read all of it before the next piece comes.
        QTRY_COMPARE(unread(), 0);
    }
    ::close(fds[1]);
    // The end of the input is read too.
    QTest::qWait(50);
    ::close(fds[0]);

    QTEST(int(mouse.dpiStage()), "stage");
    QTEST(mouse.isPlugged(), "plugged");
    QTEST(int(changes.size()), "changes");
}

QTEST_GUILESS_MAIN(TestDemoConsole)
#include "tst_democonsole.moc"
