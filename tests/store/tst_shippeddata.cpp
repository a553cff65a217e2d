// The data files that ship beside the program must make a complete and
// coherent installation: every key the program and the interface read is
// there with a value of the right shape, and both languages are complete.
#include "keys/keymatrix.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTest>

namespace {

// Q718_SOURCE_DIR is pasted in front of the literal when the test is compiled, so every check
// reads the files of the source tree and not a copied program folder.
const QString kModules = QStringLiteral(Q718_SOURCE_DIR "/modules/");

QString modulePath(const QString &relative)
{
    return kModules + relative;
}

// An unreadable file yields an empty array here instead of failing, and the byte comparisons then
// compare that empty array with the other file.
QByteArray fileBytes(const QString &relative)
{
    QFile f(modulePath(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parses the text form, so an integer stored as text in the INI file passes. lo and hi are
// inclusive, and a value that QSettings read as a list is rejected even when its text converts.
bool isInt(const QVariant &v, int lo, int hi)
{
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok && n >= lo && n <= hi && v.metaType().id() != QMetaType::QStringList;
}

bool isBoolText(const QVariant &v)
{
    return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("false");
}

// Reads the text as base 16, so "1209" is 0x1209 and passes, while anything above 0xffff fails. A
// leading 0x, which toUInt accepts in base 16, is refused so that entries stay bare hex digits.
bool isHex16(const QVariant &v)
{
    bool ok = false;
    const uint n = v.toString().toUInt(&ok, 16);
    return ok && n <= 0xffff && !v.toString().startsWith(QLatin1String("0x"));
}

// A stored list of exactly count integers, each within lo..hi.
bool isIntList(const QVariant &v, int count, int lo, int hi)
{
    // QSettings reads a comma-separated INI value back as a QStringList, so a single value written
    // without commas is a plain string here and fails.
    if (v.metaType().id() != QMetaType::QStringList)
        return false;
    const QStringList items = v.toStringList();
    if (items.size() != count)
        return false;
    for (const QString &item : items) {
        if (!isInt(item, lo, hi))
            return false;
    }
    return true;
}

// These are the text groups that each language file must hold besides its own language group, each
// numbered from 0 up to its total. languagesAgree walks the same list.
const QStringList kGroups = {"main",         "keyMatrix",   "keyAssigment",  "dpiSetting",
                             "lightControl", "macroEditor", "systemSetting", "gunControl",
                             "profile",      "keyCode",     "other",         "tray",
                             "autoSwitch"};

} // namespace

class TstShippedData : public QObject
{
    Q_OBJECT

private slots:
    void configuration_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("apConfig") << "setting/apConfig.bin";
        QTest::newRow("factory copy") << "setting/apConfigD.bin";
    }
    // Runs once per data row, so the shipped configuration and its factory copy pass exactly the
    // same checks.
    void configuration()
    {
        QFETCH(QString, file);
        QSettings s(modulePath(file), QSettings::IniFormat);
        QCOMPARE(s.status(), QSettings::NoError);
        QVERIFY(!s.value("common/name").toString().isEmpty());
        // No language is named: the program speaks the desktop's.
        QVERIFY(!s.contains("common/language"));
        QVERIFY(s.value("common/url").toString().startsWith(QLatin1String("https://")));
        QVERIFY(QStringList({"553", "560"}).contains(s.value("mouse/icType").toString()));
        for (const char *flag : {"mouse/isColorful", "mouse/isGun", "mouse/is55328"})
            QVERIFY2(isBoolText(s.value(QLatin1String(flag))), flag);
        QVERIFY(isInt(s.value("mouse/keyCount"), 1, 14));
        QCOMPARE(s.value("mouse/profileNo").toString(), QStringLiteral("0"));
        QCOMPARE(s.value("mouse/selectGun").toStringList(), (QStringList{"0", "1", "2"}));
        QVERIFY(QStringList({"4090", "3360", "3050", "3389"})
                    .contains(s.value("mouse/sensorType").toString()));
        // The three DPI figures are read before their range checks so that maxDPI's lower bound
        // can be minDPI + 1. With minDPI 200 and dpiBase 50, 200 % 50 is 0 and passes; a base of
        // 300 would fail.
        const int minDpi = s.value("mouse/minDPI").toInt();
        const int maxDpi = s.value("mouse/maxDPI").toInt();
        const int base = s.value("mouse/dpiBase").toInt();
        QVERIFY(isInt(s.value("mouse/minDPI"), 50, 50000));
        QVERIFY(isInt(s.value("mouse/maxDPI"), minDpi + 1, 50000));
        QVERIFY(isInt(s.value("mouse/dpiBase"), 1, 1000));
        QCOMPARE(minDpi % base, 0);
        QCOMPARE(maxDpi % base, 0);

        QVERIFY(isInt(s.value("common/deviceCount"), 1, 16));
        // Device entries sit in groups named 0, 1 and so on up to deviceCount - 1. beginGroup
        // makes the key names below relative to that group, and endGroup must close each group
        // before the next one opens.
        for (int n = 0; n < s.value("common/deviceCount").toInt(); ++n) {
            s.beginGroup(QString::number(n));
            QVERIFY(isInt(s.value("type"), 0, 1));
            for (const char *key : {"vid", "pid", "usagePage", "usage", "usagePage2", "usage2"})
                QVERIFY2(isHex16(s.value(QLatin1String(key))), key);
            QVERIFY(isInt(s.value("reportLength"), 8, 64));
            QVERIFY(isBoolText(s.value("isEncode")));
            // Only the length of sCode is checked, six characters, and not its content.
            QCOMPARE(s.value("sCode").toString().size(), 6);
            s.endGroup();
        }
        // The shipped device entry the detection looks for.
        QCOMPARE(s.value("0/vid").toString(), QStringLiteral("1209"));
        // These two checks are read after the loop has closed its group, so they use the full path
        // with the group prefix.
        QCOMPARE(s.value("0/pid").toString(), QStringLiteral("0002"));
    }

    void factoryConfigurationMatchesTheShippedOne()
    {
        // The files are compared byte for byte, so even a change of key order or spacing in either
        // file fails.
        QCOMPARE(fileBytes("setting/apConfigD.bin"), fileBytes("setting/apConfig.bin"));
    }

    void profiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("pD") << "setting/pD.bin";
        for (int n = 1; n <= 10; ++n)
            QTest::newRow(qPrintable(QStringLiteral("p%1").arg(n)))
                << QStringLiteral("setting/p%1.bin").arg(n);
    }
    void profiles()
    {
        QFETCH(QString, file);
        // The limits for a profile come from the shipped configuration and not from the profile
        // itself, so the DPI and lighting checks follow the same model as the configuration test.
        QSettings config(modulePath("setting/apConfig.bin"), QSettings::IniFormat);
        QSettings s(modulePath(file), QSettings::IniFormat);
        QCOMPARE(s.status(), QSettings::NoError);
        QVERIFY(isInt(s.value("mouse/reportRate"), 0, 3));
        QVERIFY(isInt(s.value("mouse/dpiCount"), 1, 8));
        // The selected stage is 1-based and bounded by the profile's own dpiCount; for example, a
        // dpiCount of 4 allows 1 to 4.
        QVERIFY(isInt(s.value("mouse/currentDpiCount"), 1, s.value("mouse/dpiCount").toInt()));
        const int minDpi = config.value("mouse/minDPI").toInt();
        const int maxDpi = config.value("mouse/maxDPI").toInt();
        // All eight DPI slots are stored whatever dpiCount is. Each slot must lie within the
        // sensor's range and be a multiple of dpiBase.
        QVERIFY(isIntList(s.value("mouse/dpiValueArray"), 8, minDpi, maxDpi));
        for (const QString &v : s.value("mouse/dpiValueArray").toStringList())
            QCOMPARE(v.toInt() % config.value("mouse/dpiBase").toInt(), 0);
        // The effect list holds four effects, one more on a full-colour mouse
        // and one more again on the 55328 kind.
        const int effects = 4 + (config.value("mouse/isColorful").toString() == "true") +
                            (config.value("mouse/is55328").toString() == "true");
        // With neither flag true there are four effects, so the first lightValue must be 0 to 3.
        // With both flags true there are six, but isIntList already caps every entry at 4.
        QVERIFY(isIntList(s.value("mouse/lightValue"), 3, 0, 4));
        QVERIFY(s.value("mouse/lightValue").toStringList().first().toInt() < effects);
        QVERIFY(isIntList(s.value("mouse/colorValue"), 24, 0, 255));
        QVERIFY(isInt(s.value("mouse/mouseRate"), 3, 337));
        QVERIFY(isInt(s.value("mouse/doubleRate"), 3, 337));
        const int scroll = s.value("mouse/scrollRate").toInt();
        // scrollRate passes at 1 to 100 or at exactly 1000. scroll is read separately because
        // isInt alone would reject 1000.
        QVERIFY(isInt(s.value("mouse/scrollRate"), 1, 100) || scroll == 1000);
        int leftButtons = 0;
        // Sixteen button slots are checked whatever mouse/keyCount says.
        for (int k = 0; k < 16; ++k) {
            const QVariant host = s.value(QStringLiteral("mouseKeyMatrix/%1").arg(k));
            QVERIFY2(isIntList(host, 4, 0, 255), qPrintable(QString::number(k)));
            const QStringList r = host.toStringList();
            // The first value of each host record must be one of 0 to 8 or 255.
            QVERIFY(QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 255}).contains(r[0].toInt()));
            // Counts the records whose first value is 0 and whose third is 240; a profile with
            // none of them fails below.
            if (r[0] == "0" && r[2] == "240")
                ++leftButtons;
            QVERIFY2(isIntList(s.value(QStringLiteral("mouseFwKeyMatrix/%1").arg(k)), 4, 0, 255),
                     qPrintable(QString::number(k)));
        }
        QVERIFY(leftButtons >= 1);
        // The firmware records are what the mouse holds by default: the device
        // form of the shipped button records.
        QVariantList host;
        QList<QVariantList> firmware;
        // host is one flat list with four values per slot in slot order, 64 in all, while firmware
        // keeps one list per slot. These are the two shapes that deviceKeyMatrix and
        // keyMatrixFromLists take.
        for (int k = 0; k < 16; ++k) {
            for (const QString &v :
                 s.value(QStringLiteral("mouseKeyMatrix/%1").arg(k)).toStringList())
                host << v.toInt();
            QVariantList fw;
            for (const QString &v :
                 s.value(QStringLiteral("mouseFwKeyMatrix/%1").arg(k)).toStringList())
                fw << v.toInt();
            firmware << fw;
        }
        // Any icType other than "560" selects the other conversion.
        const bool family560 = config.value("mouse/icType").toString() == "560";
        // The converted host records must equal the stored firmware records, so editing one
        // section of a profile without the other fails here.
        QVERIFY(deviceKeyMatrix(host, family560) == keyMatrixFromLists(firmware));
        QVERIFY(isInt(s.value("XYSensitive/0"), 0, 255));
        QVERIFY(isInt(s.value("XYSensitive/1"), 0, 255));
        // Only the presence of the three selectGun keys is checked, not their values.
        for (int i = 0; i < 3; ++i)
            QVERIFY(s.contains(QStringLiteral("selectGun/%1").arg(i)));
        // Every profile starts as the factory profile.
        QCOMPARE(fileBytes(file), fileBytes("setting/pD.bin"));
    }

    void nameLists()
    {
        QSettings s(modulePath("setting/name.bin"), QSettings::IniFormat);
        const QStringList profiles = s.value("profile/profileName").toStringList();
        QVERIFY(!profiles.isEmpty());
        // Only the first name is checked, and it must end in the digit 0.
        QVERIFY(profiles.first().endsWith(QLatin1Char('0')));
        QCOMPARE(s.value("gun/gunName").toStringList(),
                 (QStringList{"M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"}));
    }

    void gunPresets()
    {
        QSettings s(modulePath("gun/gunData.bin"), QSettings::IniFormat);
        s.beginGroup("gunData");
        // The group must hold exactly keys 0 to 5. The first item of each six-item list must match
        // the gun name list that nameLists expects in name.bin.
        QCOMPARE(s.childKeys(), (QStringList{"0", "1", "2", "3", "4", "5"}));
        const QStringList names = {"M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"};
        for (int p = 0; p < 6; ++p) {
            const QStringList r = s.value(QString::number(p)).toStringList();
            QCOMPARE(r.size(), 6);
            QCOMPARE(r[0], names[p]);
            QVERIFY(!r[1].isEmpty());
            // isInt takes a QVariant, so each QString item converts implicitly; being a plain
            // string, it also passes the not-a-list condition.
            QVERIFY(isInt(r[2], 4, 90));
            QVERIFY(isInt(r[3], 0, 64));
            QVERIFY(isInt(r[4], 0, 64));
            QVERIFY(isInt(r[5], 0, 255));
        }
    }

    void languageFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ChineseSimplified") << "ChineseSimplified";
        QTest::newRow("English") << "English";
    }
    void languageFile()
    {
        QFETCH(QString, language);
        QSettings s(modulePath("i18n/" + language + ".ini"), QSettings::IniFormat);
        QCOMPARE(s.status(), QSettings::NoError);
        QStringList groups = s.childGroups();
        // Beside the texts, each file names its language in that language.
        QStringList expectedGroups = kGroups + QStringList{"language"};
        QVERIFY(!s.value("language/name").toString().isEmpty());
        // Both lists are sorted before comparing because only the set of groups matters, not the
        // order that childGroups returns.
        groups.sort();
        expectedGroups.sort();
        QCOMPARE(groups, expectedGroups);
        for (const QString &group : kGroups) {
            s.beginGroup(group);
            bool ok = false;
            // total must parse as a positive integer; ok is false when the key is missing or is
            // not a number.
            const int total = s.value("total").toInt(&ok);
            QVERIFY2(ok && total > 0, qPrintable(group));
            QStringList expectedKeys{"total"};
            // The keys must be exactly total plus 0 to total - 1. A total of 3 expects {total, 0,
            // 1, 2}, so a gap, an extra key or a miscounted total fails.
            for (int i = 0; i < total; ++i)
                expectedKeys << QString::number(i);
            QStringList keys = s.childKeys();
            keys.sort();
            expectedKeys.sort();
            QVERIFY2(keys == expectedKeys, qPrintable(group));
            s.endGroup();
        }
        // other must hold at least eight texts and keyCode exactly 133, which are the indices the
        // loops below read.
        QVERIFY(s.value("other/total").toInt() >= 8);
        QCOMPARE(s.value("keyCode/total").toInt(), 133);
        // Macro files carry key names, and the macro editor inserts the
        // mouse buttons by these names: they must not depend on the language.
        for (int i = 128; i < 133; ++i)
            QCOMPARE(s.value(QStringLiteral("keyCode/%1").arg(i)).toString(),
                     (QStringList{"MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"})[i - 128]);
        // Names turn back into codes by the first equal name; only the two
        // backslash keys may share one.
        QSet<QString> seen;
        // QLatin1String("\\") is one backslash character. Any other name already in seen fails,
        // with its index as the message.
        for (int i = 0; i < 133; ++i) {
            const QString name = s.value(QStringLiteral("keyCode/%1").arg(i)).toString();
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!seen.contains(name) || name == QLatin1String("\\"),
                     qPrintable(QString::number(i)));
            seen.insert(name);
        }
    }

    void languagesAgree()
    {
        QSettings en(modulePath("i18n/English.ini"), QSettings::IniFormat);
        QSettings zh(modulePath("i18n/ChineseSimplified.ini"), QSettings::IniFormat);
        for (const QString &group : kGroups) {
            // English gives the expected count for each group and Chinese must match it, so a text
            // added to one language only fails here.
            const int total = en.value(group + "/total").toInt();
            QCOMPARE(zh.value(group + "/total").toInt(), total);
            for (int i = 0; i < total; ++i) {
                const QString key = group + "/" + QString::number(i);
                // A text in one language is a text in the other; reserved
                // places are empty in both.
                QVERIFY2(en.value(key).toString().isEmpty() == zh.value(key).toString().isEmpty(),
                         qPrintable(key));
            }
        }
        // These spot checks confirm that the texts sit at the expected indices. The trailing space
        // of "Key " is part of the text.
        QCOMPARE(en.value("main/0").toString(), QStringLiteral("Editor"));
        QCOMPARE(en.value("keyMatrix/0").toString(), QStringLiteral("Key "));
        QCOMPARE(zh.value("main/10").toString(), QStringLiteral("保存"));
    }
};

QTEST_GUILESS_MAIN(TstShippedData)
#include "tst_shippeddata.moc"
