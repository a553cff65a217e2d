/*
 * Checks the free functions behind automatic profiles: globMatches() on single glob and text
 * pairs, matchingProfile() on one fixed list of four rules against windows built field by field,
 * and readAutoProfileConfig() and writeAutoProfileConfig() on INI files in a temporary folder. The
 * files are read and written through QSettings in INI format, even though their names end in .bin.
 */
#include "app/autoprofilerules.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The rules of the automatic profile: globs, which rule matches a window,
// and the rules file as written by hand and by the program.
class TestAutoProfileRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glob_data();
    void glob();
    void matching_data();
    void matching();
    void fileAsWrittenByHand();
    void fileRoundTrip();
};

void TestAutoProfileRules::glob_data()
{
    QTest::addColumn<QString>("glob");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    // Matching ignores case and needs the whole text, as the next row shows with a longer name.
    QTest::newRow("exact, any case") << "cs2"
                                     << "CS2" << true;
    QTest::newRow("whole name only") << "cs2"
                                     << "cs2-launcher" << false;
    QTest::newRow("star") << "*minecraft*"
                          << "Minecraft 1.20.4" << true;
    QTest::newRow("star crosses a slash") << "*dust*"
                                          << "de_dust2 / Counter-Strike" << true;
    QTest::newRow("question mark") << "quake?"
                                   << "quake3" << true;
    QTest::newRow("set") << "cs[12]"
                         << "cs2" << true;
    QTest::newRow("negated set") << "cs[!12]"
                                 << "cs2" << false;
    QTest::newRow("regex characters are plain") << "a.b+(c)"
                                                << "a.b+(c)" << true;
    QTest::newRow("dot is no wildcard") << "a.b"
                                        << "axb" << false;
    // A bracket with no closing one is matched as the character itself.
    QTest::newRow("unclosed bracket is plain") << "x["
                                               << "x[" << true;
    // An empty glob matches even empty text, so it matches nothing at all.
    QTest::newRow("empty glob matches nothing") << ""
                                                << "" << false;
}

void TestAutoProfileRules::glob()
{
    QFETCH(QString, glob);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(globMatches(glob, text), matches);
}

void TestAutoProfileRules::matching_data()
{
    QTest::addColumn<FocusedWindow>("window");
    QTest::addColumn<QList<int>>("profiles");
    QTest::addColumn<int>("profile"); // -1: none

    // Every profile the rules name exists, unless a row passes a shorter list.
    const QList<int> all{0, 1, 2, 3};
    // Arguments in FocusedWindow's order: class, instance, executable, Wayland app id, title.
    auto window = [](const char *cls, const char *inst, const char *exe, const char *appId,
                     const char *title) {
        return FocusedWindow{cls, inst, exe, appId, title};
    };
    QTest::newRow("by class") << window("cs2", "", "", "", "") << all << 1;
    QTest::newRow("by instance") << window("", "cs2", "", "", "") << all << 1;
    // Class and instance do not match cs2, but the executable does, so the first rule applies.
    QTest::newRow("by executable") << window("Steam", "steam", "cs2", "", "") << all << 1;
    QTest::newRow("by Wayland app id") << window("", "", "", "cs2", "") << all << 1;
    // "*fire*" matches the class and "*chess*" matches "Chess - Lichess" regardless of case,
    // giving 3.
    QTest::newRow("title narrows: matching")
        << window("firefox", "", "", "", "Chess - Lichess") << all << 3;
    QTest::newRow("title narrows: not matching")
        << window("firefox", "", "", "", "News") << all << -1;
    // Both java rules match; the one with a title comes first and gives 2 before the catch-all
    // gives 0.
    QTest::newRow("first match wins") << window("java", "", "", "", "Minecraft") << all << 2;
    // With profile 2 missing, the title rule is passed over and the plain java rule gives 0.
    QTest::newRow("a rule whose profile is gone is skipped")
        << window("java", "", "", "", "Minecraft") << QList<int>{0, 1, 3} << 0;
    QTest::newRow("nothing matches") << window("xterm", "", "", "", "") << all << -1;
}

void TestAutoProfileRules::matching()
{
    QFETCH(FocusedWindow, window);
    QFETCH(QList<int>, profiles);
    QFETCH(int, profile);

    // Each rule is application glob, title glob (empty for any title), profile number.
    const QList<AutoProfileRule> rules{
        {"cs2", "", 1},
        {"*fire*", "*chess*", 3},
        {"java", "minecraft*", 2},
        {"java", "", 0},
    };
    const std::optional<int> got = matchingProfile(rules, window, profiles);
    // An empty result becomes -1, the column's mark for no profile.
    QCOMPARE(got.value_or(-1), profile);
}

void TestAutoProfileRules::fileAsWrittenByHand()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autoProfile.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The rules use QSettings' array layout, with a size key and 1-based numbered keys. Rule 3 has
    // an empty application and rule 4 a profile that is no number.
    f.write("[autoProfile]\nenabled=true\n[rules]\nsize=4\n1\\app=cs2\n1\\profile=1\n"
            "2\\app=*minecraft*\n2\\profile=2\n3\\app=\n3\\profile=4\n4\\app=x\n4\\profile=no\n");
    f.close();
    QSettings file(path, QSettings::IniFormat);
    const AutoProfileConfig config = readAutoProfileConfig(file);
    QVERIFY(config.enabled);
    // The file has no manual profile key, so it reads back empty.
    QVERIFY(!config.manualProfile);
    // The rules without an application or a number are dropped.
    QCOMPARE(config.rules, (QList<AutoProfileRule>{{"cs2", "", 1}, {"*minecraft*", "", 2}}));
}

void TestAutoProfileRules::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autoProfile.bin"));
    AutoProfileConfig config;
    config.enabled = true;
    config.manualProfile = 3;
    config.rules = {{"a", "", 1}, {"b*", "t?", 2}, {"c", "", 0}};
    {
        QSettings file(path, QSettings::IniFormat);
        // Written with enabled true and three rules; the second write below must overwrite both.
        writeAutoProfileConfig(file, config);
        // Fewer rules afterwards leave none of the old ones behind.
        config.rules.removeLast();
        // A change from true to false checks that the new value replaces the stored one.
        config.enabled = false;
        writeAutoProfileConfig(file, config);
    }
    // A new QSettings is opened after the inner one is destroyed, which writes its changes to the
    // file, so this reads what reached the disk.
    QSettings file(path, QSettings::IniFormat);
    const AutoProfileConfig back = readAutoProfileConfig(file);
    QCOMPARE(back.enabled, false);
    QCOMPARE(back.manualProfile.value_or(-1), 3);
    // Only "a" and "b*" with title "t?" remain; a leftover third rule would fail this.
    QCOMPARE(back.rules, config.rules);
}

QTEST_GUILESS_MAIN(TestAutoProfileRules)
#include "tst_autoprofilerules.moc"
