// The test binary plays both instances: run plainly it is the first one and
// starts itself again with --second, which must find it running, hand over
// its message and exit with status 1.

#include "app/singleapplication.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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
    void sameNameForSameExecutable_data();
    void sameNameForSameExecutable();
    void socketOfSomeoneElseIsNotUsed();
};

void TestSingleApplication::firstInstanceRuns()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    QVERIFY(!app->isRunning()); // asking twice does not change the answer
    // The lock that makes it the first is private, whatever the umask.
    const QFileInfo lock(app->serverName() + QStringLiteral(".lock"));
    QVERIFY(lock.exists());
    QCOMPARE(lock.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

void TestSingleApplication::sameNameForSameExecutable_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value"); // empty: unset

    QTest::newRow("same environment") << ""
                                      << "";
    // The user is the numeric id: $USER plays no part.
    QTest::newRow("other USER") << "USER"
                                << "someone-else";
    QTest::newRow("USER unset") << "USER"
                                << "";
}

void TestSingleApplication::sameNameForSameExecutable()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    auto *app = qobject_cast<SingleApplication *>(qApp);
    // The socket lives in a folder only this user can enter.
    const QFileInfo socket(app->serverName());
    QVERIFY(socket.fileName().startsWith(QStringLiteral("q718-config-")));
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(socket.absolutePath()).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::getuid());
    QCOMPARE(st.st_mode & 077, 0u);

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!variable.isEmpty()) {
        if (value.isEmpty())
            env.remove(variable);
        else
            env.insert(variable, value);
    }
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--name")});
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), app->serverName());
}

void TestSingleApplication::socketOfSomeoneElseIsNotUsed()
{
    // $XDG_RUNTIME_DIR is used when it is private; a folder others can enter
    // is not.
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCOMPARE(SingleApplication::privateRuntimeDir(), runtime.path());
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::WriteOther |
                                                      QFile::ReadOther | QFile::ExeOther));
    const QString fallback = SingleApplication::privateRuntimeDir();
    QVERIFY(!fallback.isEmpty());
    QVERIFY(fallback != runtime.path());
    qunsetenv("XDG_RUNTIME_DIR");

    // Only a socket of this very user is ever connected to.
    QLocalServer server;
    const QString path = runtime.filePath(QStringLiteral("s"));
    QVERIFY(server.listen(path));
    QVERIFY(SingleApplication::isOwnedSocket(path, ::getuid()));
    QVERIFY(!SingleApplication::isOwnedSocket(path, ::getuid() + 1));
    QFile plain(runtime.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QVERIFY(!SingleApplication::isOwnedSocket(plain.fileName(), ::getuid()));
    QVERIFY(QFile::link(path, runtime.filePath(QStringLiteral("link"))));
    QVERIFY(
        !SingleApplication::isOwnedSocket(runtime.filePath(QStringLiteral("link")), ::getuid()));
}

int main(int argc, char *argv[])
{
    // The usual umask, which lets everyone read what is created without care.
    ::umask(022);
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
