/*
 * Qt Test cases that run SettingsStore's gun-preset calls and two per-profile accessors against a
 * fresh StoreFixture, then read the files back to check what reached disk. Each case builds its
 * own fixture and store, so no state carries from one case to the next. modifyGunData takes a
 * type: 0 removes a preset by name and 1 re-keys one, with the old key as the last value. Refused
 * input must leave gun/gunData.bin byte for byte as it was.
 */
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QSettings>
#include <QTest>

class TstGunData : public QObject
{
    Q_OBJECT

private slots:
    void storeAndReadAPreset()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // The line-18 check shows how the record is stored: the name is quoted because it holds a
        // comma, and the numbers are unquoted. getGunData returns every field as a string, so 10
        // comes back as "10".
        store.saveGunData(2, {"Rifle, long", "L-Click", 10, 0, 5, 0});
        QVERIFY(fx.read(QStringLiteral("gun/gunData.bin"))
                    .contains("\n2=\"Rifle, long\", L-Click, 10, 0, 5, 0\n"));
        QCOMPARE(store.getGunData(2),
                 (QVariantList{"Rifle, long", "L-Click", "10", "0", "5", "0"}));
        // Index 9 has no record, so the read gives an empty list.
        QVERIFY(store.getGunData(9).isEmpty());
    }

    void shortRecordsAreRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("values");
        // A type of -1 stands for saveGunData at index 1, and any other type goes to
        // modifyGunData. Five values fall one short of a record. A re-key needs a seventh value,
        // the old key. A removal needs a name, and type 2 names no operation.
        QTest::newRow("store with five") << -1 << QVariantList{"n", "L-Click", 10, 0, 5};
        QTest::newRow("re-key with six") << 1 << QVariantList{"new", "L-Click", 10, 0, 5, 0};
        QTest::newRow("remove without name") << 0 << QVariantList{};
        QTest::newRow("unknown type") << 2 << QVariantList{"M416", "L-Click", 1, 2, 3, 4, "AKM"};
    }
    void shortRecordsAreRefused()
    {
        QFETCH(int, type);
        QFETCH(QVariantList, values);
        StoreFixture fx;
        SettingsStore store(fx.root());
        // Keeping the bytes from before the call lets the comparison below catch any change to the
        // file at all.
        const QByteArray before = fx.read(QStringLiteral("gun/gunData.bin"));
        if (type < 0)
            store.saveGunData(1, values);
        else
            store.modifyGunData(type, values);
        QCOMPARE(fx.read(QStringLiteral("gun/gunData.bin")), before);
    }

    // Keys that address the whole [gunData] group (empty) or a group below it
    // (with a slash): storing, removing or re-keying under them would
    // wipe other presets or store one that is never listed.
    void keysOfNoSinglePresetAreRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("values");
        // A full six-value record. Below, it is joined either to a leading key (for a store) or to
        // a trailing old key (for a re-key).
        const QVariantList record{"n", "L-Click", 10, 0, 5, 0};
        QTest::newRow("store under an empty key") << -1 << (QVariantList{""} + record);
        QTest::newRow("store under a key with a slash") << -1 << (QVariantList{"a/b"} + record);
        QTest::newRow("remove an empty key") << 0 << QVariantList{""};
        QTest::newRow("re-key from an empty key") << 1 << (record + QVariantList{""});
        // New key "a/b", then the five remaining fields, then "0" as the old key.
        QTest::newRow("re-key to a key with a slash")
            << 1 << (QVariantList{"a/b"} + record.mid(1) + QVariantList{"0"});
    }
    void keysOfNoSinglePresetAreRefused()
    {
        QFETCH(int, type);
        QFETCH(QVariantList, values);
        StoreFixture fx;
        SettingsStore store(fx.root());
        const QByteArray before = fx.read(QStringLiteral("gun/gunData.bin"));
        if (type < 0)
            store.saveGunData(values.at(0), values.mid(1));
        else
            store.modifyGunData(type, values);
        QCOMPARE(fx.read(QStringLiteral("gun/gunData.bin")), before);
        // The fixture lists six preset keys, and a refused call must neither add one nor drop one.
        QCOMPARE(store.getGunDataKey().size(), 6);
    }

    void reKeyUnderANewName()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.saveGunData(0, {"Old", "L-Click", 9, 0, 5, 0});
        // "absent" names no stored preset, so this re-key has nothing to move.
        store.modifyGunData(1, {"Old", "L-Click", 9, 0, 5, 0, "absent"});
        store.modifyGunData(1, {"New", "L-Click", 12, 1, 7, 3, "Old"});
        // A read by name returns the five fields without the name, while a read by index also
        // includes the name.
        QCOMPARE(store.getGunData(QStringLiteral("New")),
                 (QVariantList{"L-Click", "12", "1", "7", "3"}));
        QVERIFY(store.getGunData(QStringLiteral("Old")).isEmpty());
        // The numbered record keeps its old name until it is stored again.
        QCOMPARE(store.getGunData(0).value(0).toString(), QStringLiteral("Old"));
        store.modifyGunData(0, {"New"});
        QVERIFY(store.getGunData(QStringLiteral("New")).isEmpty());
        QCOMPARE(store.getGunDataKey(), (QStringList{"0", "1", "2", "3", "4", "5"}));
    }

    void missingFileIsNeverCreated()
    {
        StoreFixture fx;
        // With the preset file deleted first, every write below must do nothing and must not
        // recreate it.
        QVERIFY(QFile::remove(fx.path(QStringLiteral("gun/gunData.bin"))));
        SettingsStore store(fx.root());
        store.saveGunData(2, {"n", "L-Click", 10, 0, 5, 0});
        store.modifyGunData(1, {"New", "L-Click", 12, 1, 7, 3, "Old"});
        QVERIFY(store.getGunData(2).isEmpty());
        QVERIFY(store.getGunDataKey().isEmpty());
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("gun/gunData.bin"))));
    }

    void profileAccessors()
    {
        StoreFixture fx;
        fx.write(QStringLiteral("setting/p4.bin"), "[mouse]\nreportRate=1\n");
        SettingsStore store(fx.root());
        // Profile 3 reads and writes setting/p4.bin, so profiles are numbered from zero and their
        // files from one.
        store.setCurrentProfile(3);
        // Neither key is in the file, so these values are the store's defaults: 4 for sensitivity
        // and an empty string for the gun.
        QCOMPARE(store.xySensitivity(0), QVariant(4));
        QCOMPARE(store.selectedGun(1), QVariant(QString()));
        store.setXySensitivity(0, 7);
        store.setSelectGun(1, QStringLiteral("AKM"));
        QSettings file(fx.path(QStringLiteral("setting/p4.bin")), QSettings::IniFormat);
        // QSettings reads the INI value back as a string, so the stored 7 compares as "7".
        QCOMPARE(file.value("XYSensitive/0").toString(), QStringLiteral("7"));
        QCOMPARE(file.value("selectGun/1").toString(), QStringLiteral("AKM"));
        QCOMPARE(store.xySensitivity(0).toString(), QStringLiteral("7"));
        QCOMPARE(store.selectedGun(1).toString(), QStringLiteral("AKM"));
    }
};

QTEST_GUILESS_MAIN(TstGunData)
#include "tst_gundata.moc"
