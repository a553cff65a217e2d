// The built program, started as a user would start it.

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(Q718_PROGRAM);

// Starts the program from a working directory elsewhere, as a shortcut would.
struct Running
{
    QTemporaryDir elsewhere;
    QProcess process;
    QByteArray output;

    explicit Running(const QStringList &args)
    {
        process.setWorkingDirectory(elsewhere.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(kProgram, args);
    }
    ~Running()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    bool waitFor(const QByteArray &text, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (!output.contains(text) && t.elapsed() < ms) {
            process.waitForReadyRead(100);
            output += process.readAll();
        }
        return output.contains(text);
    }
};

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersion();
    void withoutDeviceItKeepsRunning();
    void secondStartExitsWithOne();
    void demoConnectsFromAnyWorkingDirectory();
    void qmlDebuggingOnlyInDebugBuilds();
    void withoutDisplayItSaysSo();
    void resendIsADeveloperOption();
};

void TestProgram::withoutDisplayItSaysSo()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kProgram, {QStringLiteral("--demo")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray said = p.readAllStandardError();
    QVERIFY2(said.contains("no display") && said.contains("xvfb-run"), said.constData());
}

void TestProgram::helpAndVersion()
{
    QProcess p;
    p.start(kProgram, {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("q718-config"));

    p.start(kProgram, {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("--demo"));

    // The rules for the shipped device table (the TALVERN mouse, 1209:0002).
    p.start(kProgram, {QStringLiteral("--print-udev-rules")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains(
        "ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"0002\", TAG+=\"uaccess\""));
}

void TestProgram::withoutDeviceItKeepsRunning()
{
    // No USB mouse here: the check finds nothing, hides the window, and the
    // program stays in the tray.
    Running first({});
    QVERIFY2(first.waitFor("Device DisConnect"), first.output.constData());
    QTest::qWait(300);
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestProgram::secondStartExitsWithOne()
{
    Running first({});
    QVERIFY2(first.waitFor("Device DisConnect"), first.output.constData());

    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(kProgram, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    // It created nothing: no device check ran in the second process.
    QVERIFY(!second.readAll().contains("Device"));
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestProgram::demoConnectsFromAnyWorkingDirectory()
{
    QTemporaryDir traceDir;
    const QString traceFile = traceDir.filePath(QStringLiteral("trace.txt"));
    Running demo({QStringLiteral("--demo"), QStringLiteral("--demo-trace"), traceFile});
    QVERIFY2(demo.waitFor("Device Connect"), demo.output.constData());

    // A DPI press on the virtual mouse reaches the program's listener: the
    // trace records the event report when the program reads it.
    demo.process.write("dpi 3\n");
    const auto traced = [&] {
        QFile trace(traceFile);
        return trace.open(QIODevice::ReadOnly) && trace.readAll().contains(" < event 06 07 00 03");
    };
    QTRY_VERIFY_WITH_TIMEOUT(traced(), 10000);
    QCOMPARE(demo.process.state(), QProcess::Running);
}

void TestProgram::qmlDebuggingOnlyInDebugBuilds()
{
    quint16 port = 0;
    {
        QTcpServer free;
        QVERIFY(free.listen(QHostAddress::LocalHost));
        port = free.serverPort();
    }
    Running first({QStringLiteral("-qmljsdebugger=port:%1").arg(port)});
    QVERIFY2(first.waitFor("Device DisConnect"), first.output.constData());
    QTcpSocket debugger;
    debugger.connectToHost(QHostAddress::LocalHost, port);
#ifdef QT_NO_DEBUG
    // A release neither announces the debugger nor opens its port.
    QVERIFY2(!first.output.contains("QML debugging is enabled"), first.output.constData());
    QVERIFY(!debugger.waitForConnected(1000));
#else
    QVERIFY2(first.output.contains("QML debugging is enabled"), first.output.constData());
#endif
}

void TestProgram::resendIsADeveloperOption()
{
    // Not offered in the help, but taken: the program runs on to its device
    // check rather than refusing an unknown option.
    QProcess p;
    p.start(kProgram, {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(10000));
    QVERIFY(!p.readAllStandardOutput().contains("--resend"));
    Running resend({QStringLiteral("--resend")});
    QVERIFY2(resend.waitFor("Device DisConnect"), resend.output.constData());
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
