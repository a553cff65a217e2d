#include <QFile>
#include <QObject>
#include <QtQuickTest>

// Runs the Qt Quick Test files of the common controls (tests/qml/controls).
// The controls are imported from the program's compiled-in resources, so what
// is tested is what ships.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Without the resources every test would fail on its imports; say
        // why once instead.
        if (!QFile::exists(QStringLiteral(":/modules/qml/R4/DropDownList.qml")))
            qFatal("The interface resources are not linked into this test");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_controls, Setup)

#include "tst_controls.moc"
