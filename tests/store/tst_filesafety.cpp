// What the store writes stays with the user and inside modules/: files it
// creates are private, nothing is written through a symbolic link, values
// and files far beyond what the program writes are refused, and a damaged
// file that is written again is not reported as a failed write.
#include "store/filereplace.h"
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using StoreOperation = std::function<void(SettingsStore &, const QString &root)>;
// Registering the type lets a std::function be a data column, so each row carries the store
// operation to run.
Q_DECLARE_METATYPE(StoreOperation)

class TstFileSafety : public QObject
{
    Q_OBJECT

private slots:
    // Each operation that creates or replaces a file must leave it at mode 0600. This covers files
    // inside modules/ as well as exports to a path the user chose.
    void filesTheStoreWritesAreOwnerOnly_data()
    {
        QTest::addColumn<StoreOperation>("operation");
        QTest::addColumn<QString>("file"); // relative to the root

        QTest::newRow("new macro") << StoreOperation([](SettingsStore &s, const QString &) {
            s.createMacroIni(QStringLiteral("m"), 0);
        }) << "modules/macro/m.bin";
        QTest::newRow("imported macro")
            << StoreOperation([](SettingsStore &s, const QString &root) {
                   s.loadMacroFile(QStringLiteral("m"), root + "/in.mc");
               })
            << "modules/macro/m.bin";
        QTest::newRow("exported macro")
            << StoreOperation([](SettingsStore &s, const QString &root) {
                   s.createMacroIni(QStringLiteral("m"), 0);
                   s.saveMacroFile(QStringLiteral("m"), root + "/out.mc");
               })
            << "out.mc";
        QTest::newRow("exported profile")
            << StoreOperation([](SettingsStore &s, const QString &root) {
                   s.saveProfile(0, root + "/out.pf");
               })
            << "out.pf";
        // p8.bin is removed first, so choosing profile 7 and setting a value must create profile
        // 8's file. In the same way, resetProfile(2) below writes p3.bin.
        QTest::newRow("profile written for the first time")
            << StoreOperation([](SettingsStore &s, const QString &root) {
                   QFile::remove(root + "/modules/setting/p8.bin");
                   s.setCurrentProfile(7);
                   s.setData(QStringLiteral("mouse/reportRate"), 1);
               })
            << "modules/setting/p8.bin";
        QTest::newRow("reset profile")
            << StoreOperation([](SettingsStore &s, const QString &) { s.resetProfile(2); })
            << "modules/setting/p3.bin";
    }
    void filesTheStoreWritesAreOwnerOnly()
    {
        QFETCH(StoreOperation, operation);
        QFETCH(QString, file);
        StoreFixture fx;
        // The path is relative to modules/, so the macro to import lands at root/in.mc, where the
        // "imported macro" row reads it. The other rows ignore it.
        fx.write(QStringLiteral("../in.mc"), "[config]\ntotal=1\nrepeat=1\n[macro]\n0=\"1,A\"\n");
        SettingsStore store(fx.root());
        operation(store, fx.root());
        const QString path = fx.root() + QLatin1Char('/') + file;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // modeOf turns permission flags into octal bits, so 0600u rules out any group, other or
        // execute bit.
        QCOMPARE(StoreFixture::modeOf(path), 0600u);
    }

