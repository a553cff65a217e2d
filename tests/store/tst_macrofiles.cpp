/*
 * Qt Test cases for SettingsStore's macro files under macro/<name>.bin: create, save, load,
 * delete, rename, import and export. They also cover how renames and deletes reach the macro
 * bindings kept in the setting/pN.bin profile files. loadMacroIni returns the action strings with
 * the repeat count as the last element, and saveMacroIni only writes to a file that createMacroIni
 * has already made. Names are checked before any file is touched, and a refused name leaves the
 * fixture root's listing unchanged. Profile files are written with QSettings inside their own
 * scope, so they are flushed before the store reads them.
 */
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// Path relative to the fixture root; for example, "m" gives "macro/m.bin".
QString macroFile(const QString &name)
{
    return QStringLiteral("macro/") + name + QStringLiteral(".bin");
}

// Lists the keys of one INI group, so a test can see exactly which action entries a save left
// behind.
QStringList sectionKeys(const QString &path, const QString &group)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    return s.childKeys();
}

// Binds macro button n of profile p to a macro: the button record and the name.
void bind(QSettings &profile, int button, int macroButton, const QString &name)
{
    // The button record carries the macro button number as its third field, and the macro's name
    // is stored separately under mouseMacroKey. Both are set here so that a rename or delete has a
    // real binding to follow.
    profile.setValue(QStringLiteral("mouseKeyMatrix/%1").arg(button),
                     QStringList{"4", "0", QString::number(macroButton), "0"});
    profile.setValue(QStringLiteral("mouseMacroKey/%1").arg(macroButton), name);
}

} // namespace

