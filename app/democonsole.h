#pragma once

#include <QObject>

class QSocketNotifier;
class VirtualMouse;

// In --demo mode, lets the person at the terminal act on the virtual mouse
// by typing lines on standard input:
//     dpi <stage>   press the DPI button; the mouse reports the stage
//     unplug        pull the mouse out
//     plug          put it back
class DemoConsole : public QObject
{
    Q_OBJECT

public:
    DemoConsole(VirtualMouse *mouse, QObject *parent = nullptr);

    // Runs one line as typed; false when it was not understood.
    bool execute(const QString &line);

Q_SIGNALS:
    // The mouse was pulled out or put back: what the platform would report
    // as a device change.
    void devicesChanged();

private:
    void readInput();

    VirtualMouse *m_mouse;
    QSocketNotifier *m_notifier = nullptr;
};
