/*
 * Qt Test cases for reading interface texts from i18n/<language>.ini, listing the languages,
 * choosing the interface language, and the free function languageForLocale. Reading a group gives
 * entries 0 to total-1, and total is bounded by kMaxLangStrings. Reading the group "other" also
 * refills the store's eight DPI switch texts and emits dpiSwitchTextsChanged once. Each case
 * writes its own files into a fresh StoreFixture and builds a new store, and no case expects a
 * language file to be created.
 */
#include "store/languagechoice.h"
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The text used for each of the eight DPI switch texts that the "other" group does not supply.
const QString kDefaultSwitchText = QStringLiteral("DPI Switch to");
}

class TstLangStrings : public QObject
{
    Q_OBJECT

private slots:
    void groupReads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");
        // A missing index below total reads as an empty string, so each text keeps its position.
        QTest::newRow("gap below total") << QByteArray("[main]\ntotal=3\n0=Editor\n2=Save\n")
                                         << "main" << QStringList{"Editor", "", "Save"};
        QTest::newRow("utf-8 texts")
            << QByteArray("[main]\ntotal=3\n0=宏编辑器\n1=Größe\n2=\"é, ü\"\n") << "main"
            << QStringList{"宏编辑器", "Größe", "é, ü"};
        // The older \x escape form is read as the code units it names, which gives the expected
        // text.
        QTest::newRow("older escapes")
            << QByteArray("[main]\ntotal=1\n0=\\x4fdd\\x5b58\n") << "main" << QStringList{"保存"};
        // Without a total, or with a negative one, nothing is read, even though entry 0 exists.
        QTest::newRow("no total") << QByteArray("[main]\n0=Editor\n") << "main" << QStringList{};
        QTest::newRow("negative total")
            << QByteArray("[main]\ntotal=-1\n0=Editor\n") << "main" << QStringList{};
        // A group that is not in the file gives an empty list.
        QTest::newRow("absent group")
            << QByteArray("[main]\ntotal=1\n0=Editor\n") << "profile" << QStringList{};
    }
    void groupReads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, group);
        StoreFixture fx;
        fx.write(QStringLiteral("i18n/Test.ini"), content);
        SettingsStore store(fx.root());
        QTEST(store.getLangStrings(group, QStringLiteral("Test")), "expected");
    }

    void hostileTotalIsBounded()
    {
        StoreFixture fx;
        // The file declares a total of two billion but holds only entry 0. The list stops at
        // kMaxLangStrings entries and still begins with "a".
        fx.write(QStringLiteral("i18n/Test.ini"), "[main]\ntotal=2000000000\n0=a\n");
        SettingsStore store(fx.root());
        const QStringList texts =
            store.getLangStrings(QStringLiteral("main"), QStringLiteral("Test"));
        QCOMPARE(texts.size(), SettingsStore::kMaxLangStrings);
        QCOMPARE(texts.first(), QStringLiteral("a"));
    }

    void readAnewOnEveryCall()
    {
        StoreFixture fx;
        fx.write(QStringLiteral("i18n/Test.ini"), "[main]\ntotal=1\n0=one\n");
        SettingsStore store(fx.root());
        QCOMPARE(store.getLangStrings("main", "Test"), QStringList{"one"});
        // The file is rewritten between the two calls, and the second read must see the new
        // content. The store therefore keeps no copy of the first read.
        fx.write(QStringLiteral("i18n/Test.ini"), "[main]\ntotal=2\n0=two\n1=three\n");
        QCOMPARE(store.getLangStrings("main", "Test"), (QStringList{"two", "three"}));
    }

    void otherRefillsTheDpiSwitchTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("ten texts") << 10;
        QTest::newRow("eight texts") << 8;
        QTest::newRow("three texts") << 3;
    }
    void otherRefillsTheDpiSwitchTexts()
    {
        QFETCH(int, count);
        StoreFixture fx;
        // Builds an "other" group with count numbered texts, and keeps the same texts in the texts
        // list for comparison.
        QByteArray content = "[other]\ntotal=" + QByteArray::number(count) + "\n";
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            texts << QStringLiteral("档位 %1").arg(i + 1);
            content += QByteArray::number(i) + "=" + texts.last().toUtf8() + "\n";
        }
        fx.write(QStringLiteral("i18n/Test.ini"), content);
        SettingsStore store(fx.root());
        QSignalSpy changed(&store, &SettingsStore::dpiSwitchTextsChanged);

        QCOMPARE(store.getLangStrings(QStringLiteral("other"), QStringLiteral("Test")), texts);
        // Only the first eight texts are used, and any shortfall is padded with the default. For
        // example, three texts give those three plus five copies of kDefaultSwitchText, and ten
        // texts give the first eight.
        QStringList expected = texts.mid(0, 8);
        while (expected.size() < 8)
            expected << kDefaultSwitchText;
        QCOMPARE(store.dpiSwitchTexts(), expected);
        // One read emits exactly one signal, carrying the same list.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toStringList(), expected);
    }

    void missingFileGivesEmptyGroups()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        QSignalSpy changed(&store, &SettingsStore::dpiSwitchTextsChanged);
        // No Klingon.ini exists, so every group reads empty.
        for (const char *group : {"main", "keyCode", "other"})
            QVERIFY(
                store.getLangStrings(QLatin1String(group), QStringLiteral("Klingon")).isEmpty());
        // The switch texts stay at eight defaults, no signal is sent, and the missing file is not
        // created.
        QCOMPARE(store.dpiSwitchTexts(), QStringList(8, kDefaultSwitchText));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("i18n/Klingon.ini"))));
    }

    void languageOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("mainland") << "zh_CN"
                                  << "ChineseSimplified";
        // Taiwan's locale also maps to ChineseSimplified, while German and the C locale fall back
        // to English.
        QTest::newRow("Taiwan") << "zh_TW"
                                << "ChineseSimplified";
        QTest::newRow("English") << "en_US"
                                 << "English";
        QTest::newRow("German") << "de_DE"
                                << "English";
        QTest::newRow("C") << "C"
                           << "English";
    }
    void languageOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(languageForLocale(QLocale(locale)), language);
    }

    // The shipped files name themselves; a file that does not is listed
    // by its code, and names that could leave the folder are not listed.
    void languagesAreListedByTheirOwnNames()
    {
        StoreFixture fx;
        // Plain.ini carries no name of its own, so it is listed as Plain=Plain. The other two
        // languages are listed under the names their files give.
        fx.write(QStringLiteral("i18n/Plain.ini"), "[main]\ntotal=0\n");
        SettingsStore store(fx.root());
        QStringList listed;
        for (const SettingsStore::Language &l : store.languages())
            listed << l.code + '=' + l.name;
        QCOMPARE(listed,
                 (QStringList{"ChineseSimplified=简体中文", "English=English", "Plain=Plain"}));
    }

    void configuredLanguageElseTheDesktops()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // No language is configured, so the system locale decides.
        QVERIFY(!store.getGlobalData(QStringLiteral("common/language")).isValid());
        QCOMPARE(store.interfaceLanguage(), languageForLocale(QLocale::system()));
        // Once common/language is set in the global data, that value wins over the locale.
        store.setGlobalData(QStringLiteral("common/language"), QStringLiteral("ChineseSimplified"));
        QCOMPARE(store.interfaceLanguage(), QStringLiteral("ChineseSimplified"));
    }

    void languageCodeCannotLeaveTheFolder()
    {
        StoreFixture fx;
        // secret.ini lies one level above the i18n folder, where the code "../secret" would reach
        // it. The read must still return nothing.
        fx.write(QStringLiteral("secret.ini"), "[main]\ntotal=1\n0=secret\n");
        SettingsStore store(fx.root());
        QVERIFY(
            store.getLangStrings(QStringLiteral("main"), QStringLiteral("../secret")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstLangStrings)
#include "tst_langstrings.moc"
