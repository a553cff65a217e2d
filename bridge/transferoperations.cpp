// Macro and gun transfer to the mouse.

#include "bridge/myqquickview.h"

#include <QDebug>

// Placeholder bodies so the bridge links; the device operations replace them.
#define Q718_DEVICE_PENDING(name) qDebug() << name ": device operation not available yet"

QVariant myQQuickView::mouseSendMacroData(QVariantList, QVariant)
{
    Q718_DEVICE_PENDING("mouseSendMacroData");
    return true;
}
void myQQuickView::mouseSendGundata(int, QVariantList)
{
    Q718_DEVICE_PENDING("mouseSendGundata");
}
