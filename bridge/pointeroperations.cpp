// System pointer settings of the bridge: the system-settings screen passes
// slider steps; they become the values of the Windows settings, which the
// pointer settings the view was handed apply (or their nearest equivalent).

#include "bridge/myqquickview.h"
#include "platform/pointersettings.h"

#include <QDebug>

namespace {
// The system's pointer speeds.
constexpr qint64 kMaxPointerSpeed = 20;
} // namespace

void myQQuickView::setPointerSettings(PointerSettings *settings)
{
    m_pointerSettings = settings ? settings : &PointerSettings::session();
}

bool myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    // Steps 0..10 give speeds 1, 2, 4, ..., 20. Computed wide: a huge step
    // must not wrap round to a speed the system takes.
    qint64 speed = 2 * qint64(cursorSpeed);
    if (speed == 0)
        speed = 1;
    if (speed > kMaxPointerSpeed) {
        qDebug() << "Pointer speed step" << cursorSpeed << "refused: it gives speed" << speed
                 << "beyond" << kMaxPointerSpeed;
        qDebug() << "setCursorSpeed Failed";
        return false;
    }
    if (!m_pointerSettings->setPointerSpeed(uint(speed))) {
        qDebug() << "setCursorSpeed Failed";
        return false;
    }
    return true;
}

bool myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    // 1000 stands for "one screen" and is passed as it is.
    if (!m_pointerSettings->setWheelScrollLines(lines)) {
        qDebug() << "setVerticalScrollLines Failed";
        return false;
    }
    return true;
}

bool myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    // Steps 0..10 give 900, 830, ..., 200 ms. Computed wide: a step from -1
    // (4294967295) must not wrap round to 970 ms.
    const qint64 milliseconds = 900 - 70 * qint64(speed);
    if (milliseconds <= 0) {
        qDebug() << "Double-click step" << speed << "refused: it gives" << milliseconds << "ms";
        qDebug() << "setDoubleClickSpeed Failed";
        return false;
    }
    if (!m_pointerSettings->setDoubleClickTime(uint(milliseconds))) {
        qDebug() << "setDoubleClickSpeed Failed";
        return false;
    }
    return true;
}

bool myQQuickView::pointerSettingAvailable(int setting)
{
    if (setting < PointerSettings::PointerSpeed || setting > PointerSettings::WheelScrollLines)
        return false;
    return m_pointerSettings->supports(PointerSettings::Setting(setting));
}
