#include "platform/linux/pointersettings_linux.h"

#include <QtTest>

// Runs against the real GSettings library with its keyfile backend in a
// temporary configuration folder (set up in main(), before GLib reads it).

namespace {

QTemporaryDir *configHome = nullptr;

// Value of a key in the keyfile backend's file, as stored text; empty when
// the key was never written.
QString storedValue(const QString &group, const QString &key)
{
    QFile file(configHome->filePath("glib-2.0/settings/keyfile"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString current;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            current = line.mid(1, line.size() - 2);
        } else if (current == group && line.startsWith(key + '=')) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

const QString kMouse = QStringLiteral("org/gnome/desktop/peripherals/mouse");

} // namespace

class TestPointerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isTheSessionsSettings();
    void speedInTheSchemasRange_data();
    void speedInTheSchemasRange();
    void writesIntoTheMouseSchema();
    void refusesWhatTheSchemaRefuses_data();
    void refusesWhatTheSchemaRefuses();
    void hasNoWheelLines();
};

void TestPointerSettings::isTheSessionsSettings()
{
    QVERIFY(dynamic_cast<GSettingsPointerSettings *>(&PointerSettings::session()));
    QCOMPARE(&PointerSettings::session(), &PointerSettings::session());
}

void TestPointerSettings::speedInTheSchemasRange_data()
{
    QTest::addColumn<uint>("speed"); // Windows units
    QTest::addColumn<double>("stored");

    QTest::newRow("slowest") << 1u << -0.9;
    QTest::newRow("default") << 10u << 0.0;
    QTest::newRow("fastest") << 20u << 1.0;
}

void TestPointerSettings::speedInTheSchemasRange()
{
    QFETCH(uint, speed);
    QFETCH(double, stored);

    QVERIFY(PointerSettings::session().setPointerSpeed(speed));
    QCOMPARE(storedValue(kMouse, "speed").toDouble(), stored);
}

void TestPointerSettings::writesIntoTheMouseSchema()
{
    GSettingsPointerSettings settings;
    QVERIFY(settings.setPointerSpeed(15));
    QCOMPARE(storedValue(kMouse, "speed").toDouble(), 0.5);
    QVERIFY(settings.setDoubleClickTime(830));
    QCOMPARE(storedValue(kMouse, "double-click"), QString("830"));
}

void TestPointerSettings::refusesWhatTheSchemaRefuses_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("speed above the range") << QByteArray("org.gnome.desktop.peripherals.mouse")
                                           << QByteArray("speed") << 1.1 << "does not take 1.1";
    QTest::newRow("no such key") << QByteArray("org.gnome.desktop.peripherals.mouse")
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

    const QString before = storedValue(kMouse, "speed");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(message)));
    QVERIFY(!GSettingsPointerSettings::writeDouble(schema.constData(), key.constData(), value));
    QCOMPARE(storedValue(kMouse, "speed"), before);
}

void TestPointerSettings::hasNoWheelLines()
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("1000 wheel lines"));
    QVERIFY(!GSettingsPointerSettings().setWheelScrollLines(1000));
}

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    configHome = &dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("GSETTINGS_BACKEND", "keyfile");
    QCoreApplication app(argc, argv);
    TestPointerSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointersettings.moc"
