#include "bridgerig.h"

#include <QApplication>
#include <QtTest>

// The pointer operations on the real GSettings library, with its keyfile
// backend in a temporary configuration folder (set up in main(), before
// GLib reads it).

namespace {

QTemporaryDir *configHome = nullptr;

// A key of the mouse schema as the keyfile backend stored it; empty when it
// was never written.
QString stored(const QString &key)
{
    QFile file(configHome->filePath("glib-2.0/settings/keyfile"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMouse = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('['))
            inMouse = line == QLatin1String("[org/gnome/desktop/peripherals/mouse]");
        else if (inMouse && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class TestPointerOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cursorSpeed_data();
    void cursorSpeed();
    void doubleClickTime_data();
    void doubleClickTime();
    void refusedValuesPrintTheFailure_data();
    void refusedValuesPrintTheFailure();
};

void TestPointerOperations::cursorSpeed_data()
{
    QTest::addColumn<uint>("step");
    QTest::addColumn<double>("speed");

    QTest::newRow("0 is speed 1") << 0u << -0.9;
    QTest::newRow("5 is speed 10") << 5u << 0.0;
    QTest::newRow("10 is speed 20") << 10u << 1.0;
}

void TestPointerOperations::cursorSpeed()
{
    QFETCH(uint, step);
    QFETCH(double, speed);

    BridgeRig rig({});
    rig.view->mouseSetCursorSpeed(step);
    QCOMPARE(stored("speed").toDouble(), speed);
}

void TestPointerOperations::doubleClickTime_data()
{
    QTest::addColumn<uint>("step");
    QTest::addColumn<QString>("milliseconds");

    QTest::newRow("0") << 0u << "900";
    QTest::newRow("3") << 3u << "690";
    QTest::newRow("10") << 10u << "200";
}

void TestPointerOperations::doubleClickTime()
{
    QFETCH(uint, step);
    QFETCH(QString, milliseconds);

    BridgeRig rig({});
    rig.view->mouseSetDoubleClickSpeed(step);
    QCOMPARE(stored("double-click"), milliseconds);
}

void TestPointerOperations::refusedValuesPrintTheFailure_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("failure");

    // GNOME has no wheel-lines setting at all.
    QTest::newRow("wheel lines") << 0 << 3u << "setVerticalScrollLines Failed";
    QTest::newRow("one screen") << 0 << 1000u << "setVerticalScrollLines Failed";
    // Speed 22 is beyond the desktop's range.
    QTest::newRow("speed step 11") << 1 << 11u << "setCursorSpeed Failed";
    // 900 - 70 * 13 is below zero.
    QTest::newRow("double-click step 13") << 2 << 13u << "setDoubleClickSpeed Failed";
    // Huge steps must not wrap round into the range: 2 * 2^31 would be 0
    // (speed 1), and 900 - 70 * (2^32 - 1) would be 970 ms.
    QTest::newRow("speed step 2^31") << 1 << 2147483648u << "setCursorSpeed Failed";
    QTest::newRow("double-click step -1") << 2 << uint(-1) << "setDoubleClickSpeed Failed";
}

void TestPointerOperations::refusedValuesPrintTheFailure()
{
    QFETCH(int, operation);
    QFETCH(uint, value);
    QFETCH(QString, failure);

    BridgeRig rig({});
    const QString speedBefore = stored("speed");
    const QString doubleClickBefore = stored("double-click");
    // The platform layer says why first; the operation then prints its
    // failure message.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("."));
    QTest::ignoreMessage(QtDebugMsg, failure.toLatin1().constData());
    if (operation == 0)
        rig.view->mouseSetVerticalScrollLines(value);
    else if (operation == 1)
        rig.view->mouseSetCursorSpeed(value);
    else
        rig.view->mouseSetDoubleClickSpeed(value);
    QCOMPARE(stored("speed"), speedBefore);
    QCOMPARE(stored("double-click"), doubleClickBefore);
}

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    configHome = &dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("GSETTINGS_BACKEND", "keyfile");
    QApplication app(argc, argv);
    TestPointerOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointeroperations.moc"
