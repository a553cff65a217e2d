#pragma once

#include <QByteArray>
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
    // Reads the lines from the file descriptor fd (standard input unless
    // told otherwise).
    DemoConsole(VirtualMouse *mouse, QObject *parent = nullptr, int fd = 0);

    // Runs one line as typed; false when it was not understood.
    bool execute(const QString &line);

Q_SIGNALS:
    // The mouse was pulled out or put back: what the platform would report
    // as a device change.
    void devicesChanged();

private:
    void readInput();

    void executeLine(const QByteArray &line);

    VirtualMouse *m_mouse;
    int m_fd;
    QSocketNotifier *m_notifier = nullptr;
    // What arrived of a line whose end has not come yet: a read may end
    // anywhere in a line.
    QByteArray m_pending;
    bool m_dropping = false; // inside a line too long to be a command
};
