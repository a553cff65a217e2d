// Changes must be on disk when an operation returns, and a file must never be
// left half-written: a child process makes a change and is killed at once,
// or is killed in the middle of a stream of writes.
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdlib>

namespace {

[[noreturn]] void dieNow()
{
#ifdef Q_OS_UNIX
    std::raise(SIGKILL);
#endif
    std::_Exit(3);
}

// The child side: one operation on the store at root, then death without any
// clean-up (no destructors, no event loop).
int runChild(const QString &root, const QString &op)
{
    SettingsStore store(root);
    if (op == "setData") {
        store.setCurrentProfile(2);
        store.setData(QStringLiteral("mouse/reportRate"), 0);
    } else if (op == "setDataList") {
        store.setDataList(QStringLiteral("mouse/dpiValueArray"),
                          {100, 200, 300, 400, 500, 600, 700, 800});
    } else if (op == "setGlobalData") {
        store.setGlobalData(QStringLiteral("mouse/profileNo"), 5);
    } else if (op == "loadProfile") {
        store.loadProfile(1, root + "/import.pf");
    } else if (op == "updateNameList") {
        store.updateNameList(0, {"Macro_7", "Macro_8"});
    } else if (op == "saveGunData") {
        store.saveGunData(4, {"UNP9", "L-Click", 20, 0, 33, 0});
    } else if (op == "dieHoldingTheLock") {
        // Killed while writing: the file's lock stays behind.
        QLockFile lock(root + "/modules/setting/p1.bin.lock");
        if (lock.tryLock(0))
            dieNow();
        std::_Exit(4);
    } else if (op == "emptyLockBeforeStart" || op == "emptyLockAfterStart") {
        // A writer killed between making its lock file and naming itself in
        // it leaves the lock empty; the next write must not wait for it.
        const QString lock = root + "/modules/setting/p1.bin.lock";
        const auto leaveEmptyLock = [&lock] {
            QFile f(lock);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                std::_Exit(4);
        };
        if (op == "emptyLockBeforeStart") {
            leaveEmptyLock();
            SettingsStore later(root);
            later.setData(QStringLiteral("mouse/doubleRate"), 42);
        } else {
            leaveEmptyLock();
            store.setData(QStringLiteral("mouse/doubleRate"), 42);
        }
        std::_Exit(0);
    } else if (op == "streamSlowly") {
        // Writes until killed, as a script setting one value after another.
        for (int i = 0;; ++i) {
            store.setData(QStringLiteral("mouse/mouseRate"), i);
            QThread::msleep(2);
        }
    } else if (op == "stream") {
        // Writes until killed by the parent.
        for (int i = 0;; ++i)
            store.setData(QStringLiteral("mouse/mouseRate"), i);
    }
    dieNow();
}

QString valueIn(const QString &file, const QString &key)
{
    QSettings s(file, QSettings::IniFormat);
    const QVariant v = s.value(key);
    return v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char('|'))
                                                       : v.toString();
}

// Every key of the shipped profile must still be there.
void verifyCompleteProfile(const QString &file)
{
    QSettings s(file, QSettings::IniFormat);
    QCOMPARE(s.status(), QSettings::NoError);
    for (const char *key : {"mouse/reportRate", "mouse/dpiCount", "mouse/colorValue",
                            "mouseKeyMatrix/15", "mouseFwKeyMatrix/15", "selectGun/2"})
        QVERIFY2(s.contains(QLatin1String(key)), key);
    QCOMPARE(s.value("mouse/colorValue").toStringList().size(), 24);
}

} // namespace

class TstDurability : public QObject
{
    Q_OBJECT

private:
    static bool runAndKill(const QString &root, const QString &op, int killAfterMs = -1)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", root, op});
        if (!child.waitForStarted())
            return false;
        if (killAfterMs >= 0) {
            QTest::qWait(killAfterMs);
            child.kill();
        }
        return child.waitForFinished(30000) && child.exitStatus() == QProcess::CrashExit;
    }