    void writesThroughLinksAreRefused_data()
    {
        QTest::addColumn<StoreOperation>("operation");
        QTest::addColumn<QString>("link"); // below modules/; a name without dot is a folder

        QTest::newRow("macro file") << StoreOperation([](SettingsStore &s, const QString &) {
            s.saveMacroIni(QStringLiteral("m"), {"1,A"}, 1);
        }) << "macro/m.bin";
        QTest::newRow("macro folder") << StoreOperation([](SettingsStore &s, const QString &) {
            s.createMacroIni(QStringLiteral("m"), 0);
        }) << "macro";
        QTest::newRow("profile") << StoreOperation([](SettingsStore &s, const QString &) {
            s.setData(QStringLiteral("mouse/reportRate"), 0);
        }) << "setting/p1.bin";
        QTest::newRow("profile reset")
            << StoreOperation([](SettingsStore &s, const QString &) { s.resetProfile(0); })
            << "setting/p1.bin";
        QTest::newRow("configuration") << StoreOperation([](SettingsStore &s, const QString &) {
            s.setGlobalData(QStringLiteral("mouse/profileNo"), 3);
        }) << "setting/apConfig.bin";
        QTest::newRow("name list") << StoreOperation([](SettingsStore &s, const QString &) {
            s.updateNameList(0, {"a", "b"});
        }) << "setting/name.bin";
        QTest::newRow("gun presets") << StoreOperation([](SettingsStore &s, const QString &) {
            s.saveGunData(1, {"n", "L-Click", 1, 2, 3, 4});
        }) << "gun/gunData.bin";
    }
    void writesThroughLinksAreRefused()
    {
        QFETCH(StoreOperation, operation);
        QFETCH(QString, link);
        StoreFixture fx;
        QTemporaryDir outside;
        const QString linkPath = fx.path(link);
        // A row whose path has no dot ("macro") turns a whole folder into a link, while
        // "macro/m.bin" and the others turn a single file into a link.
        const bool folder = !link.contains(QLatin1Char('.'));
        // The link points out of modules/, at a file holding what was there
        // (or an empty macro), or at an empty folder.
        const QString target = outside.filePath(QStringLiteral("target"));
        if (!folder) {
            // The target gets the file's present content, or an empty macro when nothing could be
            // read. That way the store would find a readable file through the link.
            QByteArray content = fx.read(link);
            if (content.isEmpty())
                content = "[config]\ntotal=0\nrepeat=1\n";
            QFile::remove(linkPath);
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        QDir().mkpath(QFileInfo(linkPath).absolutePath());
        // A folder row links to the temporary directory itself, and a file row links to the target
        // file inside it.
        QVERIFY(QFile::link(folder ? outside.path() : target, linkPath));
        // The snapshot takes the file names in the temporary directory plus the target's content,
        // so it catches both a new file appearing outside and a changed target.
        const auto outsideNow = [&] {
            QStringList state = QDir(outside.path()).entryList(QDir::Files);
            QFile f(target);
            if (f.open(QIODevice::ReadOnly))
                state << QString::fromUtf8(f.readAll());
            return state;
        };
        const QStringList before = outsideNow();

        SettingsStore store(fx.root());
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        operation(store, fx.root());
        // Nothing outside may change, the link must not be replaced by a plain file, and the
        // refusal must name the symbolic link.
        QCOMPARE(outsideNow(), before);
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QVERIFY(!refused.isEmpty());
        QVERIFY(refused.first().first().toString().contains(QLatin1String("symbolic link")));
    }

    void oversizedWritesAreRefused_data()
    {
        QTest::addColumn<StoreOperation>("operation");
        QTest::addColumn<QString>("file");
        // Each row breaks one bound. refusedText is a piece of the refused data that must not
        // appear in the file afterwards.
        QTest::addColumn<QByteArray>("refusedText"); // must not reach the file

        // The value is one character beyond kMaxValueBytes, and 16 x's in a row are enough to show
        // whether any of it landed.
        const QString huge(SettingsStore::kMaxValueBytes + 1, QLatin1Char('x'));
        const QByteArray xs(16, 'x');
        QTest::newRow("value") << StoreOperation([huge](SettingsStore &s, const QString &) {
            s.setData(QStringLiteral("mouse/big"), huge);
        }) << "setting/p1.bin" << xs;
        QTest::newRow("list") << StoreOperation([huge](SettingsStore &s, const QString &) {
            // Each item is a 40000-character slice of the huge value.
            s.setDataList(QStringLiteral("mouse/big"), {huge.left(40000), huge.left(40000)});
        }) << "setting/p1.bin" << xs;
        QTest::newRow("configuration value")
            << StoreOperation([huge](SettingsStore &s, const QString &) {
                   s.setGlobalData(QStringLiteral("common/name"), huge);
               })
            << "setting/apConfig.bin" << xs;
        QTest::newRow("name list") << StoreOperation([huge](SettingsStore &s, const QString &) {
            // The list holds 100 names of 1000 characters each.
            s.updateNameList(0, QStringList(100, huge.left(1000)));
        }) << "setting/name.bin" << xs;
        // Small values that would take a file beyond the bound.
        QTest::newRow("file grown too large")
            << StoreOperation([](SettingsStore &s, const QString &root) {
                   QFile f(root + "/modules/setting/p1.bin");
                   if (f.open(QIODevice::Append))
                       f.write("\n[filler]\nf=" + QByteArray(kMaxSettingsFileBytes, 'f') + "\n");
                   s.setData(QStringLiteral("mouse/reportRate"), 0);
               })
            << "setting/p1.bin" << QByteArray("reportRate=0");
        QTest::newRow("macro of too many actions")
            << StoreOperation([](SettingsStore &s, const QString &) {
                   s.createMacroIni(QStringLiteral("m"), 0);
                   s.saveMacroIni(QStringLiteral("m"),
                                  QStringList(SettingsStore::kMaxMacroActions + 1, "0,10"), 1);
               })
            << "macro/m.bin" << QByteArray("0,10");
    }
    void oversizedWritesAreRefused()
    {
        QFETCH(StoreOperation, operation);
        QFETCH(QString, file);
        QFETCH(QByteArray, refusedText);
        StoreFixture fx;
        SettingsStore store(fx.root());
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        operation(store, fx.root());
        // Exactly one refusal is expected per row, so the createMacroIni in the macro row must
        // succeed without reporting anything.
        QCOMPARE(refused.size(), 1);
        QVERIFY(!fx.read(file).contains(refusedText));
    }

    // A key must have both a group and a name. An empty key, a bare group, or a group ending in a
    // slash or backslash is refused, both for null values and for text.
    void keysThatNameNoSettingAreRefused_data()
    {
        QTest::addColumn<StoreOperation>("operation");
        QTest::addColumn<QString>("file");

        const QVariant null = QVariant::fromValue(nullptr);
        QTest::newRow("setData empty key, null")
            << StoreOperation([null](SettingsStore &s, const QString &) { s.setData("", null); })
            << "setting/p1.bin";
        QTest::newRow("setData empty key, text")
            << StoreOperation([](SettingsStore &s, const QString &) { s.setData("", "x"); })
            << "setting/p1.bin";
        QTest::newRow("setDataList empty key")
            << StoreOperation([](SettingsStore &s, const QString &) {
                   s.setDataList("", {1, 2});
               })
            << "setting/p1.bin";
        QTest::newRow("setData bare group, null")
            << StoreOperation(
                   [null](SettingsStore &s, const QString &) { s.setData("mouse", null); })
            << "setting/p1.bin";
        QTest::newRow("setData group and slash, null")
            << StoreOperation([null](SettingsStore &s, const QString &) {
                   s.setData("mouseKeyMatrix/", null);
               })
            << "setting/p1.bin";
        QTest::newRow("setData group and backslash, null")
            << StoreOperation(
                   [null](SettingsStore &s, const QString &) { s.setData("mouse\\", null); })
            << "setting/p1.bin";
        QTest::newRow("setGlobalData empty key, null")
            << StoreOperation(
                   [null](SettingsStore &s, const QString &) { s.setGlobalData("", null); })
            << "setting/apConfig.bin";
        QTest::newRow("setGlobalData bare group, null")
            << StoreOperation(
                   [null](SettingsStore &s, const QString &) { s.setGlobalData("mouse", null); })
            << "setting/apConfig.bin";
        // An empty first argument to setXySensitivity is refused with the same key message as an
        // empty key.
        QTest::newRow("setXySensitivity without index")
            << StoreOperation([](SettingsStore &s, const QString &) { s.setXySensitivity("", 3); })
            << "setting/p1.bin";
    }
    void keysThatNameNoSettingAreRefused()
    {
        QFETCH(StoreOperation, operation);
        QFETCH(QString, file);
        StoreFixture fx;
        const QByteArray before = fx.read(file);
        SettingsStore store(fx.root());
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        operation(store, fx.root());
        // The file's bytes must stay identical, and the single refusal must name the expected key
        // form.
        QCOMPARE(fx.read(file), before);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().first().toString().contains(
                     QLatin1String("refused: a setting is named <group>/<name>")),
                 qPrintable(refused.first().first().toString()));
    }

