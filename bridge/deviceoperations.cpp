// Device settings operations of the bridge.

#include "bridge/myqquickview.h"

#include <QDebug>

// Placeholder bodies so the bridge links; the device operations replace them.
#define Q718_DEVICE_PENDING(name) qDebug() << name ": device operation not available yet"

void myQQuickView::mouseSetKeyboardoption(uchar, uchar, uchar, uchar)
{
    Q718_DEVICE_PENDING("mouseSetKeyboardoption");
}
void myQQuickView::mouseSetReportRate(uchar)
{
    Q718_DEVICE_PENDING("mouseSetReportRate");
}
void myQQuickView::mouseSetCurrentDPI(uchar)
{
    Q718_DEVICE_PENDING("mouseSetCurrentDPI");
}
QVariant myQQuickView::mouseGetCurrentDPI()
{
    Q718_DEVICE_PENDING("mouseGetCurrentDPI");
    return 0;
}
void myQQuickView::mouseSetDpi(int, QString, QVariantList)
{
    Q718_DEVICE_PENDING("mouseSetDpi");
}
void myQQuickView::mouseSetRGBEffect(uchar, uchar, uchar)
{
    Q718_DEVICE_PENDING("mouseSetRGBEffect");
}
void myQQuickView::mouseSetRGBColor(uchar, QVariantList)
{
    Q718_DEVICE_PENDING("mouseSetRGBColor");
}
void myQQuickView::mouseSetProfile(uint)
{
    Q718_DEVICE_PENDING("mouseSetProfile");
}
void myQQuickView::mouseReadProfile(uint)
{
    Q718_DEVICE_PENDING("mouseReadProfile");
}
QVariant myQQuickView::mouseReadCurrentProfile()
{
    Q718_DEVICE_PENDING("mouseReadCurrentProfile");
    return 0;
}
QVariantList myQQuickView::GetKeyboardoption()
{
    Q718_DEVICE_PENDING("GetKeyboardoption");
    return {};
}
