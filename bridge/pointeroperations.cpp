// System pointer settings of the bridge.

#include "bridge/myqquickview.h"

#include <QDebug>

// Placeholder bodies so the bridge links; the device operations replace them.
#define Q718_DEVICE_PENDING(name) qDebug() << name ": device operation not available yet"

void myQQuickView::mouseSetCursorSpeed(uint)
{
    Q718_DEVICE_PENDING("mouseSetCursorSpeed");
}
void myQQuickView::mouseSetVerticalScrollLines(uint)
{
    Q718_DEVICE_PENDING("mouseSetVerticalScrollLines");
}
void myQQuickView::mouseSetDoubleClickSpeed(uint)
{
    Q718_DEVICE_PENDING("mouseSetDoubleClickSpeed");
}