    // There are eight rows: for a profile export and for a macro export, the chosen path is a
    // FIFO, a folder, a link to a FIFO, or a link to a file that does not exist.
    void exportsWriteOnlyToFilesOrNewPaths_data()
    {
        QTest::addColumn<bool>("macro");
        QTest::addColumn<QString>("target"); // what lies at the chosen path
        for (bool macro : {false, true}) {
            const char *what = macro ? "macro to " : "profile to ";
            for (const char *target : {"fifo", "folder", "link to a fifo", "dangling link"})
                QTest::newRow(qPrintable(QLatin1String(what) + QLatin1String(target)))
                    << macro << QString::fromLatin1(target);
        }
    }
    void exportsWriteOnlyToFilesOrNewPaths()
    {
        QFETCH(bool, macro);
        QFETCH(QString, target);
        StoreFixture fx;
        const QString chosen = fx.root() + QStringLiteral("/chosen");
        const QString fifo = fx.root() + QStringLiteral("/fifo");
        // The FIFO is made in every row. Depending on the row it is then moved to the chosen path,
        // linked to, or left unused.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (target == QLatin1String("fifo"))
            QVERIFY(QFile::rename(fifo, chosen));
        else if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(chosen));
        else if (target == QLatin1String("link to a fifo"))
            QVERIFY(QFile::link(fifo, chosen));
        else
            QVERIFY(QFile::link(fx.root() + QStringLiteral("/nothing"), chosen));
        // lstat reports the type bits of the path itself without following a link, so a replaced
        // or followed path shows up as a different kind. -1 means nothing is there.
        const auto kind = [&chosen] {
            struct stat st;
            if (::lstat(QFile::encodeName(chosen).constData(), &st) != 0)
                return -1;
            return int(st.st_mode & S_IFMT);
        };
        const int before = kind();

