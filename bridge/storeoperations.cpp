// Operations of the settings store, published to the interface through the
// view: each one forwards to the store (a factory reset also makes the
// device object forget what the mouse holds).

#include "bridge/myqquickview.h"

#include "device/hidthread.h"
#include "store/settingsstore.h"

#include <QDebug>

#include <algorithm>

void myQQuickView::resetApconfig()
{
    store->resetApconfig();
}

bool myQQuickView::loadMacroFile(QVariant macroFileName)
{
    return store->loadMacroFile(macroFileName);
}

void myQQuickView::saveMacroFile(QVariant macroFileName)
{
    store->saveMacroFile(macroFileName);
}

bool myQQuickView::loadProfile(int profile)
{
    return store->loadProfile(profile);
}

void myQQuickView::saveProfile(int profile)
{
    store->saveProfile(profile);
}

void myQQuickView::resetProfile(int profile)
{
    // Resetting the profile in use is the window's factory reset: after it
    // everything of the profile goes to the mouse again, whatever the
    // device object believes the mouse holds.
    if (hid && profile == currentProfileIndex())
        hid->forgetHeld();
    store->resetProfile(profile);
}

void myQQuickView::copyProfile(int destprofile, int srcprofile)
{
    store->copyProfile(destprofile, srcprofile);
}

QStringList myQQuickView::getLangStrings(QString typeStr, QString langCode)
{
    // The group "other" also refills the texts of the DPI-switch balloon
    // (dpiSwitchText()).
    return store->getLangStrings(typeStr, langCode);
}

QVariant myQQuickView::createMacroIni(QVariant name, QVariant macroIndex)
{
    return store->createMacroIni(name, macroIndex);
}

QVariant myQQuickView::updataNameList(QVariant type, QStringList nameList)
{
    return store->updataNameList(type, nameList);
}

QVariant myQQuickView::modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname)
{
    return store->modifyMacroNameUpdateProfile(oldname, newname);
}

void myQQuickView::deleteMacroUpdateProfile(QVariant macroName)
{
    store->deleteMacroUpdateProfile(macroName);
}

QVariant myQQuickView::deleteMacroIni(QVariant name)
{
    return store->deleteMacroIni(name);
}

QVariantList myQQuickView::getNameList(QVariant type)
{
    return store->getNameList(type);
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros, QVariant repeat)
{
    return store->saveMacroIni(name, macros, repeat);
}

QStringList myQQuickView::loadMacroIni(QVariant name)
{
    return store->loadMacroIni(name);
}

void myQQuickView::mouseSaveGundata(QVariant index, QVariantList src6)
{
    store->mouseSaveGundata(index, src6);
}

void myQQuickView::modifyGundata(QVariant modifyType, QVariantList src6)
{
    store->modifyGundata(modifyType, src6);
}

QVariantList myQQuickView::getGunData(QVariant name)
{
    return store->getGunData(name);
}

QStringList myQQuickView::getGunDataKey()
{
    return store->getGunDataKey();
}

QVariant myQQuickView::getXYSensitive(QVariant index)
{
    return store->getXYSensitive(index);
}

QVariant myQQuickView::getselectGun(QVariant index)
{
    return store->getselectGun(index);
}

void myQQuickView::setXYSensitive(QVariant index, QVariant xyData)
{
    store->setXYSensitive(index, xyData);
}

void myQQuickView::setSelectGun(QVariant index, QVariant xyData)
{
    store->setSelectGun(index, xyData);
}

void myQQuickView::setCurrentProfile(int profile)
{
    store->setCurrentProfile(profile);
}

QVariant myQQuickView::getData(QVariant key, bool isRecovery)
{
    return store->getData(key, isRecovery);
}

QVariant myQQuickView::getGlobalData(QVariant key)
{
    return store->getGlobalData(key);
}

QVariantList myQQuickView::getDataList(QVariant key, bool isRecovery)
{
    return store->getDataList(key, isRecovery);
}

void myQQuickView::setData(QVariant key, QVariant data)
{
    store->setData(key, data);
}

void myQQuickView::setGlobalData(QVariant key, QVariant tmpdata)
{
    store->setGlobalData(key, tmpdata);
}

void myQQuickView::setDataList(QVariant key, QVariantList datalist)
{
    store->setDataList(key, datalist);
}

QString myQQuickView::getLanguage()
{
    return store->interfaceLanguage();
}

QVariantList myQQuickView::getLanguages()
{
    QVariantList out;
    for (const SettingsStore::Language &language : store->languages())
        out.append(QVariant(QVariantList{language.code, language.name}));
    return out;
}

bool myQQuickView::setLanguage(QString langCode)
{
    const QList<SettingsStore::Language> known = store->languages();
    const bool offered = std::any_of(known.begin(), known.end(), [&](const auto &language) {
        return language.code == langCode;
    });
    if (!offered) {
        qDebug() << "setLanguage: no language file for" << langCode.left(64);
        return false;
    }
    store->setGlobalData(QStringLiteral("common/language"), langCode);
    emit languageChanged(langCode);
    return true;
}
