/*
 * Tests how the store handles the application configuration modules/setting/apConfig.bin and its
 * factory copy apConfigD.bin. Each test makes a fresh StoreFixture copy of the shipped modules and
 * may rewrite or delete a file first. It then builds a SettingsStore on that root and checks both
 * what the store reports and the bytes left on disk. The model values (icType and the flags) are
 * read when the store is constructed, so every case changes the file before it builds the store. A
 * missing, empty, garbled or cut-off configuration must be replaced by the factory copy, and the
 * debug message this produces is declared in advance with ignoreMessage.
 */
#include "store/settingsstore.h"
#include "storefixture.h"

#include <QRegularExpression>
#include <QTest>

class TstAppConfig : public QObject
{
    Q_OBJECT

private slots:
    void modelValuesReadAtConstruction_data()
    {
        QTest::addColumn<QByteArray>("mouseSection");
        QTest::addColumn<QString>("icType");
        QTest::addColumn<bool>("family560");
        QTest::addColumn<bool>("colorful");
        QTest::addColumn<bool>("gun");
        QTest::addColumn<bool>("is55328");
        // The flag rows show which spellings count as true: "true", "TRUE", "yes" and "1" give
        // true, while "false", "False", "0", an empty value and a missing key give false.
        QTest::newRow("560, all flags") << QByteArray("icType=560\nisColorful=true\nisGun=TRUE\n"
                                                      "is55328=yes\n")
                                        << "560" << true << true << true << true;
        QTest::newRow("553") << QByteArray("icType=553\nisColorful=false\nisGun=0\nis55328=\n")
                             << "553" << false << false << false << false;
        // The family flag follows icType as a whole value: 561 gives false even though it begins
        // with 56.
        QTest::newRow("561 is not 560")
            << QByteArray("icType=561\nisGun=1\n") << "561" << false << false << true << false;
        QTest::newRow("empty family")
            << QByteArray("icType=\nisColorful=False\n") << "" << false << false << false << false;
        // (A configuration without any key is damaged and gets restored.)
        QTest::newRow("none of them stored")
            << QByteArray("keyCount=8\n") << "" << false << false << false << false;
    }
    void modelValuesReadAtConstruction()
    {
        QFETCH(QByteArray, mouseSection);
        StoreFixture fx;
        // The file holds only this [mouse] section in place of the shipped configuration, and it
        // must be written before the store exists because the store reads it at construction.
        fx.write(QStringLiteral("setting/apConfig.bin"), "[mouse]\n" + mouseSection);
        SettingsStore store(fx.root());
        QFETCH(QString, icType);
        QCOMPARE(store.icType(), icType);
        QTEST(store.isFamily560(), "family560");
        QTEST(store.isColorful(), "colorful");
        QTEST(store.isGun(), "gun");
        QTEST(store.is55328(), "is55328");
    }