class TstMacroFiles : public QObject
{
    Q_OBJECT

private slots:
    void createWritesTheConfigSection()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // createMacroIni answers with a QVariant holding a bool, which is true when it made the
        // file.
        QCOMPARE(store.createMacroIni(QStringLiteral("Macro_0"), 0), QVariant(true));
        QSettings file(fx.path(macroFile("Macro_0")), QSettings::IniFormat);
        // A new macro with a total of 0 has only the config group, and no macro group yet.
        QCOMPARE(file.childGroups(), QStringList{"config"});
        QCOMPARE(file.value("config/index").toString(), QStringLiteral("0"));
        QCOMPARE(file.value("config/total").toString(), QStringLiteral("0"));
        QCOMPARE(file.value("config/repeat").toString(), QStringLiteral("1"));
        QCOMPARE(file.value("config/did").toString(), QStringLiteral("-1"));
        // With no actions, the load gives only the repeat count, "1".
        QCOMPARE(store.loadMacroIni(QStringLiteral("Macro_0")), QStringList{"1"});
    }

    void createLeavesAnExistingMacroAlone()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        QCOMPARE(store.createMacroIni(QStringLiteral("m"), 0), QVariant(true));
        store.saveMacroIni(QStringLiteral("m"), {"1,A", "2,A"}, 3);
        const QByteArray before = fx.read(macroFile("m"));
        // A second create under the same name returns false and leaves both the bytes and the
        // actions as they were.
        QCOMPARE(store.createMacroIni(QStringLiteral("m"), 7), QVariant(false));
        QCOMPARE(fx.read(macroFile("m")), before);
        QCOMPARE(store.loadMacroIni(QStringLiteral("m")), (QStringList{"1,A", "2,A", "3"}));
    }

    void emptyMacroFileIsAbsent()
    {
        // What a writer killed while creating a macro used to leave.
        StoreFixture fx;
        // A zero-byte file counts as no macro. The load is empty, the save is refused, and a
        // create replaces the file with a fresh one.
        fx.write(macroFile("m"), QByteArray());
        SettingsStore store(fx.root());
        QVERIFY(store.loadMacroIni(QStringLiteral("m")).isEmpty());
        QCOMPARE(store.saveMacroIni(QStringLiteral("m"), {"1,A"}, 1), QVariant(false));
        QCOMPARE(store.createMacroIni(QStringLiteral("m"), 3), QVariant(true));
        QSettings file(fx.path(macroFile("m")), QSettings::IniFormat);
        QCOMPARE(file.value("config/index").toString(), QStringLiteral("3"));
        QCOMPARE(store.loadMacroIni(QStringLiteral("m")), QStringList{"1"});
        // Nothing but the macro is left in its folder.
        QCOMPARE(QDir(fx.path(QStringLiteral("macro"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"m.bin"});
        // The created file has mode 0600: the owner can read and write it, and no one else has
        // access.
        QCOMPARE(StoreFixture::modeOf(fx.path(macroFile("m"))), 0600u);
    }

    void namesThatAreFileNamesWork_data()
    {
        QTest::addColumn<QString>("name");
        // Each row is a name that is still one file name directly below macro/. The 240-character
        // row is accepted, while a 250-character name is refused further down.
        QTest::newRow("two dots inside") << QStringLiteral("a..b");
        QTest::newRow("leading dots") << QStringLiteral("..m");
        QTest::newRow("backslash") << QStringLiteral("x\\y");
        QTest::newRow("240 bytes") << QString(240, QLatin1Char('n'));
    }
    void namesThatAreFileNamesWork()
    {
        QFETCH(QString, name);
        StoreFixture fx;
        {
            QSettings profile(fx.path(QStringLiteral("setting/p1.bin")), QSettings::IniFormat);
            // Profile p1.bin binds button 2 to macro button 3, which is named "old". The closing
            // brace destroys the QSettings, so the write reaches disk before the store is built.
            bind(profile, 2, 3, QStringLiteral("old"));
        }
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("old"), 0);
        store.saveMacroIni(QStringLiteral("old"), {"0,20"}, 2);
        // A rename the editor makes, and the edits that follow it, land.
        QCOMPARE(store.modifyMacroNameUpdateProfile(QStringLiteral("old"), name), QVariant(true));
        // After the rename, the binding in the current profile names the new macro.
        QCOMPARE(store.getData(QStringLiteral("mouseMacroKey/3"), false).toString(), name);
        QCOMPARE(store.saveMacroIni(name, {"0,30", "0,40"}, 5), QVariant(true));
        QCOMPARE(store.loadMacroIni(name), (QStringList{"0,30", "0,40", "5"}));
        QCOMPARE(QDir(fx.path(QStringLiteral("macro"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name + QStringLiteral(".bin")});
        // The file can also be deleted under its new name.
        QCOMPARE(store.deleteMacroIni(name), QVariant(true));
    }

    void saveReplacesActions()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("m"), 5);
        QCOMPARE(store.saveMacroIni(QStringLiteral("m"), {"1,A", "0,50", "2,A"}, 3),
                 QVariant(true));
        // The second save gives two actions after an earlier three. The macro group is rewritten,
        // so key "2" from the first save is gone and the total becomes 2. The index 5 set by
        // createMacroIni is kept.
        QCOMPARE(store.saveMacroIni(QStringLiteral("m"), {"3,MS-L", "4,MS-L"}, 7), QVariant(true));
        QCOMPARE(sectionKeys(fx.path(macroFile("m")), "macro"), (QStringList{"0", "1"}));
        QSettings file(fx.path(macroFile("m")), QSettings::IniFormat);
        QCOMPARE(file.value("config/total").toString(), QStringLiteral("2"));
        QCOMPARE(file.value("config/index").toString(), QStringLiteral("5"));
        QCOMPARE(file.value("config/did").toString(), QStringLiteral("-1"));
        QCOMPARE(store.loadMacroIni(QStringLiteral("m")), (QStringList{"3,MS-L", "4,MS-L", "7"}));
    }

    void keyPressActionKeepsItsComma()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("m"), 0);
        store.saveMacroIni(QStringLiteral("m"), {"1,A"}, 1);
        // "1,A" holds a comma, so it is stored quoted. QSettings reads an unquoted comma value
        // back as a list.
        QVERIFY(fx.read(macroFile("m")).contains("0=\"1,A\"\n"));
        QCOMPARE(store.loadMacroIni(QStringLiteral("m")), (QStringList{"1,A", "1"}));
    }

    void saveWithoutFileCreatesNothing()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // Without an earlier createMacroIni, the save returns false and creates no file.
        QCOMPARE(store.saveMacroIni(QStringLiteral("ghost"), {"1,A"}, 1), QVariant(false));
        QVERIFY(!QFile::exists(fx.path(macroFile("ghost"))));
        QCOMPARE(store.loadMacroIni(QStringLiteral("ghost")), QStringList{});
    }

    void readsBoundCounts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        // Index 1 is missing below a total of 3 and reads as "0". The result is "1,A", "0", "2,A",
        // followed by the repeat count "2".
        QTest::newRow("gap below total")
            << QByteArray("[config]\ntotal=3\nrepeat=2\n[macro]\n0=\"1,A\"\n2=\"2,A\"\n")
            << QStringList{"1,A", "0", "2,A", "2"};
        // A negative total yields no actions, only the repeat count.
        QTest::newRow("negative total")
            << QByteArray("[config]\ntotal=-5\nrepeat=2\n") << QStringList{"2"};
        // A missing repeat value is read as "0".
        QTest::newRow("no repeat")
            << QByteArray("[config]\ntotal=1\n[macro]\n0=\"0,10\"\n") << QStringList{"0,10", "0"};
    }
    void readsBoundCounts()
    {
        QFETCH(QByteArray, content);
        StoreFixture fx;
        fx.write(macroFile("m"), content);
        SettingsStore store(fx.root());
        QTEST(store.loadMacroIni(QStringLiteral("m")), "expected");
    }

    void hostileTotalIsBounded_data()
    {
        QTest::addColumn<QByteArray>("total");
        // INT_MAX and 2^32 + 1 both go past the cap. Cut to 32 bits, 4294967297 would become 1 and
        // slip under it.
        QTest::newRow("largest int") << QByteArray("2147483647");
        // Beyond 32 bits: must not wrap round to 1.
        QTest::newRow("2^32 + 1") << QByteArray("4294967297");
    }
    void hostileTotalIsBounded()
    {
        QFETCH(QByteArray, total);
        StoreFixture fx;
        fx.write(macroFile("m"), "[config]\ntotal=" + total + "\nrepeat=1\n[macro]\n0=\"1,A\"\n");
        SettingsStore store(fx.root());
        // The store must log a debug message that names the total. ignoreMessage both expects that
        // message and keeps it out of the test output.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("has config/total " + total));
        const QStringList read = store.loadMacroIni(QStringLiteral("m"));
        // The result is capped at kMaxMacroActions actions plus the repeat count.
        QCOMPARE(read.size(), SettingsStore::kMaxMacroActions + 1);
    }

    void deleteRemovesTheFile()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("m"), 0);
        QCOMPARE(store.deleteMacroIni(QStringLiteral("m")), QVariant(true));
        QVERIFY(!QFile::exists(fx.path(macroFile("m"))));
        // Once the file is gone, a second delete reports false.
        QCOMPARE(store.deleteMacroIni(QStringLiteral("m")), QVariant(false));
    }

    void renameUpdatesTheInterfaceProfiles()
    {
        StoreFixture fx;
        fx.write(macroFile("Old"), "[config]\ntotal=0\nrepeat=1\n");
        // Profile indexes 0, 4 and 7 (files p1, p5 and p8) each bind button 2 to macro button 3 as
        // "Old", and hold an unrelated name under macro button 9.
        for (int p : {0, 4, 7}) {
            QSettings profile(fx.path(QStringLiteral("setting/p%1.bin").arg(p + 1)),
                              QSettings::IniFormat);
            bind(profile, 2, 3, QStringLiteral("Old"));
            profile.setValue("mouseMacroKey/9", QStringLiteral("Other"));
        }
        SettingsStore store(fx.root());
        QCOMPARE(store.modifyMacroNameUpdateProfile(QStringLiteral("Old"), QStringLiteral("New")),
                 QVariant(true));
        QVERIFY(QFile::exists(fx.path(macroFile("New"))));
        QVERIFY(!QFile::exists(fx.path(macroFile("Old"))));
        for (int p : {0, 4, 7}) {
            QSettings profile(fx.path(QStringLiteral("setting/p%1.bin").arg(p + 1)),
                              QSettings::IniFormat);
            // The rename reaches p1 and p5 but leaves p8 naming "Old". Names other than the
            // renamed one are never touched.
            QCOMPARE(profile.value("mouseMacroKey/3").toString(),
                     p == 7 ? QStringLiteral("Old") : QStringLiteral("New"));
            QCOMPARE(profile.value("mouseMacroKey/9").toString(), QStringLiteral("Other"));
        }
    }

    void renameOntoAnExistingMacroChangesNothing()
    {
        StoreFixture fx;
        {
            QSettings profile(fx.path(QStringLiteral("setting/p1.bin")), QSettings::IniFormat);
            bind(profile, 2, 3, QStringLiteral("A"));
        }
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("A"), 0);
        store.createMacroIni(QStringLiteral("B"), 0);
        store.saveMacroIni(QStringLiteral("B"), {"0,10"}, 4);
        // Renaming onto an existing macro returns false. The binding, A's content and B's content
        // all stay as they were.
        QCOMPARE(store.modifyMacroNameUpdateProfile(QStringLiteral("A"), QStringLiteral("B")),
                 QVariant(false));
        QCOMPARE(store.getData(QStringLiteral("mouseMacroKey/3"), false).toString(),
                 QStringLiteral("A"));
        QCOMPARE(store.loadMacroIni(QStringLiteral("A")), QStringList{"1"});
        QCOMPARE(store.loadMacroIni(QStringLiteral("B")), (QStringList{"0,10", "4"}));
        // Renaming a name that has no file also returns false.
        QCOMPARE(store.modifyMacroNameUpdateProfile(QStringLiteral("none"), QStringLiteral("C")),
                 QVariant(false));
    }

    void deleteRestoresFactoryRecordsOfMatchingButtons()
    {
        StoreFixture fx;
        // Profile indexes 0, 2 and 7 each bind button 2 to "M" and button 5 to "Other".
        for (int p : {0, 2, 7}) {
            QSettings profile(fx.path(QStringLiteral("setting/p%1.bin").arg(p + 1)),
                              QSettings::IniFormat);
            bind(profile, 2, 3, QStringLiteral("M"));
            bind(profile, 5, 6, QStringLiteral("Other"));
            // A record too short to name a macro button is left alone.
            profile.setValue("mouseKeyMatrix/9", QStringList{"4", "0"});
        }
        SettingsStore store(fx.root());
        store.deleteMacroUpdateProfile(QStringLiteral("M"));
        for (int p : {0, 2, 7}) {
            QSettings profile(fx.path(QStringLiteral("setting/p%1.bin").arg(p + 1)),
                              QSettings::IniFormat);
            const QStringList expected2 =
                p == 7 ? QStringList{"4", "0", "3", "0"} : QStringList{"0", "0", "242", "0"};
            QCOMPARE(profile.value("mouseKeyMatrix/2").toStringList(), expected2);
            QCOMPARE(profile.value("mouseKeyMatrix/5").toStringList(),
                     (QStringList{"4", "0", "6", "0"}));
            QCOMPARE(profile.value("mouseKeyMatrix/9").toStringList(), (QStringList{"4", "0"}));
            QCOMPARE(profile.value("mouseMacroKey/3").toString(), QStringLiteral("M"));
        }
    }

    void importTakesTheChosenMacroFile()
    {
        StoreFixture fx;
        fx.write(QStringLiteral("in.mc"), "[config]\ntotal=1\nrepeat=9\n[macro]\n0=\"1,B\"\n");
        SettingsStore store(fx.root());
        // The chosen file is copied byte for byte to macro/Macro_3.bin.
        QVERIFY(store.loadMacroFile(QStringLiteral("Macro_3"), fx.path(QStringLiteral("in.mc"))));
        QCOMPARE(fx.read(macroFile("Macro_3")), fx.read(QStringLiteral("in.mc")));
        QCOMPARE(store.loadMacroIni(QStringLiteral("Macro_3")), (QStringList{"1,B", "9"}));
    }

    void importIntoAnExistingNameKeepsIt()
    {
        StoreFixture fx;
        fx.write(QStringLiteral("in.mc"), "[config]\ntotal=0\nrepeat=9\n");
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("m"), 0);
        const QByteArray before = fx.read(macroFile("m"));
        // Importing into a name that already exists still returns true, but it leaves the existing
        // file as it was.
        QVERIFY(store.loadMacroFile(QStringLiteral("m"), fx.path("in.mc")));
        QCOMPARE(fx.read(macroFile("m")), before);
    }

    void importCancelledOrFailing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("content"); // written to answer below the root
        // The empty path is the cancelled case. It is the only row expected to fail without a
        // writeFailed signal.
        QTest::newRow("cancelled") << QString() << QByteArray();
        QTest::newRow("unreadable") << QStringLiteral("/nonexistent/in.mc") << QByteArray();
        // Only a settings file that holds a macro is taken.
        QTest::newRow("pipe") << QStringLiteral("fifo") << QByteArray();
        // A device that never reaches its end must still end in a refusal.
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QByteArray();
        QTest::newRow("random bytes")
            << QStringLiteral("r.mc") << QByteArray("\x01\xfe[\x00]=\x9c\n\x7f", 9);
        QTest::newRow("profile, not a macro")
            << QStringLiteral("p.mc") << QByteArray("[mouse]\nreportRate=1\n");
        QTest::newRow("actions without their group")
            << QStringLiteral("a.mc") << QByteArray("[config]\ntotal=2\nrepeat=1\n");
        QTest::newRow("total not a number")
            << QStringLiteral("t.mc") << QByteArray("[config]\ntotal=x\n[macro]\n0=\"1,A\"\n");
    }
    void importCancelledOrFailing()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, content);
        StoreFixture fx;
        // The named pipe has no writer, so the call must return false rather than wait on it.
        if (answer == QLatin1String("fifo")) {
            answer = fx.root() + QStringLiteral("/fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(answer).constData(), 0600), 0);
        } else if (!answer.isEmpty() && !answer.startsWith(QLatin1Char('/'))) {
            fx.write(QStringLiteral("../") + answer, content);
            answer = fx.root() + QLatin1Char('/') + answer;
        }
        SettingsStore store(fx.root());
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        QVERIFY(!store.loadMacroFile(QStringLiteral("m"), answer));
        // No failing case may leave a macro file behind.
        QVERIFY(!QFile::exists(fx.path(macroFile("m"))));
        QCOMPARE(refused.isEmpty(), answer.isEmpty());
    }

    void exportReplacesAnExistingFile()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.createMacroIni(QStringLiteral("m"), 0);
        store.saveMacroIni(QStringLiteral("m"), {"0,20"}, 2);
        // The old content is 3000 bytes, longer than the macro, so equal bytes afterwards show it
        // was replaced entirely rather than overwritten only at the start.
        fx.write(QStringLiteral("out.mc"), QByteArray(3000, 'q'));
        QVERIFY(store.hasMacroFile(QStringLiteral("m")));
        store.saveMacroFile(QStringLiteral("m"), fx.path(QStringLiteral("out.mc")));
        QCOMPARE(fx.read(QStringLiteral("out.mc")), fx.read(macroFile("m")));
    }

    void hostileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Each row is a name that is not one plain file name below macro/: a climbing path, a name
        // that is too long, an absolute path, the parent directory, a tab character, and the empty
        // string.
        QTest::newRow("climbing out") << QStringLiteral("../../evil");
        QTest::newRow("too long for a file name") << QString(250, QLatin1Char('n'));
        QTest::newRow("absolute") << QStringLiteral("/tmp/evil");
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("control character") << QStringLiteral("ev\til");
        QTest::newRow("empty") << QString();
    }
    void hostileNamesAreRefused()
    {
        QFETCH(QString, name);
        StoreFixture fx;
        SettingsStore store(fx.root());
        fx.write(QStringLiteral("in.mc"), "[config]\ntotal=0\nrepeat=1\n");
        store.createMacroIni(QStringLiteral("good"), 0);
        const auto before = QDir(fx.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QCOMPARE(store.createMacroIni(name, 0), QVariant(false));
        QCOMPARE(store.saveMacroIni(name, {"1,A"}, 1), QVariant(false));
        QCOMPARE(store.loadMacroIni(name), QStringList{});
        QCOMPARE(store.deleteMacroIni(name), QVariant(false));
        QCOMPARE(store.modifyMacroNameUpdateProfile(QStringLiteral("good"), name), QVariant(false));
        QCOMPARE(store.modifyMacroNameUpdateProfile(name, QStringLiteral("good2")),
                 QVariant(false));
        // The view asks for no file when these say no.
        QVERIFY(!SettingsStore::isMacroName(name));
        QVERIFY(!store.hasMacroFile(name));
        QVERIFY(!store.loadMacroFile(name, fx.path(QStringLiteral("in.mc"))));
        // With a refused name, the export must not write out.mc either.
        store.saveMacroFile(name, fx.root() + QStringLiteral("/out.mc"));

        QCOMPARE(QDir(fx.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(fx.path(QStringLiteral("macro"))).entryList(QDir::Files),
                 QStringList{"good.bin"});
        // The absolute name must not create a file outside the fixture either.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.bin")));
    }
};

QTEST_GUILESS_MAIN(TstMacroFiles)
#include "tst_macrofiles.moc"
