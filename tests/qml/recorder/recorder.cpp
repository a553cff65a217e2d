#include "app/uicontroller.h"

#include <QCoreApplication>
#include <QWidget>

// Tests that link this library see the recording stand-in instead of the real
// interface wherever the window controller builds a view: the stand-in keeps
// every call from the program in its callLog.
static void useRecorderInterface()
{
    Ui_Controller::setInterfaceSource(QUrl(QStringLiteral("qrc:/tests/recorder.qml")));
}
Q_COREAPP_STARTUP_FUNCTION(useRecorderInterface)
