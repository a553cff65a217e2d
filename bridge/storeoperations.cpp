// Operations of the settings store, published to the interface through the
// view: each one forwards to the store (a factory reset also makes the
// device object forget what the mouse holds). What QML hands over is made
// plain first, and the imports and exports ask the user for the file here:
// the store knows neither script values nor dialogs.

#include "bridge/myqquickview.h"

#include "bridge/scriptvalue.h"
#include "device/hidthread.h"
#include "store/settingsstore.h"

#include <QDebug>

#include <algorithm>

void myQQuickView::resetApconfig()
{
    store->resetApConfig();
}

// Each import and export asks for a file only when the store would take
// one: never for a profile number or macro name it refuses, nor to export a
// macro that has no file.
bool myQQuickView::loadMacroFile(QVariant macroFileName)
{
    const QVariant name = plainValue(macroFileName);
    if (!SettingsStore::isMacroName(name))
        return false;
    return store->loadMacroFile(name, askFile(FileDialogMode::Open, kMacroFileFilter));
}

void myQQuickView::saveMacroFile(QVariant macroFileName)
{
    const QVariant name = plainValue(macroFileName);
    if (!store->hasMacroFile(name))
        return;
    store->saveMacroFile(name, askFile(FileDialogMode::Save, kMacroFileFilter));
}

bool myQQuickView::loadProfile(int profile)
{
    if (!SettingsStore::isProfileNumber(profile))
        return false;
    return store->loadProfile(profile, askFile(FileDialogMode::Open, kProfileFileFilter));
}

void myQQuickView::saveProfile(int profile)
{
    if (!SettingsStore::isProfileNumber(profile))
        return;
    store->saveProfile(profile, askFile(FileDialogMode::Save, kProfileFileFilter));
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
    return store->createMacroIni(plainValue(name), plainValue(macroIndex));
}

QVariant myQQuickView::updataNameList(QVariant type, QStringList nameList)
{
    return store->updateNameList(plainValue(type), nameList);
}

QVariant myQQuickView::modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname)
{
    return store->modifyMacroNameUpdateProfile(plainValue(oldname), plainValue(newname));
}

void myQQuickView::deleteMacroUpdateProfile(QVariant macroName)
{
    store->deleteMacroUpdateProfile(plainValue(macroName));
}

QVariant myQQuickView::deleteMacroIni(QVariant name)
{
    return store->deleteMacroIni(plainValue(name));
}

QVariantList myQQuickView::getNameList(QVariant type)
{
    return store->getNameList(plainValue(type));
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros, QVariant repeat)
{
    return store->saveMacroIni(plainValue(name), macros, plainValue(repeat));
}

QStringList myQQuickView::loadMacroIni(QVariant name)
{
    return store->loadMacroIni(plainValue(name));
}

void myQQuickView::mouseSaveGundata(QVariant index, QVariantList src6)
{
    store->saveGunData(plainValue(index), plainValues(src6));
}

void myQQuickView::modifyGundata(QVariant modifyType, QVariantList src6)
{
    store->modifyGunData(plainValue(modifyType), plainValues(src6));
}

QVariantList myQQuickView::getGunData(QVariant name)
{
    return store->getGunData(plainValue(name));
}

QStringList myQQuickView::getGunDataKey()
{
    return store->getGunDataKey();
}

QVariant myQQuickView::getXYSensitive(QVariant index)
{
    return store->xySensitivity(plainValue(index));
}

QVariant myQQuickView::getselectGun(QVariant index)
{
    return store->selectedGun(plainValue(index));
}

void myQQuickView::setXYSensitive(QVariant index, QVariant xyData)
{
    store->setXySensitivity(plainValue(index), plainValue(xyData));
}

void myQQuickView::setSelectGun(QVariant index, QVariant xyData)
{
    store->setSelectGun(plainValue(index), plainValue(xyData));
}

void myQQuickView::setCurrentProfile(int profile)
{
    store->setCurrentProfile(profile);
}

QVariant myQQuickView::getData(QVariant key, bool isRecovery)
{
    return store->getData(plainValue(key), isRecovery);
}

QVariant myQQuickView::getGlobalData(QVariant key)
{
    return store->getGlobalData(plainValue(key));
}

QVariantList myQQuickView::getDataList(QVariant key, bool isRecovery)
{
    return store->getDataList(plainValue(key), isRecovery);
}

void myQQuickView::setData(QVariant key, QVariant data)
{
    store->setData(plainValue(key), plainValue(data));
}

void myQQuickView::setGlobalData(QVariant key, QVariant tmpdata)
{
    store->setGlobalData(plainValue(key), plainValue(tmpdata));
}

void myQQuickView::setDataList(QVariant key, QVariantList datalist)
{
    store->setDataList(plainValue(key), plainValues(datalist));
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
