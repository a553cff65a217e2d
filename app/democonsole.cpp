/*
 * Reads typed lines from a file descriptor without blocking the event loop: a socket notifier
 * wakes readInput, which gathers bytes into whole lines, and each line is parsed into a command on
 * the virtual mouse. plug and unplug also emit devicesChanged, so the caller can treat them as a
 * device change.
 */
#include "app/democonsole.h"

#include "device/virtualmouse.h"

#include <QDebug>
#include <QSocketNotifier>

#include <unistd.h>

#include <utility>

namespace {
// A line longer than any command is not one; it is dropped rather than
// collected without end.
constexpr int kMaxLineBytes = 4096;
} // namespace

DemoConsole::DemoConsole(VirtualMouse *mouse, QObject *parent, int fd)
    : QObject(parent), m_mouse(mouse), m_fd(fd)
{
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DemoConsole::readInput);
}

void DemoConsole::readInput()
{
    char buffer[256];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    // A read error (n < 0) is handled like the end of input.
    if (n <= 0) {
        // End of input: a last line without its end still counts; then stop
        // watching, the program goes on.
        m_notifier->setEnabled(false);
        const QByteArray last = std::exchange(m_pending, QByteArray());
        if (!m_dropping)
            executeLine(last);
        return;
    }
    m_pending.append(buffer, static_cast<int>(n));
    qsizetype end;
    // One read can hold several lines or part of one; only complete lines run. Example: "dpi
    // 2\nplu" runs "dpi 2" and keeps "plu" for the next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (m_dropping)
            m_dropping = false; // the end of the line that was too long
        else
            executeLine(line);
    }
    // Past 4096 bytes without a newline the bytes are discarded and everything up to the next
    // newline is skipped too, so the tail of the long line never runs as a command.
    if (m_pending.size() > kMaxLineBytes) {
        if (!m_dropping)
            qDebug() << "Demo: a line of more than" << kMaxLineBytes << "bytes is dropped";
        m_dropping = true;
        m_pending.clear();
    }
}

void DemoConsole::executeLine(const QByteArray &line)
{
    // Trimming also removes a trailing carriage return, so lines ending in CRLF still match.
    const QString text = QString::fromLocal8Bit(line).trimmed();
    if (text.isEmpty())
        return;
    if (!execute(text))
        qDebug() << "Demo: unknown command" << text << "- use: dpi <stage>, unplug, plug";
}

bool DemoConsole::execute(const QString &line)
{
    // simplified collapses runs of white space: "dpi   3" splits into "dpi" and "3".
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A line of only white space counts as understood and does nothing.
    if (words.isEmpty())
        return true;
    if (words.at(0) == QLatin1String("dpi") && words.size() == 2) {
        bool ok = false;
        const int stage = words.at(1).toInt(&ok);
        // The stage must fit in a byte, 0 to 255; "dpi 300" or "dpi x" is reported as unknown.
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
