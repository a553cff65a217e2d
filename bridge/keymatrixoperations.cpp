// Key matrix operations of the bridge.

#include "bridge/myqquickview.h"

#include <QDebug>

// Placeholder bodies so the bridge links; the device operations replace them.
#define Q718_DEVICE_PENDING(name) qDebug() << name ": device operation not available yet"

void myQQuickView::mouseResetKeyMatrix()
{
    Q718_DEVICE_PENDING("mouseResetKeyMatrix");
}
void myQQuickView::mouseSetKeyMatrix(QVariantList, bool, QVariantList)
{
    Q718_DEVICE_PENDING("mouseSetKeyMatrix");
}
void myQQuickView::mouseSwitchKeyMatrix(int)
{
    Q718_DEVICE_PENDING("mouseSwitchKeyMatrix");
}
QVariantList myQQuickView::mouseGetKeydefine(QVariant, bool)
{
    Q718_DEVICE_PENDING("mouseGetKeydefine");
    return {};
}
