// The test binary plays both instances: run plainly it is the first one and
// starts itself again with --second, which must find it running, hand over
// its message and exit with status 1.

#include "app/singleapplication.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {
int childMain(SingleApplication &app)
{
    if (!app.isRunning())
        return 3; // should not happen: the parent holds the identity
    return app.sendMessage(QStringLiteral("from the second"), 5000) ? 1 : 2;
}
} // namespace

class TestSingleApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstInstanceRuns();
    void secondInstanceHandsOverAndExits();
    void sameNameForSameExecutable();
};

void TestSingleApplication::firstInstanceRuns()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    QVERIFY(!app->isRunning()); // asking twice does not change the answer
}

void TestSingleApplication::secondInstanceHandsOverAndExits()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QSignalSpy received(app, &SingleApplication::messageReceived);

    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second")});
    QVERIFY(second.waitForStarted());
    // The first instance must keep its event loop running to answer.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("from the second"));
}

void TestSingleApplication::sameNameForSameExecutable()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    // The name is derived from the executable and the user only.
    QVERIFY(app->serverName().startsWith(QStringLiteral("q718-config-")));
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--name")});
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), app->serverName());
}

int main(int argc, char *argv[])
{
    SingleApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--second")))
        return childMain(app);
    if (args.contains(QStringLiteral("--name"))) {
        printf("%s\n", qPrintable(app.serverName()));
        return 0;
    }
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