        SettingsStore store(fx.root());
        // The macro is created before the spy starts, so its own write is not counted as a
        // refusal.
        store.createMacroIni(QStringLiteral("m"), 0);
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        if (macro)
            store.saveMacroFile(QStringLiteral("m"), chosen);
        else
            store.saveProfile(0, chosen);
        // The path must keep its kind, the dangling link's target must not be created, and exactly
        // one refusal must be reported.
        QCOMPARE(kind(), before);
        QVERIFY(!QFileInfo::exists(fx.root() + QStringLiteral("/nothing")));
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused.first().first().toString().contains(QLatin1String("refused")));
    }

    void damagedFileIsWrittenWithoutFalseFailure_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("written");

        // Lines the reader cannot parse: the write replaces them and works.
        QTest::newRow("unterminated quote and group")
            << QByteArray("[mouse]\nreportRate=3\n\"unterminated\n[broken\n") << true;
        // The file is a folder: the write really fails and is reported.
        QTest::newRow("not a file") << QByteArray() << false;
    }
    void damagedFileIsWrittenWithoutFalseFailure()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, written);
        StoreFixture fx;
        const QString p2 = fx.path(QStringLiteral("setting/p2.bin"));
        // p2.bin is removed so it can be replaced either by damaged text or by a folder of the
        // same name.
        QVERIFY(QFile::remove(p2));
        if (written)
            fx.write(QStringLiteral("setting/p2.bin"), content);
        else
            QVERIFY(QDir().mkpath(p2));

        // MessageLog collects debug output. A write that works must not log "could not be
        // written", and a real failure must.
        MessageLog log;
        SettingsStore store(fx.root());
        QSignalSpy failed(&store, &SettingsStore::writeFailed);
        // Profile index 1 is stored in p2.bin.
        store.setCurrentProfile(1);
        store.setData(QStringLiteral("mouse/dpiCount"), 6);
        store.setData(QStringLiteral("mouse/scrollRate"), 4);
        QCOMPARE(MessageLog::contains(QStringLiteral("could not be written")), !written);
        QCOMPARE(failed.isEmpty(), written);
        if (written) {
            QSettings back(p2, QSettings::IniFormat);
            QCOMPARE(back.status(), QSettings::NoError);
            QCOMPARE(back.value("mouse/dpiCount").toString(), QStringLiteral("6"));
            QCOMPARE(back.value("mouse/scrollRate").toString(), QStringLiteral("4"));
            // reportRate=3 comes from the parsable part of the damaged file and must survive the
            // rewrite next to the two new values.
            QCOMPARE(back.value("mouse/reportRate").toString(), QStringLiteral("3"));
        }
    }
};

// QTEST_GUILESS_MAIN runs the test slots under a QCoreApplication with no widgets.
QTEST_GUILESS_MAIN(TstFileSafety)
#include "tst_filesafety.moc"
