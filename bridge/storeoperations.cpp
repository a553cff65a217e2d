// Operations of the settings store, published to the interface through the
// view. They forward to the store; the view keeps the open settings objects.

#include "bridge/myqquickview.h"

#include <QDebug>
#include <QSettings>

// The store's keyed access is wired in here as it lands; until then each
// operation says so on the debug channel and changes nothing.
#define Q718_STORE_PENDING(name) qDebug() << name ": settings store not available yet"

void myQQuickView::resetApconfig()
{
    Q718_STORE_PENDING("resetApconfig");
}
bool myQQuickView::loadMacroFile(QVariant)
{
    Q718_STORE_PENDING("loadMacroFile");
    return false;
}
void myQQuickView::saveMacroFile(QVariant)
{
    Q718_STORE_PENDING("saveMacroFile");
}
bool myQQuickView::loadProfile(int)
{
    Q718_STORE_PENDING("loadProfile");
    return false;
}
void myQQuickView::saveProfile(int)
{
    Q718_STORE_PENDING("saveProfile");
}
void myQQuickView::resetProfile(int)
{
    Q718_STORE_PENDING("resetProfile");
}
void myQQuickView::copyProfile(int, int)
{
    Q718_STORE_PENDING("copyProfile");
}
QStringList myQQuickView::getLangStrings(QString, QString)
{
    Q718_STORE_PENDING("getLangStrings");
    return {};
}
QVariant myQQuickView::createMacroIni(QVariant, QVariant)
{
    Q718_STORE_PENDING("createMacroIni");
    return {};
}
QVariant myQQuickView::updataNameList(QVariant, QStringList)
{
    Q718_STORE_PENDING("updataNameList");
    return {};
}
QVariant myQQuickView::modifyMacroNameUpdateProfile(QVariant, QVariant)
{
    Q718_STORE_PENDING("modifyMacroNameUpdateProfile");
    return {};
}
void myQQuickView::deleteMacroUpdateProfile(QVariant)
{
    Q718_STORE_PENDING("deleteMacroUpdateProfile");
}
QVariant myQQuickView::deleteMacroIni(QVariant)
{
    Q718_STORE_PENDING("deleteMacroIni");
    return {};
}
QVariantList myQQuickView::getNameList(QVariant)
{
    Q718_STORE_PENDING("getNameList");
    return {};
}
QVariant myQQuickView::saveMacroIni(QVariant, QStringList, QVariant)
{
    Q718_STORE_PENDING("saveMacroIni");
    return {};
}
QStringList myQQuickView::loadMacroIni(QVariant)
{
    Q718_STORE_PENDING("loadMacroIni");
    return {};
}
void myQQuickView::mouseSaveGundata(QVariant, QVariantList)
{
    Q718_STORE_PENDING("mouseSaveGundata");
}
void myQQuickView::modifyGundata(QVariant, QVariantList)
{
    Q718_STORE_PENDING("modifyGundata");
}
QVariantList myQQuickView::getGunData(QVariant)
{
    Q718_STORE_PENDING("getGunData");
    return {};
}
QStringList myQQuickView::getGunDataKey()
{
    Q718_STORE_PENDING("getGunDataKey");
    return {};
}
QVariant myQQuickView::getXYSensitive(QVariant)
{
    Q718_STORE_PENDING("getXYSensitive");
    return {};
}
QVariant myQQuickView::getselectGun(QVariant)
{
    Q718_STORE_PENDING("getselectGun");
    return {};
}
void myQQuickView::setXYSensitive(QVariant, QVariant)
{
    Q718_STORE_PENDING("setXYSensitive");
}
void myQQuickView::setSelectGun(QVariant, QVariant)
{
    Q718_STORE_PENDING("setSelectGun");
}
void myQQuickView::setCurrentProfile(int profile)
{
    currentProfile = profile;
}
QVariant myQQuickView::getData(QVariant, bool)
{
    Q718_STORE_PENDING("getData");
    return {};
}
QVariant myQQuickView::getGlobalData(QVariant key)
{
    return apConfig->value(key.toString());
}
QVariantList myQQuickView::getDataList(QVariant, bool)
{
    Q718_STORE_PENDING("getDataList");
    return {};
}
void myQQuickView::setData(QVariant, QVariant)
{
    Q718_STORE_PENDING("setData");
}
void myQQuickView::setGlobalData(QVariant, QVariant)
{
    Q718_STORE_PENDING("setGlobalData");
}
void myQQuickView::setDataList(QVariant, QVariantList)
{
    Q718_STORE_PENDING("setDataList");
}
