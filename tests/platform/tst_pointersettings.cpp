/*
 * Tests the GSettings-based PointerSettings of three desktops and the low-level
 * writeGSettingsDouble. Results are checked by reading the keyfile backend's file directly through
 * storedValue, not by reading back through GSettings. make() picks the factory by desktop name.
 * main publishes its PrivateDesktopSettings through the desktop pointer, whose configHome locates
 * that file. The cases cover the session object being a single instance, speed and double-click
 * writes per desktop, the lack of a wheel-lines setting, and refused writes that must leave the
 * file byte-for-byte unchanged.
 */
#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/gsettingsmouse.h"
#include "tests/support/privatedesktop.h"

#include <QtTest>

// The GSettings desktops (GNOME, Cinnamon, MATE) against the real GSettings
// library and the desktops' own schemas, with the keyfile backend in a
// temporary configuration folder (set up in main(), before GLib reads it).

namespace {

// Set in main before qExec and valid until it returns.
PrivateDesktopSettings *desktop = nullptr;

// Value of a key in the keyfile backend's file, as stored text; empty when
// the key was never written.
QString storedValue(const QString &group, const QString &key)
{
    // The keyfile backend keeps every schema's values in this one file, in groups named by the
    // settings path.
    QFile file(desktop->configHome() + QStringLiteral("/glib-2.0/settings/keyfile"));
    // A missing file means nothing has been written yet, which gives the same empty result as a
    // missing key.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString current;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            // Strips the brackets: "[a/b]" has size 5, and mid(1, 3) gives "a/b".
            current = line.mid(1, line.size() - 2);
        } else if (current == group && line.startsWith(key + '=')) {
            // This is the value's raw stored text, for example "speed=-0.9" gives "-0.9". Callers
            // convert it themselves.
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

std::unique_ptr<PointerSettings> make(const QString &name)
{
    if (name == "GNOME")
        return makeGnomePointerSettings();
    if (name == "Cinnamon")
        return makeCinnamonPointerSettings();
    // Any name other than GNOME or Cinnamon gives the MATE settings.
    return makeMatePointerSettings();
}

} // namespace

class TestPointerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isTheSessionsSettings();
    void writesTheDesktopsSchema_data();
    void writesTheDesktopsSchema();
    void hasNoWheelLines_data();
    void hasNoWheelLines();
    void refusesWhatTheSchemaRefuses_data();
    void refusesWhatTheSchemaRefuses();
};

void TestPointerSettings::isTheSessionsSettings()
{
    // The fixture names GNOME as the desktop in use.
    QCOMPARE(PointerSettings::session().desktop(), QString("GNOME"));
    // Both calls must return the same object.
    QCOMPARE(&PointerSettings::session(), &PointerSettings::session());
}

void TestPointerSettings::writesTheDesktopsSchema_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("speedKey");
    // Windows speed runs 1 to 20. GNOME and Cinnamon store it on libinput's -1..1 scale and MATE
    // on 1..10, so 10 is stored as 0.0 or as 5.5.
    QTest::addColumn<uint>("speed"); // Windows units
    QTest::addColumn<double>("stored");
    QTest::addColumn<uint>("doubleClick");

    const QString gnome = "org/gnome/desktop/peripherals/mouse";
    const QString cinnamon = "org/cinnamon/desktop/peripherals/mouse";
    const QString mate = "org/mate/desktop/peripherals/mouse";
    // 900 and 200 ms are the two ends of the double-click range that the bridge produces.
    QTest::newRow("GNOME slowest") << "GNOME" << gnome << "speed" << 1u << -0.9 << 900u;
    QTest::newRow("GNOME fastest") << "GNOME" << gnome << "speed" << 20u << 1.0 << 200u;
    QTest::newRow("Cinnamon default") << "Cinnamon" << cinnamon << "speed" << 10u << 0.0 << 550u;
    QTest::newRow("Cinnamon fastest") << "Cinnamon" << cinnamon << "speed" << 20u << 1.0 << 200u;
    QTest::newRow("MATE slowest") << "MATE" << mate << "motion-acceleration" << 1u << 1.45 << 900u;
    QTest::newRow("MATE default") << "MATE" << mate << "motion-acceleration" << 10u << 5.5 << 550u;
}

