// What the real backend says about a node it could not open, asked of the
// kernel on files standing in for hidraw nodes.
#include "device/hidapibackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The answer for path as an ordinary user sees it. Root may open anything,
// so when the test runs as root the question is asked from a child process
// that has become "nobody".
HidOpenFailure openFailureAsUser(HidapiBackend &backend, const QByteArray &path)
{
    if (::geteuid() != 0)
        return backend.openFailure(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(int(backend.openFailure(path)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 100)
        qFatal("could not ask as another user");
    return HidOpenFailure(WEXITSTATUS(status));
}

} // namespace

class TestHidapiBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openFailure_data();
    void openFailure();
};

void TestHidapiBackend::openFailure_data()
{
    QTest::addColumn<int>("mode"); // of the stand-in node; -1: no node
    QTest::addColumn<int>("failure");

    QTest::newRow("no node: the device was removed") << -1 << int(HidOpenFailure::Gone);
    // Root's node without the uaccess rule: crw------- root root.
    QTest::newRow("node of another user") << 0600 << int(HidOpenFailure::PermissionDenied);
    QTest::newRow("read only") << 0644 << int(HidOpenFailure::PermissionDenied);
    // The node is usable: nothing known against another try.
    QTest::newRow("readable and writable by all") << 0666 << int(HidOpenFailure::Unknown);
}

void TestHidapiBackend::openFailure()
{
    QFETCH(int, mode);
    QFETCH(int, failure);

    QTemporaryDir dir;
    // "nobody" must be able to reach the node for its own rights to count.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("hidraw7")));
    if (mode >= 0) {
        QFile node(QString::fromLocal8Bit(path));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
        // The node of another user: when not root, a file of our own that
        // grants its owner nothing stands in for it.
        if (::geteuid() != 0 && mode == 0600)
            QVERIFY(::chmod(path.constData(), 0) == 0);
        if (::geteuid() != 0 && mode == 0644)
            QVERIFY(::chmod(path.constData(), 0444) == 0);
    }

    QCOMPARE(int(openFailureAsUser(*HidapiBackend::instance(), path)), failure);
}

QTEST_GUILESS_MAIN(TestHidapiBackend)
#include "tst_hidapibackend.moc"
