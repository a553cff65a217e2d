/*
 * Keeps a timestamped, hex-formatted log of device traffic in memory and can also write each line
 * to a file as it is recorded. Times are counted from a start point that the constructor and
 * restart take from the given clock. One mutex guards the lines, the file and the error text.
 */
#include "device/wiretrace.h"

#include "device/clock.h"

#include <QFileInfo>

WireTrace::WireTrace(Clock *clock) : m_clock(clock)
{
    m_start = m_clock->nowMs();
}

void WireTrace::restart()
{
    QMutexLocker lock(&m_mutex);
    m_start = m_clock->nowMs();
    m_lines.clear();
}

bool WireTrace::attachFile(const QString &fileName)
{
    QMutexLocker lock(&m_mutex);
    // The old file is closed first, so a failed open leaves no file attached.
    if (m_file.isOpen())
        m_file.close();
    m_fileError.clear();
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile())
        return false;
    m_file.setFileName(fileName);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

QString WireTrace::fileError() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileError;
}

QString WireTrace::formatLine(qint64 ms, Direction dir, Kind kind, const uchar *data, int length)
{
    static const char *const kinds[] = {"feature", "output", "input", "event"};
    QString line = QString::number(ms);
    line += dir == Direction::ToDevice ? QLatin1String(" > ") : QLatin1String(" < ");
    line += QLatin1String(kinds[static_cast<int>(kind)]);
    // A negative length counts as zero. With no bytes the line ends after the kind, for example 15
    // < event.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qMax(0, length));
    if (!bytes.isEmpty()) {
        line += QLatin1Char(' ');
        line += QString::fromLatin1(bytes.toHex(' '));
    }
    return line;
}

void WireTrace::record(Direction dir, Kind kind, const uchar *data, int length)
{
    QMutexLocker lock(&m_mutex);
    const QString line = formatLine(m_clock->nowMs() - m_start, dir, kind, data, length);
    m_lines.append(line);
    if (m_file.isOpen()) {
        const QByteArray text = line.toLatin1() + '\n';
        // Each line is flushed so the file stays current, and only the text of the first failure
        // is kept.
        if ((m_file.write(text) != text.size() || !m_file.flush()) && m_fileError.isEmpty())
            m_fileError = m_file.errorString();
    }
}

QStringList WireTrace::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void WireTrace::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}