    void absentKeyIsInvalid()
    {
        StoreFixture fx;
        SettingsStore store(fx.root());
        // Keys are group/name paths. An unknown key gives an invalid QVariant, while the shipped
        // keyCount reads back as the text "8".
        QVERIFY(!store.getGlobalData(QStringLiteral("mouse/noSuchKey")).isValid());
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/keyCount")).toString(),
                 QStringLiteral("8"));
    }

    void listIsStoredAsOneLine_data()
    {
        // Script arrays reach the store as one of these (the bridge makes
        // them plain; its tests show it).
        QTest::addColumn<QVariant>("value");
        QTest::newRow("variant list") << QVariant(QVariantList{0, 1, 2});
        QTest::newRow("text list") << QVariant(QStringList{"0", "1", "2"});
    }
    void listIsStoredAsOneLine()
    {
        QFETCH(QVariant, value);
        StoreFixture fx;
        SettingsStore store(fx.root());
        store.setGlobalData(QStringLiteral("mouse/selectGun"), value);
        // Both list forms end up as one comma-and-space line and read back as a list of three
        // strings. The leading newline in the search makes sure the key starts a line.
        QVERIFY(fx.read(QStringLiteral("setting/apConfig.bin")).contains("\nselectGun=0, 1, 2\n"));
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/selectGun")).toStringList(),
                 (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    }

    void resetRestoresFactoryButKeepsModelValues()
    {
        StoreFixture fx;
        QByteArray config = fx.read(QStringLiteral("setting/apConfig.bin"));
        // The file is changed to icType=553 before the store exists, so 553 is the value the store
        // takes in at construction.
        config.replace("icType=560", "icType=553");
        fx.write(QStringLiteral("setting/apConfig.bin"), config);
        SettingsStore store(fx.root());
        store.setGlobalData(QStringLiteral("mouse/profileNo"), 4);

        store.resetApConfig();
        // After the reset the file equals the factory copy, so profileNo is back to 0 and the file
        // says 560. icType() still reports the 553 read at construction, and a later write still
        // reaches the file.
        QCOMPARE(fx.read(QStringLiteral("setting/apConfig.bin")),
                 fx.read(QStringLiteral("setting/apConfigD.bin")));
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/profileNo")).toString(),
                 QStringLiteral("0"));
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/icType")).toString(),
                 QStringLiteral("560"));
        QCOMPARE(store.icType(), QStringLiteral("553"));
        store.setGlobalData(QStringLiteral("mouse/profileNo"), 2);
        QVERIFY(fx.read(QStringLiteral("setting/apConfig.bin")).contains("profileNo=2"));
    }

    // When apConfigD.bin is missing, the reset leaves both the file's bytes and the stored
    // profileNo of 3 unchanged.
    void resetWithoutFactoryCopyKeepsConfiguration()
    {
        StoreFixture fx;
        QVERIFY(QFile::remove(fx.path(QStringLiteral("setting/apConfigD.bin"))));
        SettingsStore store(fx.root());
        store.setGlobalData(QStringLiteral("mouse/profileNo"), 3);
        const QByteArray before = fx.read(QStringLiteral("setting/apConfig.bin"));

        store.resetApConfig();
        QCOMPARE(fx.read(QStringLiteral("setting/apConfig.bin")), before);
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/profileNo")).toString(),
                 QStringLiteral("3"));
    }

    void damagedConfigurationIsRestored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");

        QTest::newRow("missing") << QByteArray() << false;
        // Both rows have empty content. "present" decides whether an empty file is written at all,
        // so one row has no file and the other has a zero-byte file.
        QTest::newRow("empty") << QByteArray() << true;
        // The length 11 is given explicitly because the bytes contain NULs, which would end a
        // plain char literal early.
        QTest::newRow("binary garbage") << QByteArray("\x00\x01\xff\xfe\x00junk\x80", 11) << true;
        QTest::newRow("unparsable") << QByteArray("[mouse\nicType=\"553\n") << true;
    }
    void damagedConfigurationIsRestored()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        StoreFixture fx;
        QVERIFY(QFile::remove(fx.path(QStringLiteral("setting/apConfig.bin"))));
        if (present)
            fx.write(QStringLiteral("setting/apConfig.bin"), content);

        // The test fails if this debug message is never emitted, and the matched message is kept
        // out of the test output.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("restored from the factory copy"));
        SettingsStore store(fx.root());
        QCOMPARE(fx.read(QStringLiteral("setting/apConfig.bin")),
                 fx.read(QStringLiteral("setting/apConfigD.bin")));
        QCOMPARE(store.icType(), QStringLiteral("560"));
        // 560 is the factory icType, and the presence of common/deviceCount shows the whole
        // factory file was taken, not only the mouse group.
        QVERIFY(store.getGlobalData(QStringLiteral("common/deviceCount")).isValid());
    }

    void configurationCutOffIsRestored_data()
    {
        // Where the shipped configuration is cut off.
        QTest::addColumn<QByteArray>("cutBefore");
        QTest::newRow("inside the mouse group") << QByteArray("sensorType=");
        QTest::newRow("before the device entry") << QByteArray("[0]");
        QTest::newRow("inside the device entry") << QByteArray("usagePage2=");
    }
    void configurationCutOffIsRestored()
    {
        QFETCH(QByteArray, cutBefore);
        StoreFixture fx;
        const QByteArray whole = fx.read(QStringLiteral("setting/apConfig.bin"));
        QVERIFY(whole.contains(cutBefore));
        // The file keeps only the bytes before the first occurrence of cutBefore. With "[0]", for
        // example, everything from the device entry on is lost. repairAppConfig must then restore
        // the whole shipped file and say so through the message it fills in.
        fx.write(QStringLiteral("setting/apConfig.bin"), whole.left(whole.indexOf(cutBefore)));

        QString message;
        QVERIFY(SettingsStore::repairAppConfig(fx.root(), &message));
        QCOMPARE(fx.read(QStringLiteral("setting/apConfig.bin")), whole);
        QVERIFY2(message.contains(QLatin1String("restored from the factory copy")),
                 qPrintable(message));
    }

    void damagedConfigurationWithoutFactoryCopyIsSaid()
    {
        StoreFixture fx;
        fx.write(QStringLiteral("setting/apConfig.bin"), QByteArray());
        QVERIFY(QFile::remove(fx.path(QStringLiteral("setting/apConfigD.bin"))));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no usable factory copy"));
        // With an empty configuration and no factory copy, the repair returns false. A second
        // fixture with an intact file shows that a repair with nothing to do returns true and
        // leaves the bytes identical.
        QVERIFY(!SettingsStore::repairAppConfig(fx.root()));
        // A usable configuration is left alone.
        StoreFixture good;
        const QByteArray before = good.read(QStringLiteral("setting/apConfig.bin"));
        QVERIFY(SettingsStore::repairAppConfig(good.root()));
        QCOMPARE(good.read(QStringLiteral("setting/apConfig.bin")), before);
    }

    void olderEscapesReadBack()
    {
        StoreFixture fx;
        // Older writers escaped every character outside printable ASCII.
        fx.write(QStringLiteral("setting/apConfig.bin"),
                 "[common]\nname=\\x9f20\\x6807 Q718\n[mouse]\nselectGun=\\x4e00, 1\n");
        SettingsStore store(fx.root());
        QCOMPARE(store.getGlobalData(QStringLiteral("common/name")).toString(),
                 QStringLiteral("鼠标 Q718"));
        QCOMPARE(store.getGlobalData(QStringLiteral("mouse/selectGun")).toStringList(),
                 (QStringList{QStringLiteral("一"), QStringLiteral("1")}));
    }
};

// QTEST_GUILESS_MAIN runs the test slots under a QCoreApplication, since none of these tests needs
// a widget.
QTEST_GUILESS_MAIN(TstAppConfig)
#include "tst_appconfig.moc"
