#include "tests/qml/screenrig.h"
#include "tests/support/privatedesktop.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtQuickTest>

// Qt Quick Test files of the screens (tests/qml/screens), each on the real
// bridge and the virtual mouse of a ScreenRig.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // One rig per test file; it lives as long as that file's engine.
        new ScreenRig(engine);
    }
};

// The bridge is a widget, so the test needs a widget application; Qt Quick
// Test uses the application that already exists.
int main(int argc, char **argv)
{
    // The system settings change the desktop's pointer settings: in a test
    // they go to a folder of this run, never to the desktop of whoever runs
    // it.
    const PrivateDesktopSettings desktop;
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tst_screens", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_screens.moc"