private slots:
    void changeIsOnDiskWhenTheCallReturns_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("setData") << "setData"
                                 << "setting/p3.bin"
                                 << "mouse/reportRate"
                                 << "0";
        QTest::newRow("setDataList") << "setDataList"
                                     << "setting/p1.bin"
                                     << "mouse/dpiValueArray"
                                     << "100|200|300|400|500|600|700|800";
        QTest::newRow("setGlobalData") << "setGlobalData"
                                       << "setting/apConfig.bin"
                                       << "mouse/profileNo"
                                       << "5";
        QTest::newRow("loadProfile") << "loadProfile"
                                     << "setting/p2.bin"
                                     << "mouse/reportRate"
                                     << "2";
        QTest::newRow("updateNameList") << "updateNameList"
                                        << "setting/name.bin"
                                        << "macro/macroName"
                                        << "Macro_7|Macro_8";
        QTest::newRow("saveGunData") << "saveGunData"
                                     << "gun/gunData.bin"
                                     << "gunData/4"
                                     << "UNP9|L-Click|20|0|33|0";
    }
    void changeIsOnDiskWhenTheCallReturns()
    {
        QFETCH(QString, op);
        QFETCH(QString, file);
        StoreFixture fx;
        QByteArray imported = fx.read(QStringLiteral("setting/pD.bin"));
        imported.replace("reportRate=3", "reportRate=2");
        QFile import(fx.root() + "/import.pf");
        QVERIFY(import.open(QIODevice::WriteOnly));
        import.write(imported);
        import.close();

        QVERIFY(runAndKill(fx.root(), op));
        QFETCH(QString, key);
        QTEST(valueIn(fx.path(file), key), "expected");
        if (file.startsWith(QLatin1String("setting/p")))
            verifyCompleteProfile(fx.path(file));
    }

    void staleTemporariesAreRemovedAtStart()
    {
        StoreFixture fx;
        QVERIFY(runAndKill(fx.root(), "dieHoldingTheLock"));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("setting/p1.bin.lock"))));
        // Temporary copies a killed writer left (where the file system has
        // no unnamed temporary files): two minutes old, so stale.
        for (const char *name : {"setting/p1.bin.xY12z9", "macro/m.bin.Ab12Cd"}) {
            fx.write(QLatin1String(name), "[mouse]\n");
            QFile f(fx.path(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                  QFileDevice::FileModificationTime));
        }
        // A fresh copy may belong to a writer at work, and so may a lock
        // whose owner lives: both stay.
        fx.write(QStringLiteral("setting/p2.bin.Zz9Yy8"), "[mouse]\n");
        QLockFile held(fx.path(QStringLiteral("setting/p3.bin.lock")));
        QVERIFY(held.tryLock(0));

        SettingsStore store(fx.root());
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("setting/p1.bin.lock"))));
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("setting/p1.bin.xY12z9"))));
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("macro/m.bin.Ab12Cd"))));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("setting/p2.bin.Zz9Yy8"))));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("setting/p3.bin.lock"))));
        verifyCompleteProfile(fx.path(QStringLiteral("setting/p1.bin")));
    }

    void importSurvivesAConcurrentWriter()
    {
        // Another process keeps writing profile 0 while this one imports into
        // it: each import must still be there once that writer has written
        // again, not be merged away by a write that read the old file.
        StoreFixture fx;
        const QString importPath = fx.root() + QStringLiteral("/import.pf");
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--child", fx.root(), "streamSlowly"});
        QVERIFY(writer.waitForStarted());
        // Read from the bytes: a settings object of this process could serve
        // the file from its cache.
        const auto valueOnDisk = [&fx](const QByteArray &key) {
            const QByteArray bytes = fx.read(QStringLiteral("setting/p1.bin"));
            const qsizetype at = bytes.indexOf("\n" + key + "=");
            if (at < 0)
                return QByteArray();
            const qsizetype from = at + key.size() + 2;
            return bytes.mid(from, bytes.indexOf('\n', from) - from);
        };
        const auto writes = [&] { return valueOnDisk("mouseRate"); };
        QTRY_VERIFY_WITH_TIMEOUT(!writes().isEmpty(), 20000);

        SettingsStore store(fx.root());
        const QByteArray factory = fx.read(QStringLiteral("setting/pD.bin"));
        QStringList lost;
        for (int k = 1; k <= 40; ++k) {
            QByteArray imported = factory;
            imported.replace("[mouse]\n", "[mouse]\nimportMark=" + QByteArray::number(k) + "\n");
            fx.write(QStringLiteral("../import.pf"), imported);
            QVERIFY(store.loadProfile(0, importPath));
            // Two more writes of the other process: the one that may have
            // been under way, and one that surely began after the import.
            for (int w = 0; w < 2; ++w) {
                const QByteArray seen = writes();
                QTRY_VERIFY_WITH_TIMEOUT(writes() != seen, 20000);
            }
            if (valueOnDisk("importMark") != QByteArray::number(k))
                lost << QString::number(k);
        }
        writer.kill();
        writer.waitForFinished();
        QVERIFY2(lost.isEmpty(), qPrintable("imports reverted: " + lost.join(QLatin1Char(' '))));
    }

    void deadLockDoesNotHoldUpWrites_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("left before the start") << "emptyLockBeforeStart";
        QTest::newRow("left while running") << "emptyLockAfterStart";
    }
    void deadLockDoesNotHoldUpWrites()
    {
        QFETCH(QString, op);
        StoreFixture fx;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", fx.root(), op});
        QVERIFY(child.waitForStarted());
        // The toolkit alone would wait 30 seconds for the empty lock to age.
        const bool done = child.waitForFinished(15000);
        if (!done) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(done, "the write waited for a lock whose writer is gone");
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(valueIn(fx.path(QStringLiteral("setting/p1.bin")), "mouse/doubleRate"),
                 QStringLiteral("42"));
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("setting/p1.bin.lock"))));
    }

    void killedWhileWritingLeavesACompleteFile_data()
    {
        QTest::addColumn<int>("killAfterMs");
        QTest::newRow("early") << 50;
        QTest::newRow("later") << 300;
    }
    void killedWhileWritingLeavesACompleteFile()
    {
        QFETCH(int, killAfterMs);
        StoreFixture fx;
        QVERIFY(runAndKill(fx.root(), "stream", killAfterMs));
        verifyCompleteProfile(fx.path(QStringLiteral("setting/p1.bin")));
        bool isNumber = false;
        valueIn(fx.path(QStringLiteral("setting/p1.bin")), "mouse/mouseRate").toInt(&isNumber);
        QVERIFY(isNumber);

        // A lock left behind by the killed writer does not block the next one.
        SettingsStore store(fx.root());
        store.setData(QStringLiteral("mouse/doubleRate"), 42);
        QCOMPARE(valueIn(fx.path(QStringLiteral("setting/p1.bin")), "mouse/doubleRate"),
                 QStringLiteral("42"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TstDurability test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_durability.moc"
