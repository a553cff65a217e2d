#pragma once

#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

class Clock;

// Record of every report exchanged with a device, one line per report:
//
//     <ms> <dir> <kind> <hex bytes>
//
// <ms> is the clock's time in whole milliseconds since the trace began, <dir>
// is ">" host to device and "<" device to host, <kind> is feature, output,
// input or event, and the bytes are exactly those passed to or returned from
// the backend (report id first) as lower-case two-digit hex separated by
// single spaces. Example: "0 > feature 00 01 08 00 00 00 00 00 f6".
//
// Lines are kept in memory and, when a file is attached, appended to it as
// they happen. Safe to use from several threads.
class WireTrace
{
public:
    enum class Direction
    {
        ToDevice,
        FromDevice
    };
    enum class Kind
    {
        Feature,
        Output,
        Input,
        Event
    };

    explicit WireTrace(Clock *clock);

    // Restarts the time base and forgets the recorded lines.
    void restart();
    // Appends every later line to the file; false when it cannot be opened.
    // Only a regular file or a new one is opened: a pipe would wait for a
    // reader, a device is no place for a record.
    bool attachFile(const QString &fileName);
    // Why lines did not reach the attached file (a full disk); empty while
    // every line got there.
    QString fileError() const;

    void record(Direction dir, Kind kind, const uchar *data, int length);

    QStringList lines() const;
    void clear();

    static QString formatLine(qint64 ms, Direction dir, Kind kind, const uchar *data, int length);

private:
    Clock *m_clock;
    mutable QMutex m_mutex;
    qint64 m_start = 0;
    QStringList m_lines;
    QFile m_file;
    QString m_fileError;
};
