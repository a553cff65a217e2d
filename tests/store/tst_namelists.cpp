/*
 * Checks how SettingsStore keeps its name lists in setting/name.bin. A numeric type picks an INI
 * key, updateNameList writes the names as one comma-separated line, and getNameList reads them
 * back as strings. Each test function builds its own StoreFixture and a store on its root, so no
 * state is carried from one test to the next. The cases cover quoting, shrinking and emptying a
 * list, unknown types, skipping a write when nothing changes, an oversized file and a missing
 * file.
 */
#include "store/settingsstore.h"
#include "store/storefiles.h"
#include "storefixture.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTest>

class TstNameLists : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a type, the names stored, the key they must land under, the exact line
    // expected in the file and what getNameList returns. Type 0 maps to macro/macroName, 1 to
    // gun/gunName, 2 to profile/profileName and 3 to gun/selectGun.
    void storeAndRead_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVariantList>("read");
        // Storing only Macro_0 under type 0 is expected to add loadermorvek, both in the file line
        // and in the list read back.
        QTest::newRow("one macro gets the sentinel")
            << 0 << QStringList{"Macro_0"} << "macro/macroName"
            << QByteArray("macroName=Macro_0, loadermorvek")
            << QVariantList{"Macro_0", "loadermorvek"};
        QTest::newRow("guns") << 1 << QStringList{"M416", "AKM"} << "gun/gunName"
                              << QByteArray("gunName=M416, AKM") << QVariantList{"M416", "AKM"};
        QTest::newRow("profile name and number")
            << 2 << QStringList{"Standard0", "Game2"} << "profile/profileName"
            << QByteArray("profileName=Standard0, Game2") << QVariantList{"Standard0", "Game2"};
        QTest::newRow("free list")
            << 3 << QStringList{"0", "1", "2"} << "gun/selectGun" << QByteArray("selectGun=0, 1, 2")
            << QVariantList{"0", "1", "2"};
        // A name that holds a comma is written in double quotes so the reader does not split it,
        // and it comes back as one item.
        QTest::newRow("names with commas are quoted")
            << 0 << QStringList{"a,b", "c"} << "macro/macroName"
            << QByteArray("macroName=\"a,b\", c") << QVariantList{"a,b", "c"};
    }
    void storeAndRead()
    {
        QFETCH(int, type);
        QFETCH(QStringList, names);
        QFETCH(QString, key);
        StoreFixture fx;
        SettingsStore store(fx.root());
        // Success comes back as QVariant(true), so the comparison is made against a variant.
        QCOMPARE(store.updateNameList(type, names), QVariant(true));
        QFETCH(QByteArray, line);
        // The line is matched with a newline on both sides, so a longer line that merely starts
        // with it, such as macroName=Macro_0, x, cannot pass.
        QVERIFY(fx.read(QStringLiteral("setting/name.bin")).contains("\n" + line + "\n"));
        QTEST(store.getNameList(type), "read");
        // Reopening the file with QSettings shows the key sits in the expected group, apart from
        // the raw text check.
        QVERIFY(QSettings(fx.path(QStringLiteral("setting/name.bin")), QSettings::IniFormat)
                    .contains(key));
    }

    void shorterListReplacesLonger()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.updateNameList(0, {"a", "b", "c"});
        // Three names followed by two must leave exactly two; a leftover c would show both in the
        // read and in the line.
        store.updateNameList(0, {"d", "e"});
        QCOMPARE(store.getNameList(0), (QVariantList{"d", "e"}));
        QVERIFY(fx.read(QStringLiteral("setting/name.bin")).contains("\nmacroName=d, e\n"));
    }

    void emptyListRemovesKey()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.updateNameList(0, {"a", "b"});
        // An empty list deletes the key instead of writing an empty value, so no macroName text
        // may remain.
        store.updateNameList(0, {});
        QVERIFY(!fx.read(QStringLiteral("setting/name.bin")).contains("macroName"));
        QCOMPARE(store.getNameList(0), QVariantList{});
        // The other lists are untouched.
        QCOMPARE(store.getNameList(2), (QVariantList{"Standard0", "loadermorvek"}));
    }

    // Rows give a type past the known range, a negative one and a text, none of which has a list.
    void unknownTypeStoresNothing_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::newRow("7") << QVariant(7);
        QTest::newRow("negative") << QVariant(-1);
        QTest::newRow("not a number") << QVariant(QStringLiteral("macro"));
    }
    void unknownTypeStoresNothing()
    {
        QFETCH(QVariant, type);
        StoreFixture fx;
        SettingsStore store(fx.root());
        const QByteArray before = fx.read(QStringLiteral("setting/name.bin"));
        // The call still answers true, so only the unchanged file shows that nothing was written.
        QCOMPARE(store.updateNameList(type, {"x", "y"}), QVariant(true));
        QCOMPARE(fx.read(QStringLiteral("setting/name.bin")), before);
        QCOMPARE(store.getNameList(type), QVariantList{});
    }

    void sameListAgainWritesNothing()
    {
        // The interface stores the profile list again each time it shows it.
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.updateNameList(0, {"a", "b"});
        // Clearing the macro list first leaves the file in a state that the two calls below do not
        // change.
        store.updateNameList(0, {});
        const QString path = fx.path(QStringLiteral("setting/name.bin"));
        const QByteArray stamp = fileStamp(path);
        // Given the profile list already in the fixture, neither this call nor clearing the
        // already empty macro list changes the content, so no write may happen and the stamp
        // stays.
        store.updateNameList(2, {"Standard0"});
        store.updateNameList(0, {});
        QCOMPARE(fileStamp(path), stamp);
        // Adding Game1 is a real change, so the file must be rewritten and its stamp must move.
        store.updateNameList(2, {"Standard0", "Game1"});
        QVERIFY(fileStamp(path) != stamp);
    }

    void oversizedFileIsNotRead()
    {
        // No write makes a name file of megabytes; reading one on every call
        // froze the window.
        StoreFixture fx;
        QByteArray big = "[macro]\nmacroName=";
        // Numbered macro names are appended until the text passes 4 MiB, for example Macro_0,
        // Macro_1 and so on, so the file is large but still well formed.
        for (int i = 0; big.size() < 4 * 1024 * 1024; ++i)
            big += "Macro_" + QByteArray::number(i) + ", ";
        big += "end\n[profile]\nprofileName=Standard0, Game1\n";
        fx.write(QStringLiteral("setting/name.bin"), big);
        SettingsStore store(fx.root());
        // The skip is logged at debug level; ignoreMessage makes the test fail if that text never
        // appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("not read: it holds"));
        QCOMPARE(store.getNameList(0), QVariantList{});
    }

    void missingFileReadsEmptyAndIsCreated()
    {
        StoreFixture fx;
        // The file is deleted before the store exists, so the store starts without it.
        QVERIFY(QFile::remove(fx.path(QStringLiteral("setting/name.bin"))));
        SettingsStore store(fx.root());
        // A missing file reads as an empty list, not as an error.
        QCOMPARE(store.getNameList(2), QVariantList{});
        // The first write has to create the file for the gun list to read back.
        store.updateNameList(1, {"M416", "AKM"});
        QCOMPARE(store.getNameList(1), (QVariantList{"M416", "AKM"}));
    }
};

QTEST_GUILESS_MAIN(TstNameLists)
#include "tst_namelists.moc"
