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
    store.setFileDialog([&](const FileDialogRequest &) { return root + "/import.pf"; });
    if (op == "setData") {
        store.setCurrentProfile(2);
        store.setData(QStringLiteral("mouse/reportRate"), 0);
    } else if (op == "setDataList") {
        store.setDataList(QStringLiteral("mouse/dpiValueArray"),
                          {100, 200, 300, 400, 500, 600, 700, 800});
    } else if (op == "setGlobalData") {
        store.setGlobalData(QStringLiteral("mouse/profileNo"), 5);
    } else if (op == "loadProfile") {
        store.loadProfile(1);
    } else if (op == "updataNameList") {
        store.updataNameList(0, {"Macro_7", "Macro_8"});
    } else if (op == "mouseSaveGundata") {
        store.mouseSaveGundata(4, {"UNP9", "L-Click", 20, 0, 33, 0});
    } else if (op == "dieHoldingTheLock") {
        // Killed while writing: the file's lock stays behind.
        QLockFile lock(root + "/modules/setting/p1.bin.lock");
        if (lock.tryLock(0))
            dieNow();
        std::_Exit(4);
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
        QTest::newRow("updataNameList") << "updataNameList"
                                        << "setting/name.bin"
                                        << "macro/macroName"
                                        << "Macro_7|Macro_8";
        QTest::newRow("mouseSaveGundata") << "mouseSaveGundata"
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
