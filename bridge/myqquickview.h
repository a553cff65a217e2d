#pragma once

#include "bridge/filedialog.h"
#include "device/devicemodel.h"
#include "keys/keymatrix.h"

#include <QList>
#include <QQuickWidget>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Hid_Thread;
class PointerSettings;
class SettingsStore;

// The view that shows the QML interface inside the main window, and at the
// same time the bridge through which that interface reads and writes the
// settings and drives the mouse. QML sees it as the context property
// "ui_View".
//
// Every operation QML may call is a public slot below. QML resolves them by
// name against the meta-object, so the order, the names and the parameter
// types of the slots are part of the contract with the interface: do not
// reorder, rename or retype them, and add nothing between them.
//
// Calls the other way go to functions of the interface's root item by name:
// initUI and run are queued to the event loop; setProtectUI and
// setCurrentDPI run before the calling operation returns, always on the GUI
// thread.
class myQQuickView : public QQuickWidget
{
    Q_OBJECT

public:
    // Opens the settings files under ./modules/ (relative to the working
    // directory, which start-up makes the program's own directory) and reads
    // the model flags of the application configuration.
    explicit myQQuickView(QWidget *parent = nullptr);
    ~myQQuickView() override;

    // The device protocol object, set by the main window right after the
    // window controller built the view; not owned. Setting it also hands the
    // device object the model (command family, gun slots, lighting), which
    // picks its driver: the model is read once, here, and handed down.
    void setHid(Hid_Thread *device);
    Hid_Thread *hidThread() const { return hid; }

    // Model flags of the application configuration, read at construction.
    const DeviceModel &deviceModel() const { return model; }
    bool colorful() const { return model.colorful; }
    bool gunModel() const { return model.gun; }
    QString chipType() const { return model.family; }
    bool variant55328() const { return model.variant55328; }

    // The desktop's pointer settings the system-settings operations change;
    // not owned, and the session's own (platform/pointersettings.h) until
    // another is set. Null sets the session's again.
    void setPointerSettings(PointerSettings *settings);
    PointerSettings *pointerSettings() const { return m_pointerSettings; }

    int currentProfileIndex() const;
    // The text of the balloon that tells of a DPI button press to stage
    // (1..7 their own, any other stage the eighth), in the language the
    // interface last loaded its "other" strings in; "DPI Switch to" until
    // then.
    QString dpiSwitchText(int stage) const;
    // The settings files the keyed operations read and write; owned.
    SettingsStore *settingsStore() const { return store; }

    // The open and save dialogs of the imports and exports, asked with the
    // view as their parent; the toolkit's own until another is set (tests
    // and q718ctl answer them). Not callable from QML.
    void setFileDialog(FileDialogFn dialog) { m_fileDialog = std::move(dialog); }

    // Key and mouse capture forwarding into the interface's root functions
    // detectKeyboard and detectMouse; queued, so events captured while a
    // screen is busy are handled after it. Not callable from QML.
    void detectKeyboard(bool isDown, int usbCode);
    void detectMouse(bool isDown, uint button, uint x, uint y);

public Q_SLOTS:
    void clearHidBusy();
    void initUI();
    void runUI();
    void resetApconfig();
    bool loadMacroFile(QVariant macroFileName);
    void saveMacroFile(QVariant macroFileName);
    bool loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);
    void copyProfile(int destprofile, int srcprofile);
    QStringList getLangStrings(QString typeStr, QString langCode);
    QVariant createMacroIni(QVariant name, QVariant macroIndex);
    QVariant updataNameList(QVariant type, QStringList nameList);
    QVariant modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname);
    void deleteMacroUpdateProfile(QVariant macroName);
    QVariant deleteMacroIni(QVariant name);
    QVariantList getNameList(QVariant type);
    QVariant saveMacroIni(QVariant name, QStringList macros, QVariant repeat);
    QVariant mouseSendMacroData(QVariantList macroData, QVariant macroIndex);
    QStringList loadMacroIni(QVariant name);
    void mouseSaveGundata(QVariant index, QVariantList src6);
    void mouseSendGundata(int, QVariantList);
    void modifyGundata(QVariant modifyType, QVariantList src6);
    QVariantList getGunData(QVariant name);
    QStringList getGunDataKey();
    QVariant getXYSensitive(QVariant index);
    QVariant getselectGun(QVariant index);
    void setXYSensitive(QVariant index, QVariant xyData);
    void setSelectGun(QVariant index, QVariant xyData);
    void setCurrentProfile(int profile);
    void mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void mouseSetReportRate(uchar rate);
    void mouseSetCurrentDPI(uchar currentDPI);
    void mouseResetKeyMatrix();
    QVariant mouseGetCurrentDPI();
    void mouseSetKeyMatrix(QVariantList src64, bool isSendData, QVariantList otherParam);
    void mouseSetDpi(int dpiCount, QString sensorType, QVariantList dpiValueArray);
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2);
    void mouseSetRGBColor(uchar type, QVariantList src24);
    void mouseSetProfile(uint profileNo);
    void mouseReadProfile(uint profileNo);
    QVariant mouseReadCurrentProfile();
    void mouseSwitchKeyMatrix(int indexNo);
    QVariantList GetKeyboardoption();
    // The system settings: false when the desktop refused or has no such
    // setting, which the screen then says.
    bool mouseSetCursorSpeed(uint cursorSpeed);
    bool mouseSetVerticalScrollLines(uint lines);
    bool mouseSetDoubleClickSpeed(uint speed);
    // Whether the desktop has the setting at all (0 pointer speed,
    // 1 double-click time, 2 wheel lines); the screen disables the others.
    bool pointerSettingAvailable(int setting);
    QVariantList mouseGetKeydefine(QVariant index, bool);
    void openUpdateExe();
    QVariant getData(QVariant key, bool isRecovery);
    QVariant getGlobalData(QVariant key);
    QVariantList getDataList(QVariant key, bool isRecovery);
    void setData(QVariant key, QVariant data);
    void setGlobalData(QVariant key, QVariant tmpdata);
    void setDataList(QVariant key, QVariantList datalist);
    void setBusy(int busyTime);
    void setCurrentDPI(int dpiValue);
    // The language the interface speaks (see SettingsStore), the languages
    // it can speak as [code, own name] pairs, and the user's choice of one:
    // stored as common/language and announced by languageChanged(). An
    // unknown code changes nothing and returns false.
    QString getLanguage();
    QVariantList getLanguages();
    bool setLanguage(QString langCode);

Q_SIGNALS:
    // The user chose another language; whatever the program draws outside
    // the interface (the tray menu) follows it.
    void languageChanged(const QString &langCode);

protected:
    // Repaints the whole view at once when it gets the focus back.
    void focusInEvent(QFocusEvent *event) override;

private:
    // Calls a root function of the interface by name with variant arguments.
    void callRoot(const char *function, Qt::ConnectionType type,
                  const QVariantList &args = QVariantList());

    Hid_Thread *hid = nullptr;
    DeviceModel model;
    // The application configuration, the factory profile, the ten profile
    // files and the current profile position live in the store, which the
    // settings operations forward to.
    SettingsStore *store = nullptr;
    PointerSettings *m_pointerSettings;

    // The file the user chose in the dialog of mode for files matching
    // filter; empty when cancelled.
    QString askFile(FileDialogMode mode, const QString &filter);

    FileDialogFn m_fileDialog = desktopFileDialog();

    // True when a device object is set; otherwise says so for the operation.
    bool hasDevice(const char *operation) const;
    // The firmware's default key matrix of the current profile.
    KeyMatrixBytes firmwareKeyMatrix();
};
