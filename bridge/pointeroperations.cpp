// System pointer settings of the bridge: the system-settings screen passes
// slider steps; they become the values of the Windows settings, which the
// platform layer applies (or its nearest equivalent).

#include "bridge/myqquickview.h"
#include "platform/pointersettings.h"

#include <QDebug>

void myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    // Steps 0..10 give speeds 1, 2, 4, ..., 20.
    uint speed = 2 * cursorSpeed;
    if (speed == 0)
        speed = 1;
    if (!PointerSettings::setPointerSpeed(speed))
        qDebug() << "setCursorSpeed Failed";
}

void myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    // 1000 stands for "one screen" and is passed as it is.
    if (!PointerSettings::setWheelScrollLines(lines))
        qDebug() << "setVerticalScrollLines Failed";
}

void myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    // Steps 0..10 give 900, 830, ..., 200 ms.
    if (!PointerSettings::setDoubleClickTime(900 - 70 * speed))
        qDebug() << "setDoubleClickSpeed Failed";
}
