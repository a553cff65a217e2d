/*
 * Tests DeviceLock, which maps a vendor and product id to a lock file and takes that file with
 * tryLock. init gives each test a fresh owner-only temporary folder as XDG_RUNTIME_DIR, and
 * cleanup restores the old value, so paths and modes are predictable. The tests check the file
 * name and its modes, and the move to another private folder when the runtime folder is missing or
 * open to others. They also check that two DeviceLock objects on one path exclude each other, and
 * that a symbolic link placed at the name is refused.
 */
#include "platform/devicelock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// The per-device lock: where its file lives, and that two holders exclude
// each other, whoever gives it back and however.
class TestDeviceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileInTheRuntimeFolder_data();
    void fileInTheRuntimeFolder();
    void privateFolderWithoutUsableRuntimeFolder_data();
    void privateFolderWithoutUsableRuntimeFolder();
    void holdersExcludeEachOther();
    void linkAtTheNameIsNotFollowed();

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
    QByteArray m_savedRuntime;
};

namespace {

// Reads the permission bits of the path itself with lstat, so a link would report its own mode and
// not its target's; -1 means the path could not be examined.
int modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Masking with 0777 drops the file type and the setuid, setgid and sticky bits, which leaves
    // values such as 0700 to compare.
    return int(st.st_mode & 0777);
}

} // namespace

void TestDeviceLock::init()
{
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Replacing the pointer deletes the previous test's QTemporaryDir, which removes that folder
    // together with its lock files.
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    // Owner-only access, 0700, makes the folder count as a usable runtime folder; one row of
    // privateFolderWithoutUsableRuntimeFolder widens it to show the opposite.
    QFile::setPermissions(m_runtime->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void TestDeviceLock::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
}

void TestDeviceLock::fileInTheRuntimeFolder_data()
{
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<QString>("name");

    QTest::newRow("shipped mouse") << 0x1209 << 0x0002 << "device-1209-0002.lock";
    // Ids are written as four lower-case hex digits with leading zeros, so 0x00EF becomes 00ef.
    QTest::newRow("letters and leading zeros") << 0xABCD << 0x00EF << "device-abcd-00ef.lock";
}

void TestDeviceLock::fileInTheRuntimeFolder()
{
    QFETCH(int, vid);
    QFETCH(int, pid);
    QFETCH(QString, name);

    const QString path = DeviceLock::pathFor(quint16(vid), quint16(pid));
    QCOMPARE(path, m_runtime->path() + "/q718-config/" + name);
    // A folder of the program's own, which only the user may enter.
    QCOMPARE(modeOf(m_runtime->path() + "/q718-config"), 0700);
    DeviceLock lock(path);
    QCOMPARE(lock.tryLock(), DeviceLock::Result::Taken);
    // The lock file itself is expected to be 0600 once tryLock has created it.
    QCOMPARE(modeOf(path), 0600);
}

void TestDeviceLock::privateFolderWithoutUsableRuntimeFolder_data()
{
    QTest::addColumn<bool>("unset");

    QTest::newRow("XDG_RUNTIME_DIR unset") << true;
    QTest::newRow("XDG_RUNTIME_DIR open to others") << false;
}

void TestDeviceLock::privateFolderWithoutUsableRuntimeFolder()
{
    QFETCH(bool, unset);
    // Both rows leave the runtime folder unusable: one removes the variable, and the other adds
    // read and search rights for others, turning 0700 into 0705.
    if (unset)
        qunsetenv("XDG_RUNTIME_DIR");
    else
        QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther);

    const QString path = DeviceLock::pathFor(0x1209, 0x0002);
    QVERIFY(!path.isEmpty());
    QVERIFY2(!path.startsWith(m_runtime->path()), qPrintable(path));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("device-1209-0002.lock"));
    QCOMPARE(modeOf(QFileInfo(path).path()), 0700);
    // The program and q718ctl meet at the same file.
    QCOMPARE(DeviceLock::pathFor(0x1209, 0x0002), path);
}

void TestDeviceLock::holdersExcludeEachOther()
{
    const QString path = DeviceLock::pathFor(0x1209, 0x0002);
    auto first = std::make_unique<DeviceLock>(path);
    DeviceLock second(path);

    QCOMPARE(first->tryLock(), DeviceLock::Result::Taken);
    QCOMPARE(first->tryLock(), DeviceLock::Result::Taken); // still held, not taken twice
    QCOMPARE(second.tryLock(), DeviceLock::Result::Busy);
    // A refused tryLock leaves this object without the lock.
    QVERIFY(!second.isLocked());

    first->unlock();
    QVERIFY(!first->isLocked());
    QCOMPARE(second.tryLock(), DeviceLock::Result::Taken);
    // After unlock, first is an ordinary contender again and gets Busy while second holds the
    // lock.
    QCOMPARE(first->tryLock(), DeviceLock::Result::Busy);

    // A holder that goes away (closes its file, or dies) gives it back.
    second.unlock();
    QCOMPARE(first->tryLock(), DeviceLock::Result::Taken);
    // Destroying the holder without calling unlock still frees the lock, as second's successful
    // tryLock on the next line shows.
    first.reset();
    QCOMPARE(second.tryLock(), DeviceLock::Result::Taken);
    // The file stays: removing it under a waiting holder would let two in.
    QVERIFY(QFileInfo::exists(path));
}

void TestDeviceLock::linkAtTheNameIsNotFollowed()
{
    const QString path = DeviceLock::pathFor(0x1209, 0x0002);
    const QString target = m_runtime->filePath(QStringLiteral("someone-elses-file"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // On Unix QFile::link creates a symbolic link at the lock path that points at the other file.
    QVERIFY(QFile::link(target, path));

    DeviceLock lock(path);
    // ignoreMessage also fails the test if this debug message is never printed.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Device lock: cannot open"));
    QCOMPARE(lock.tryLock(), DeviceLock::Result::Unavailable);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The target's content is untouched, so nothing was written or truncated through the link.
    QCOMPARE(f.readAll(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestDeviceLock)
#include "tst_devicelock.moc"
