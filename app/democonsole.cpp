#include "app/democonsole.h"

#include "device/virtualmouse.h"

#include <QDebug>
#include <QSocketNotifier>

#include <unistd.h>

DemoConsole::DemoConsole(VirtualMouse *mouse, QObject *parent) : QObject(parent), m_mouse(mouse)
{
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DemoConsole::readInput);
}

void DemoConsole::readInput()
{
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        // End of input: stop watching, the program goes on.
        m_notifier->setEnabled(false);
        return;
    }
    const QString text = QString::fromLocal8Bit(buffer, static_cast<int>(n));
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!execute(line))
            qDebug() << "Demo: unknown command" << line.trimmed()
                     << "- use: dpi <stage>, unplug, plug";
    }
}

bool DemoConsole::execute(const QString &line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    if (words.at(0) == QLatin1String("dpi") && words.size() == 2) {
        bool ok = false;
        const int stage = words.at(1).toInt(&ok);
        if (!ok || stage < 0 || stage > 255)
            return false;
        m_mouse->pressDpiButton(stage);
        return true;
    }
    if (words.at(0) == QLatin1String("unplug") && words.size() == 1) {
        m_mouse->unplug();
        Q_EMIT devicesChanged();
        return true;
    }
    if (words.at(0) == QLatin1String("plug") && words.size() == 1) {
        m_mouse->plug();
        Q_EMIT devicesChanged();
        return true;
    }
    return false;
}
