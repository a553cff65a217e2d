#pragma once

#include <QList>
#include <QString>
#include <QTest>

// One call of a key or mouse capture callback: the USB code (or mouse
// button code), down or up, and for the mouse the pointer position.
struct CapturedEvent
{
    int code;
    bool pressed;
    quint32 x = 0;
    quint32 y = 0;
    bool operator==(const CapturedEvent &o) const
    {
        return code == o.code && pressed == o.pressed && x == o.x && y == o.y;
    }
};

inline char *toString(const CapturedEvent &e)
{
    return QTest::toString(
        QString("{%1, %2, %3, %4}").arg(e.code, 0, 16).arg(e.pressed).arg(e.x).arg(e.y));
}

// Records what the capture hands to its callbacks; pass &recorder as the
// callbacks' context.
struct CaptureRecorder
{
    QList<CapturedEvent> events;
    static void key(int code, bool pressed, void *context)
    {
        static_cast<CaptureRecorder *>(context)->events.append({code, pressed});
    }
    static void mouse(int button, bool pressed, quint32 x, quint32 y, void *context)
    {
        static_cast<CaptureRecorder *>(context)->events.append({button, pressed, x, y});
    }
};
