#pragma once

#include "tools/ctlverbs.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QString>

#include <memory>

class QTextStream;
class myQQuickView;

// What q718ctl's verbs do with the bridge, apart from checking their
// arguments (ctlverbs.h). Everything a screen would compute is computed by
// the screens' own rules: the verbs library (tools/ctl/verbs.js) runs them
// on a QML engine of its own with the bridge and the device object, and no
// interface is loaded. Its reads, stores and sends are the window's for the
// same change.
class CtlRunner
{
public:
    // bridge and device outlive the runner.
    CtlRunner(myQQuickView &bridge, QObject &device);
    ~CtlRunner();

    // Why the verbs library could not be loaded; empty when it was.
    QString error() const { return m_error; }

    // The limits the verbs are checked against: the DPI screen's range,
    // step and stage count, the lighting's effect list with the rows and
    // colour squares of each effect, and the profile list of the title bar.
    // Sets the store's current profile to the one in use first, as the
    // window does when it starts.
    VerbLimits limits();

    // Prints the status: deviceText names the connected mouse (empty: none
    // connected); the current stage is asked of the mouse only when one is.
    void printStatus(QTextStream &out, const VerbLimits &limits, const QString &deviceText);

    // Runs dpi, rate, profile or light: first what the window does once a
    // mouse is connected, then the change. Returns an empty text, or why it
    // could not run. A note for the user (a profile already in use) goes to
    // *note.
    QString run(const VerbRequest &request, const VerbLimits &limits, QString *note);

private:
    QJSValue call(const char *function, const QJSValueList &args);

    myQQuickView &m_view;
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_holder;
    QJSValue m_verbs;
    QJSValue m_bridge;
    QJSValue m_device;
    QString m_error;
};