void TestPointerSettings::writesTheDesktopsSchema()
{
    QFETCH(QString, desktop);
    QFETCH(QString, path);
    QFETCH(QString, speedKey);
    QFETCH(uint, speed);
    QFETCH(double, stored);
    QFETCH(uint, doubleClick);

    const std::unique_ptr<PointerSettings> settings = make(desktop);
    QCOMPARE(settings->desktop(), desktop);
    QVERIFY(settings->supports(PointerSettings::PointerSpeed));
    QVERIFY(settings->supports(PointerSettings::DoubleClickTime));
    QVERIFY(settings->setPointerSpeed(speed));
    // The values are compared as numbers, since the stored text is the backend's printing of the
    // double.
    QCOMPARE(storedValue(path, speedKey).toDouble(), stored);
    QVERIFY(settings->setDoubleClickTime(doubleClick));
    // The double-click time is an integer key, so 550 is stored as the text "550".
    QCOMPARE(storedValue(path, "double-click"), QString::number(doubleClick));
}

void TestPointerSettings::hasNoWheelLines_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::newRow("GNOME") << "GNOME";
    QTest::newRow("Cinnamon") << "Cinnamon";
    QTest::newRow("MATE") << "MATE";
}

void TestPointerSettings::hasNoWheelLines()
{
    QFETCH(QString, desktop);
    const std::unique_ptr<PointerSettings> settings = make(desktop);
    QVERIFY(!settings->supports(PointerSettings::WheelScrollLines));
    // ignoreMessage also requires this debug message, so refusing silently would fail.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("has no setting for 3 wheel lines"));
    QVERIFY(!settings->setWheelScrollLines(3));
}

void TestPointerSettings::refusesWhatTheSchemaRefuses_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");

    // The rows cover the schema's own range check, a key missing from an installed schema and a
    // schema that is not installed. Each has a message fragment to expect.
    QTest::newRow("speed above the range") << QByteArray("org.gnome.desktop.peripherals.mouse")
                                           << QByteArray("speed") << 1.1 << "does not take 1.1";
    QTest::newRow("Cinnamon's speed below the range")
        << QByteArray("org.cinnamon.desktop.peripherals.mouse") << QByteArray("speed") << -1.5
        << "does not take -1.5";
    QTest::newRow("no such key") << QByteArray("org.mate.peripherals-mouse")
                                 << QByteArray("wheel-lines") << 3.0 << "has no key";
    QTest::newRow("no such schema")
        << QByteArray("org.example.absent") << QByteArray("speed") << 0.0 << "is not installed";
}

void TestPointerSettings::refusesWhatTheSchemaRefuses()
{
    QFETCH(QByteArray, schema);
    QFETCH(QByteArray, key);
    QFETCH(double, value);
    QFETCH(QString, message);

    QFile keyfile(desktop->configHome() + QStringLiteral("/glib-2.0/settings/keyfile"));
    // Snapshot of the file, empty if it does not exist yet. It is compared after the refused
    // write.
    const QByteArray before = keyfile.open(QIODevice::ReadOnly) ? keyfile.readAll() : QByteArray();
    // Closing lets the second open read the file again from its start.
    keyfile.close();
    // The fragment is escaped because values like "1.1" contain dots, which are regular-expression
    // wildcards.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(message)));
    // A refused write must report false.
    QVERIFY(!writeGSettingsDouble(schema.constData(), key.constData(), value));
    const QByteArray after = keyfile.open(QIODevice::ReadOnly) ? keyfile.readAll() : QByteArray();
    // A refused write must not touch the keyfile at all.
    QCOMPARE(after, before);
}

int main(int argc, char *argv[])
{
    // The object lives through qExec, so the desktop pointer stays valid in every test.
    PrivateDesktopSettings settings;
    desktop = &settings;
    QCoreApplication app(argc, argv);
    TestPointerSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointersettings.moc"
