/*
 * Checks how SettingsStore keeps settings in numbered profile files, in the global
 * setting/apConfig.bin and in the default setting/pD.bin. It also checks how whole profiles are
 * switched, copied, reset, imported and exported. Each test builds its own StoreFixture.
 * markProfiles writes each profile's own number into its file, so after an operation a file's
 * content shows where it came from. Out-of-range profile numbers and failed imports must leave
 * every file as it was.
 */
#include "store/filereplace.h"
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

QString profileFile(int n)
{
    // Profile numbers start at zero, but file names start at one: 0 gives setting/p1.bin and 2
    // gives setting/p3.bin.
    return QStringLiteral("setting/p%1.bin").arg(n + 1);
}

// Marks each profile file so a test can tell which one went where.
void markProfiles(StoreFixture &fx)
{
    // For example, p4.bin gets reportRate=3, so a file's origin can be read from its content
    // alone.
    for (int n = 0; n < SettingsStore::kProfileCount; ++n)
        fx.write(profileFile(n), "[mouse]\nreportRate=" + QByteArray::number(n) + "\n");
}

} // namespace

class TstProfiles : public QObject
{
    Q_OBJECT

private slots:
    // Rows pair a list given to setDataList with the line expected in profile 0's file, the
    // getData result and the getDataList result. getData gives a QStringList for several items, a
    // QString for one and an invalid variant for none.
    void textForm_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVariant>("dataRead");
        QTest::addColumn<QVariantList>("listRead");
        QTest::newRow("eight numbers")
            << QVariantList{400, 800, 1600, 3200, 4000, 5000, 6000, 7000}
            << QByteArray("key=400, 800, 1600, 3200, 4000, 5000, 6000, 7000")
            << QVariant(QStringList{"400", "800", "1600", "3200", "4000", "5000", "6000", "7000"})
            << QVariantList{"400", "800", "1600", "3200", "4000", "5000", "6000", "7000"};
        // A single item is saved without a comma, so it reads back as plain text, and getDataList
        // finds no list in it and returns empty.
        QTest::newRow("one item is plain text")
            << QVariantList{QStringLiteral("Solo")} << QByteArray("key=Solo")
            << QVariant(QStringLiteral("Solo")) << QVariantList{};
        // An empty list is written as the QSettings marker for an invalid variant, which reads
        // back as invalid.
        QTest::newRow("empty list")
            << QVariantList{} << QByteArray("key=@Invalid()") << QVariant() << QVariantList{};
        QTest::newRow("comma is quoted")
            << QVariantList{QStringLiteral("1,A"), QStringLiteral("x")}
            << QByteArray("key=\"1,A\", x") << QVariant(QStringList{"1,A", "x"})
            << QVariantList{"1,A", "x"};
    }
    void textForm()
    {
        QFETCH(QVariantList, list);
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setDataList(QStringLiteral("mouse/key"), list);
        QFETCH(QByteArray, line);
        // The file's text is the failure message, so a mismatch shows what was actually written.
        QVERIFY2(fx.read(profileFile(0)).contains("\n" + line + "\n"),
                 fx.read(profileFile(0)).constData());
        QTEST(store.getData(QStringLiteral("mouse/key"), false), "dataRead");
        QTEST(store.getDataList(QStringLiteral("mouse/key"), false), "listRead");
    }

    void nullRemovesTheKey_data()
    {
        QTest::addColumn<QVariant>("null");
        // A variant holding nullptr stands for a null value; storing it must delete the key, not
        // write a serialized value.
        QTest::newRow("null") << QVariant::fromValue(nullptr);
    }
    void nullRemovesTheKey()
    {
        QFETCH(QVariant, null);
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setData(QStringLiteral("mouse/scrollRate"), null);
        // The same null goes to the global settings, whose file is setting/apConfig.bin, as the
        // loop below checks.
        store.setGlobalData(QStringLiteral("mouse/keyCount"), null);
        // No opaque blob: the key is gone.
        for (const QString &file : {profileFile(0), QStringLiteral("setting/apConfig.bin")}) {
            QVERIFY(!fx.read(file).contains("@Variant"));
            QVERIFY(!fx.read(file).contains("scrollRate="));
            QVERIFY(!fx.read(file).contains("keyCount="));
        }
        // With the key gone, both reads give an invalid variant rather than an empty string.
        QVERIFY(!store.getData(QStringLiteral("mouse/scrollRate"), false).isValid());
        QVERIFY(!store.getGlobalData(QStringLiteral("mouse/keyCount")).isValid());
    }

    void plainTextIsNoList()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // Plain text stored with setData reads back unchanged, but getDataList finds no list in
        // it, and a key never written reads as invalid.
        store.setData(QStringLiteral("mouseMacroKey/3"), QStringLiteral("Macro_0"));
        QCOMPARE(store.getData(QStringLiteral("mouseMacroKey/3"), false).toString(),
                 QStringLiteral("Macro_0"));
        QVERIFY(store.getDataList(QStringLiteral("mouseMacroKey/3"), false).isEmpty());
        QVERIFY(!store.getData(QStringLiteral("mouse/absent"), false).isValid());
    }

    void currentProfileAndRecoveryReads()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setCurrentProfile(2);
        store.setData(QStringLiteral("mouse/reportRate"), 1);
        // After the switch to profile 2, setData writes only to p3.bin, while p1.bin keeps
        // reportRate=3.
        QVERIFY(fx.read(profileFile(2)).contains("reportRate=1\n"));
        QVERIFY(fx.read(profileFile(0)).contains("reportRate=3\n"));
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), false).toString(),
                 QStringLiteral("1"));
        // A true second argument reads 3 rather than the current profile's 1, so that read does
        // not come from the current profile's file.
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), true).toString(),
                 QStringLiteral("3"));
        // List reads take the same flag; mouseKeyMatrix/0 comes back as four strings.
        QCOMPARE(store.getDataList(QStringLiteral("mouseKeyMatrix/0"), true),
                 (QVariantList{"0", "0", "240", "0"}));
    }

    void profileNumbersOutsideTheRangeAreRefused()
    {
        StoreFixture fx;
        markProfiles(fx);
        SettingsStore store(fx.root());
        store.setCurrentProfile(1);
        // Profile 1 is valid, while 10 and -1 are refused, so the current profile stays 1.
        store.setCurrentProfile(10);
        store.setCurrentProfile(-1);
        QCOMPARE(store.currentProfile(), 1);
        // Fixture paths start one folder below the root, so ../out.pf is the same file as
        // root/out.pf, the target of the refused export below; its text must stay kept.
        fx.write(QStringLiteral("../out.pf"), "kept");
        // Reset, copy, load and save each get a number out of range; none may touch a file, and
        // loadProfile must answer false.
        store.resetProfile(10);
        store.copyProfile(-1, 0);
        store.copyProfile(0, 12);
        QVERIFY(!store.loadProfile(10, fx.path(profileFile(0))));
        store.saveProfile(-3, fx.root() + QStringLiteral("/out.pf"));
        QCOMPARE(fx.read(QStringLiteral("../out.pf")), QByteArray("kept"));
        for (int n = 0; n < SettingsStore::kProfileCount; ++n)
            QCOMPARE(fx.read(profileFile(n)),
                     "[mouse]\nreportRate=" + QByteArray::number(n) + "\n");
    }

    void importTakesTheChosenProfileFile()
    {
        StoreFixture fx;
        markProfiles(fx);
        // The imported text differs from every mark and adds currentDpiCount, so a copy to the
        // wrong profile or a partial read would show.
        fx.write(QStringLiteral("export.pf"), "[mouse]\nreportRate=2\ncurrentDpiCount=7\n");
        SettingsStore store(fx.root());
        store.setCurrentProfile(3);
        QVERIFY(store.loadProfile(3, fx.path(QStringLiteral("export.pf"))));
        // The import replaces p4.bin byte for byte with the chosen file.
        QCOMPARE(fx.read(profileFile(3)), fx.read(QStringLiteral("export.pf")));
        // The next read must see the imported value, so the store does not keep serving the old
        // content of the current profile.
        QCOMPARE(store.getData(QStringLiteral("mouse/currentDpiCount"), false).toString(),
                 QStringLiteral("7"));
        QCOMPARE(store.currentProfile(), 3);
    }

    void importCancelledOrFailingKeepsFiles_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("content"); // written to answer below the root
        // An empty path is the cancelled case; it must fail without a writeFailed signal.
        QTest::newRow("cancelled") << QString() << QByteArray();
        QTest::newRow("unreadable file") << QStringLiteral("/nonexistent/dir/x.pf") << QByteArray();
        // Only a settings file that holds a profile is taken.
        QTest::newRow("pipe") << QStringLiteral("fifo") << QByteArray();
        // /dev/zero never ends, so reading it whole would not finish.
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QByteArray();
        QTest::newRow("empty file") << QStringLiteral("empty.pf") << QByteArray("");
        // These bytes are not INI text.
        QTest::newRow("random bytes")
            << QStringLiteral("random.pf") << QByteArray("\x93\x00\xfa\x11[\x7f=\x02\n\xee", 10);
        // The text stops in the middle of a list, like a truncated copy.
        QTest::newRow("cut short") << QStringLiteral("cut.pf")
                                   << QByteArray("[mouse]\nreportRate=1\ndpiValueArray=400, 8");
        // The text is valid INI but has no mouse group, so it holds no profile.
        QTest::newRow("macro, not a profile")
            << QStringLiteral("macro.pf") << QByteArray("[config]\ntotal=0\nrepeat=1\n");
        // A valid profile is padded past kMaxSettingsFileBytes, so only its size can cause the
        // refusal.
        QTest::newRow("too large") << QStringLiteral("large.pf")
                                   << QByteArray("[mouse]\nreportRate=1\n[pad]\np=" +
                                                 QByteArray(kMaxSettingsFileBytes, 'p') + "\n");
    }
    void importCancelledOrFailingKeepsFiles()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, content);
        StoreFixture fx;
        markProfiles(fx);
        // Relative answers are written one folder above the fixture base, which is the root, and
        // turned into absolute paths there; absolute answers are used as given.
        if (answer == QLatin1String("fifo")) {
            answer = fx.root() + QStringLiteral("/fifo");
            // mkfifo must succeed, or the pipe row would test nothing.
            QCOMPARE(::mkfifo(QFile::encodeName(answer).constData(), 0600), 0);
        } else if (!answer.isEmpty() && !answer.startsWith(QLatin1Char('/'))) {
            fx.write(QStringLiteral("../") + answer, content);
            answer = fx.root() + QLatin1Char('/') + answer;
        }
        SettingsStore store(fx.root());
        // The spy records each writeFailed emission made during the load.
        QSignalSpy refused(&store, &SettingsStore::writeFailed);
        QVERIFY(!store.loadProfile(0, answer));
        // A refusal is said; cancelling is not.
        QCOMPARE(refused.isEmpty(), answer.isEmpty());
        // Whatever the reason for failing, every profile file must still hold only its own mark.
        for (int n = 0; n < SettingsStore::kProfileCount; ++n)
            QCOMPARE(fx.read(profileFile(n)),
                     "[mouse]\nreportRate=" + QByteArray::number(n) + "\n");
        // Profile 0 is current and must still read its own mark 0, so no half-loaded data is
        // served.
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), false).toString(),
                 QStringLiteral("0"));
    }

    void damagedProfileIsRestoredAtStart_data()
    {
        QTest::addColumn<QByteArray>("content"); // "half": the first half of the default
        QTest::addColumn<bool>("restored");
        // Each of these rows leaves p3.bin unreadable or without a profile, so starting the store
        // must replace it with pD.bin.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("half") << QByteArray("half") << true;
        QTest::newRow("garbage") << QByteArray("\x93\x00\xfa\x11[\x7f=\x02\n\xee", 10) << true;
        QTest::newRow("unparsable") << QByteArray("[mouse]\nreportRate=1\n[mouseKey\n") << true;
        QTest::newRow("no profile group") << QByteArray("[config]\ntotal=0\n") << true;
        // A file with a mouse group counts as a whole profile, even with one key, and is kept as
        // written.
        QTest::newRow("a short whole profile stays")
            << QByteArray("[mouse]\nreportRate=1\n") << false;
    }
    void damagedProfileIsRestoredAtStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, restored);
        StoreFixture fx;
        // The default is read before the store starts, so the comparisons use the fixture's copy
        // as shipped.
        const QByteArray factory = fx.read(QStringLiteral("setting/pD.bin"));
        // The word half is replaced by the first half of the default's bytes, which gives a
        // profile cut off in the middle.
        if (content == "half")
            content = factory.left(factory.size() / 2);
        fx.write(profileFile(2), content);

        // Only constructing the store runs the check; nothing else is called before the
        // comparison.
        SettingsStore store(fx.root());
        QCOMPARE(fx.read(profileFile(2)), restored ? factory : content);
        // repairs() holds one message for the restored file, naming its path and saying it was
        // restored from the default profile.
        QCOMPARE(store.repairs().size(), restored ? 1 : 0);
        if (restored)
            QVERIFY2(store.repairs().first().contains(fx.path(profileFile(2))) &&
                         store.repairs().first().contains(QLatin1String("restored from the "
                                                                        "default profile")),
                     qPrintable(store.repairs().first()));
        // The next change is made to the whole profile, not to a stub.
        store.setCurrentProfile(2);
        // After a restore, this write must keep the rest of the default, so mouseFwKeyMatrix/15
        // still has its four values.
        store.setData(QStringLiteral("mouse/scrollRate"), 7);
        if (restored) {
            QSettings back(fx.path(profileFile(2)), QSettings::IniFormat);
            QCOMPARE(back.value("mouse/scrollRate").toString(), QStringLiteral("7"));
            QCOMPARE(back.value("mouseFwKeyMatrix/15").toStringList().size(), 4);
        }
        // Other profiles are not touched.
        QCOMPARE(fx.read(profileFile(1)), factory);
    }

    void exportReplacesAnExistingFile()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setData(QStringLiteral("mouse/scrollRate"), 1000);
        // The target already holds 5000 bytes of z; the full comparison below catches any leftover
        // z or any text added to the end instead of a replacement.
        fx.write(QStringLiteral("out.pf"), QByteArray(5000, 'z'));
        store.saveProfile(0, fx.path(QStringLiteral("out.pf")));
        QCOMPARE(fx.read(QStringLiteral("out.pf")), fx.read(profileFile(0)));
        QVERIFY(fx.read(QStringLiteral("out.pf")).contains("scrollRate=1000"));
    }

    void copyProfile_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("src");
        QTest::newRow("0 from 3") << 0 << 3;
        QTest::newRow("4 from 1") << 4 << 1;
        // Copying a profile onto itself must leave every file as it was.
        QTest::newRow("same profile") << 5 << 5;
    }
    void copyProfile()
    {
        QFETCH(int, dest);
        QFETCH(int, src);
        StoreFixture fx;
        markProfiles(fx);
        SettingsStore store(fx.root());
        store.copyProfile(dest, src);
        for (int n = 0; n < SettingsStore::kProfileCount; ++n) {
            // Only dest changes, taking src's mark; for example, row 4 from 1 expects p5.bin to
            // hold reportRate=1.
            const int expected = n == dest ? src : n;
            QCOMPARE(fx.read(profileFile(n)),
                     "[mouse]\nreportRate=" + QByteArray::number(expected) + "\n");
        }
        store.setCurrentProfile(dest);
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), false).toInt(), src);
        // The replaced profile keeps its number: writes go to its own file.
        store.setData(QStringLiteral("mouse/dpiCount"), 6);
        QVERIFY(fx.read(profileFile(dest)).contains("dpiCount=6"));
        // The source file must not receive the write, unless source and destination are the same
        // profile.
        QVERIFY(!fx.read(profileFile(src)).contains("dpiCount") || src == dest);
    }

    void resetRestoresFactoryProfile()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setCurrentProfile(1);
        store.setData(QStringLiteral("mouse/reportRate"), 0);
        store.setData(QStringLiteral("mouseMacroKey/2"), QStringLiteral("Macro_1"));
        // Reset copies pD.bin over p2.bin, so reportRate returns to 3 and the macro key added
        // above is gone.
        store.resetProfile(1);
        QCOMPARE(fx.read(profileFile(1)), fx.read(QStringLiteral("setting/pD.bin")));
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), false).toString(),
                 QStringLiteral("3"));
        QVERIFY(!store.getData(QStringLiteral("mouseMacroKey/2"), false).isValid());
    }

    void resetWithoutFactoryProfileKeepsProfile()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setCurrentProfile(1);
        store.setData(QStringLiteral("mouse/reportRate"), 0);
        const QByteArray before = fx.read(profileFile(1));
        // Without pD.bin there is nothing to reset from, so the profile keeps its file and its
        // reportRate=0.
        QVERIFY(QFile::remove(fx.path(QStringLiteral("setting/pD.bin"))));
        store.resetProfile(1);
        QCOMPARE(fx.read(profileFile(1)), before);
        QCOMPARE(store.getData(QStringLiteral("mouse/reportRate"), false).toString(),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(TstProfiles)
#include "tst_profiles.moc"
