#include "platform/linux/pointerscales.h"

double libinputAccelSpeed(uint speed)
{
    return (double(speed) - 10.0) / 10.0;
}

double mateMotionAcceleration(uint speed)
{
    return 1.0 + (libinputAccelSpeed(speed) + 1.0) * 4.5;
}

double xfceAcceleration(uint speed)
{
    return (libinputAccelSpeed(speed) + 1.0) * 5.0;
}

int kdeWheelScrollLines(uint lines)
{
    // KDE's scroll lines are a plain count; Qt programs scroll at most one
    // page per notch whatever the count, but nothing in KDE's settings means
    // "one screen", so that choice is refused rather than faked.
    return lines >= 1 && lines <= 100 ? int(lines) : 0;
}

bool isDesktopDoubleClickTime(uint milliseconds)
{
    return milliseconds >= 100 && milliseconds <= 2000;
}
