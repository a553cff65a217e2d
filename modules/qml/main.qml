import QtQuick
import "common"
import "basic"
import "R4"
import "common/values.js" as Values
import "R4/macrorules.js" as Macros

// The whole window: one 1024 by 640 canvas that holds every screen at once.
// The program reaches it through the six root functions below; it reaches
// the program through ui_View (settings and device), hid (one device command
// at start) and ui_Ctl (moving, minimising and hiding the window).
Item {
    id: root
    width: 1024
    height: 640
    visible: false

    // ---- What the device and the configuration say ----------------------
    property bool isPownOn: false
    property bool isColorful: false
    property bool isGun: true
    property string icType: "553"
    property bool is55328: false
    property string language: "ChineseSimplified"
    property string url: "https://www.talvern-kessra.example/q718"
    property var mainLang: ["Editor", "Macro Editor", "Gun Editor", "Report Rate", "Config", "Reset", "Reset factory setting", "Cancel", "OK", "System setting", "Save", "", "", "", ""]
    property int skin_No: 1

    // True once the start-up picture has made way for the panels.
    property bool mainScreenUp: false

    // ---- Theme shared by every screen (common/Theme.qml) -------------------
    readonly property string fontFamily: Theme.fontFamily
    readonly property int fontNormalSize: Theme.fontNormalSize
    readonly property int fontMiddleSize: Theme.fontMiddleSize
    readonly property int fontMaxSize: Theme.fontMaxSize
    readonly property int fontMinSize: Theme.fontMinSize
    readonly property string fontColor: Theme.fontColor
    readonly property string colorGray0: Theme.colorGray0
    readonly property string colorGray1: Theme.colorGray1
    readonly property string colorGray2: Theme.colorGray2
    readonly property string colorGray3: Theme.colorGray3
    readonly property string colorBlue: Theme.colorBlue
    readonly property string colorOrange: Theme.colorOrange
    readonly property string colorBlack: Theme.colorBlack

    // ---- Images, one property each, of the skin in use ---------------------
    Binding {
        target: Theme
        property: "skin"
        value: root.skin_No
    }
    readonly property string background: Theme.background
    readonly property string titleBar: Theme.titleBar
    readonly property string titleLogo: Theme.titleLogo
    readonly property string powerOn: Theme.powerOn
    readonly property string ask: Theme.ask
    readonly property string askH: Theme.askH
    readonly property string minBtn: Theme.minBtn
    readonly property string minBtnH: Theme.minBtnH
    readonly property string closeBtn: Theme.closeBtn
    readonly property string closeBtnH: Theme.closeBtnH
    readonly property string back: Theme.back
    readonly property string backH: Theme.backH
    readonly property string sureBtn: Theme.sureBtn
    readonly property string dropBtn: Theme.dropBtn
    readonly property string dropBtnU: Theme.dropBtnU
    readonly property string slide: Theme.slide
    readonly property string checkBtn: Theme.checkBtn
    readonly property string mousePicture: Theme.mousePicture
    readonly property string colorBar: Theme.colorBar
    readonly property string speedScale: Theme.speedScale
    readonly property string macroKeyDelay: Theme.macroKeyDelay
    readonly property string macroKeyPress: Theme.macroKeyPress
    readonly property string macroKeyRelease: Theme.macroKeyRelease
    readonly property string macroMousePress: Theme.macroMousePress
    readonly property string macroMouseRelease: Theme.macroMouseRelease
    readonly property string gunTarget: Theme.gunTarget

    // ---- Signals ----------------------------------------------------------
    signal msg_KB(var isDown, var usbCode)
    signal msg_MS(var isDown, var button, var x, var y)
    signal emptyAreaPressed

    // ---- Root functions the program calls ---------------------------------
    function initUI() {
        setProtectUI(1000);
        root.visible = true;
        if (!isPownOn) {
            isColorful = Values.toBool(ui_View.getGlobalData("mouse/isColorful"));
            icType = Values.toText(ui_View.getGlobalData("mouse/icType"), "553");
            is55328 = Values.toBool(ui_View.getGlobalData("mouse/is55328"));
            isGun = Values.toBool(ui_View.getGlobalData("mouse/isGun"));
            mouseMain.keyCount = Values.toInt(ui_View.getGlobalData("mouse/keyCount"), 8);
            // The configured language, else the desktop's.
            language = String(ui_View.getLanguage());
            url = Values.toText(ui_View.getGlobalData("common/url"), url);

            // The 560 family keeps several profiles on the mouse; the program
            // always drives profile 1.
            if (icType === "560") {
                var deviceProfile = Values.toInt(ui_View.mouseReadCurrentProfile(), 0);
                if (deviceProfile !== 1)
                    hid.hid560_02H_SetCurrentProfile(1);
            }
            loadLabels();
            profileMain.init();
            profileMain.profileNo = Values.toInt(ui_View.getGlobalData("mouse/profileNo"), 0);
            upItem.profileBtn.currentSelect = profileMain.positionOf(profileMain.profileNo);
            upItem.profileBtn.closeMenu();
            ui_View.setCurrentProfile(profileMain.profileNo);
            // Read once the profile in use is set: before, it would show the
            // first profile's rate whatever profile is in use.
            reportRateMain.init(false);
            macroEditorMain.init();
            gunControlMain.init();
            keyAssigmentMain.init();
            keyMatrixMain.init(false, false);
            dpiSettingMain.init(false, false);
            lightControlMain.init(false, false);
            systemSettingMain.init(false, false);
            isPownOn = true;
        }
        dpiSettingMain.currentDPI = Values.toInt(ui_View.mouseGetCurrentDPI(), 0) - 1;
    }

    // The label tables of every screen, in the language in use.
    function loadLabels() {
        mainLang = Values.labels(ui_View.getLangStrings("main", language), mainLang);
        keyMatrixMain.keyMatrixLang = Values.labels(ui_View.getLangStrings("keyMatrix", language), keyMatrixMain.keyMatrixLang);
        keyAssigmentMain.keyAssigmentLang = Values.labels(ui_View.getLangStrings("keyAssigment", language), keyAssigmentMain.keyAssigmentLang);
        dpiSettingMain.dpiSettingLang = Values.labels(ui_View.getLangStrings("dpiSetting", language), dpiSettingMain.dpiSettingLang);
        lightControlMain.lightControlLang = Values.labels(ui_View.getLangStrings("lightControl", language), lightControlMain.lightControlLang);
        macroEditorMain.macroEditorLang = Values.labels(ui_View.getLangStrings("macroEditor", language), macroEditorMain.macroEditorLang);
        systemSettingMain.systemSettingLang = Values.labels(ui_View.getLangStrings("systemSetting", language), systemSettingMain.systemSettingLang);
        gunControlMain.gunControlLang = Values.labels(ui_View.getLangStrings("gunControl", language), gunControlMain.gunControlLang);
        profileMain.profileLang = Values.labels(ui_View.getLangStrings("profile", language), profileMain.profileLang);
        autoSwitchMain.autoSwitchLang = Values.labels(ui_View.getLangStrings("autoSwitch", language), autoSwitchMain.autoSwitchLang);
        _KeyCodeString.setKeyNames(ui_View.getLangStrings("keyCode", language));
        // Read for the program's own DPI-switch texts; the screens use none.
        ui_View.getLangStrings("other", language);
    }

    // The user's choice of language: stored, and every screen speaks it at
    // once, as it would after a restart. Nothing is sent to the mouse.
    function chooseLanguage(code) {
        languageMenu.visible = false;
        if (String(code) === language || !ui_View.setLanguage(String(code)))
            return;
        language = String(code);
        loadLabels();
        // Texts that the screens copied out of their tables.
        keyMatrixMain.refreshTexts();
        keyAssigmentMain.init();
        lightControlMain.refreshTexts();
        gunControlMain.refreshTexts();
        profileMain.refreshTexts();
    }

    function run() {
    }

    function setProtectUI(interval) {
        busyIndicator.setBusy(true);
        ui_View.setEnabled(false);
        protectTimer.interval = (interval === undefined) ? 1000 : Math.max(0, Values.toInt(interval, 1000));
        protectTimer.restart();
    }

    function setCurrentDPI(dpiValue) {
        var stage = Values.toInt(dpiValue, 0);
        if (stage !== 0)
            dpiSettingMain.currentDPI = stage - 1;
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode);
    }

    function detectMouse(isDown, button, x, y) {
        msg_MS(isDown, button, x, y);
    }

    // ---- Locking the window while the mouse is busy ---------------------
    function controlUIEnable(isEnable) {
        busyIndicator.setBusy(!isEnable);
        ui_View.setEnabled(isEnable);
    }

    Timer {
        id: protectTimer
        interval: 1000
        repeat: false
        onTriggered: {
            ui_View.setEnabled(true);
            busyIndicator.setBusy(false);
            if (powerOnPicture.visible) {
                powerOnPicture.visible = false;
                root.mainScreenUp = true;
            }
        }
    }

    // Closes every open list of the main screen and the help menu.
    function mainFocus() {
        if (reportRateMain.rateList.isDrop)
            reportRateMain.rateList.closeMenu();
        if (dpiSettingMain.dpiSegment.isDrop)
            dpiSettingMain.dpiSegment.closeMenu();
        if (upItem.profileBtn.isDrop)
            upItem.profileBtn.closeMenu();
        if (lightControlMain.lightModel.isDrop)
            lightControlMain.lightModel.closeMenu();
        helpMenu.visible = false;
        languageMenu.visible = false;
    }

    // Focus functions of the modal screens, each only while it is shown.
    function modalFocus() {
        if (macroEditorMain.visible)
            macroEditorMain.macroEditorFocus();
        if (profileMain.visible)
            profileMain.profileFocus();
        if (gunControlMain.visible)
            gunControlMain.gunControlFocus();
        if (lightControlMain.visible)
            lightControlMain.lightControlFocus();
        if (systemSettingMain.visible)
            systemSettingMain.systemSettingFocus();
    }

    function showCentred(screen) {
        screen.x = Values.centred(root.width, screen.width);
        screen.y = Values.centred(root.height, screen.height);
        screen.visible = true;
    }

    function openMacroEditor() {
        showCentred(macroEditorMain);
        mask.visible = true;
        mainFocus();
    }

    function openGunEditor() {
        gunControlMain.visible = true;
        mask.visible = true;
        mainFocus();
    }

    function openSystemSetting() {
        mask.visible = true;
        showCentred(systemSettingMain);
    }

    // The automatic profile's rules, opened from the profile manager in its
    // place. The program publishes its automatic profile as `autoProfile`;
    // where it does not (q718ctl), the screen has nothing to change.
    function openAutoSwitch() {
        var entries = profileMain.entries();
        profileMain.close();
        autoSwitchMain.open(entries, typeof autoProfile !== "undefined" ? autoProfile : null);
        showCentred(autoSwitchMain);
        mask.visible = true;
    }

    function openProfile() {
        mainFocus();
        showCentred(profileMain);
        mask.visible = true;
    }

    function openKey(index) {
        mouseMain.selectKey = index;
        if (keyMatrixMain.modKeys.checkOneLeftKey())
            return;
        keyAssigmentMain.show(index);
        mask.visible = true;
        mainFocus();
    }

    // ---- Profile change, save and factory reset ---------------------------
    // The profile now in use goes to the screens and the mouse: every screen
    // reloads from it and sends it, the macros its buttons play follow the
    // key list, and nothing is left pending from the profile before.
    function reloadScreens() {
        keyMatrixMain.isSave = false;
        dpiSettingMain.isSave = false;
        lightControlMain.isSave = false;
        keyMatrixMain.init(true, false);
        sendBoundMacros();
        reportRateMain.init(true);
        dpiSettingMain.init(true, false);
        lightControlMain.init(true, false);
        systemSettingMain.init(true, false);
        if (isGun) {
            ui_View.mouseSwitchKeyMatrix(1);
            ui_View.mouseResetKeyMatrix();
        }
    }

    // Macro slots on the mouse belong to the buttons, not to a profile: each
    // macro the key list binds is sent, once per slot, in button order.
    function sendBoundMacros() {
        var records = [];
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i)
            records.push(keyMatrixMain.modKeys.get(i));
        Macros.sendBound(ui_View, records, function (name) {
                return _KeyCodeString.strTokeycode(name);
            });
    }

    // The one profile change: stores the number as the one in use and sends
    // the profile. Unsaved edits of the profile left are dropped; a change
    // the user asks for goes through requestProfileChange, which asks first.
    function changeProfile(tmpProfileNo) {
        var number = Values.toInt(tmpProfileNo, -1);
        if (number === profileMain.profileNo || number < 0)
            return;
        controlUIEnable(false);
        profileMain.profileNo = number;
        ui_View.setGlobalData("mouse/profileNo", profileMain.profileNo);
        ui_View.setCurrentProfile(profileMain.profileNo);
        reloadScreens();
        controlUIEnable(true);
    }

    // A profile change asked for by the user (title bar, profile manager,
    // tray): with unsaved edits it asks whether to save them, drop them or
    // stay. A change made is announced by profileChosenByHand.
    property int pendingProfileNo: -1
    signal profileChosenByHand(int number)

    function requestProfileChange(tmpProfileNo) {
        var number = Values.toInt(tmpProfileNo, -1);
        if (number === profileMain.profileNo || number < 0)
            return;
        if (!anythingPending) {
            changeProfile(number);
            profileChosenByHand(number);
            return;
        }
        mainFocus();
        pendingProfileNo = number;
        unsavedDialog.centre();
        unsavedDialog.visible = true;
        mask.visible = true;
    }

    // Answers of the unsaved-edits question: 0 Cancel, 1 Discard, 2 Save.
    function answerUnsaved(answer) {
        var number = pendingProfileNo;
        pendingProfileNo = -1;
        unsavedDialog.visible = false;
        // The profile manager stays open above its own mask.
        mask.visible = profileMain.visible;
        if (answer === 2)
            save();
        if (answer === 1 || answer === 2) {
            changeProfile(number);
            profileChosenByHand(number);
        } else {
            // Staying: the selector shows the profile in use again.
            upItem.profileBtn.currentSelect = profileMain.positionOf(profileMain.profileNo);
        }
    }

    // The automatic profile switches only when nothing would be lost and
    // the user is not in the middle of something: no unsaved edit, no screen
    // or question open, the window usable.
    function autoSwitchAllowed() {
        return mainScreenUp && !anythingPending && !mask.visible && pendingProfileNo < 0;
    }

    // A switch of the automatic profile: the same change as the title bar's.
    // Returns whether it was made.
    function autoChangeProfile(tmpProfileNo) {
        if (!autoSwitchAllowed())
            return false;
        changeProfile(tmpProfileNo);
        return true;
    }

    // What the tray menu lists: the profiles {name, number}, the one in use,
    // the DPI values of its stages in use and the current stage (0-based).
    function trayState() {
        var stages = [];
        for (var i = 0; i < dpiSettingMain.currentDpiCount; ++i)
            stages.push(Values.toInt(dpiSettingMain.dpiValueArray[i], 0));
        return {
            "profiles": profileMain.entries(),
            "active": profileMain.profileNo,
            "stages": stages,
            "stage": dpiSettingMain.currentDPI
        };
    }

    // A DPI stage chosen in the tray (0-based): the mouse runs on it at once.
    function chooseDpiStage(index) {
        var stage = Values.toInt(index, -1);
        if (stage < 0 || stage >= dpiSettingMain.currentDpiCount)
            return;
        ui_View.mouseSetCurrentDPI(stage + 1);
        dpiSettingMain.currentDPI = stage;
    }

    readonly property bool anythingPending: keyMatrixMain.isSave || dpiSettingMain.isSave || lightControlMain.isSave

    function save() {
        mainFocus();
        if (anythingPending)
            controlUIEnable(false);
        if (keyMatrixMain.isSave) {
            keyMatrixMain.isSave = false;
            keyMatrixMain.modKeys.saveData();
        }
        if (dpiSettingMain.isSave) {
            dpiSettingMain.isSave = false;
            dpiSettingMain.saveData(true);
        }
        if (lightControlMain.isSave) {
            lightControlMain.isSave = false;
            lightControlMain.saveData(true, 0);
        }
        controlUIEnable(true);
    }

    function openFactoryReset() {
        mainFocus();
        resetDialog.centre();
        resetDialog.visible = true;
        mask.visible = true;
    }

    function factoryReset() {
        controlUIEnable(false);
        resetDialog.visible = false;
        mask.visible = false;
        keyMatrixMain.isSave = false;
        dpiSettingMain.isSave = false;
        lightControlMain.isSave = false;
        ui_View.resetProfile(profileMain.profileNo);
        reloadScreens();
        ui_View.mouseSetCurrentDPI(2);
        dpiSettingMain.currentDPI = 1;
        gunControlMain.resetData();
        controlUIEnable(true);
    }

    // ---- Macro changes reflected in the key list --------------------------
    function macroNameOf(record) {
        return Macros.nameOf(ui_View, record.keyCode2);
    }

    function onMacroDeleted(macroName) {
        var changed = false;
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i) {
            var record = keyMatrixMain.modKeys.get(i);
            if (record.keyCode0 === Macros.MACRO_RECORD && macroNameOf(record) === macroName) {
                keyMatrixMain.restoreDefault(i);
                changed = true;
            }
        }
        if (changed)
            keyMatrixMain.modKeys.saveData();
        ui_View.deleteMacroUpdateProfile(macroName);
        keyAssigmentMain.macroDeleted(macroName);
    }

    function onMacroRenamed(oldMacroName, newMacroName) {
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i) {
            var record = keyMatrixMain.modKeys.get(i);
            if (record.keyCode0 === Macros.MACRO_RECORD && macroNameOf(record) === oldMacroName) {
                ui_View.setData("mouseMacroKey/" + record.keyCode2, newMacroName);
                keyMatrixMain.modKeys.setProperty(i, "keyText", newMacroName);
            }
        }
        ui_View.modifyMacroNameUpdateProfile(oldMacroName, newMacroName);
        keyAssigmentMain.macroRenamed(oldMacroName, newMacroName);
    }

    function onMacroEdited(macroName) {
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i) {
            var record = keyMatrixMain.modKeys.get(i);
            if (record.keyCode0 === Macros.MACRO_RECORD && macroNameOf(record) === macroName)
                macroEditorMain.sendMacro(i, macroName);
        }
    }

    // Captured keys go to whichever capture is armed, and nowhere else.
    onMsg_KB: (isDown, usbCode) => {
        if (macroEditorMain.visible && macroEditorMain.macroNumber_lv.currentIndex >= 0) {
            if (macroEditorMain.isInsertting)
                macroEditorMain.detectInput(isDown, usbCode);
            else if (macroEditorMain.isInputting)
                macroEditorMain.detectKeyboard(isDown, usbCode);
        }
        if (keyAssigmentMain.isFireInput)
            keyAssigmentMain.detectKeyboard(isDown, usbCode, 0);
        else if (keyAssigmentMain.isComboInput)
            keyAssigmentMain.detectKeyboard(isDown, usbCode, 1);
    }

    // ---- Moving the window by dragging ------------------------------------
    function dragPressed(mouse) {
        dragArea.pressX = mouse.x;
        dragArea.pressY = mouse.y;
        ui_Ctl.onDragPressed();
    }

    function dragMoved(mouse, pressX, pressY) {
        ui_Ctl.onXChanged(mouse.x - pressX);
        ui_Ctl.onYChanged(mouse.y - pressY);
    }

    // ---- What is drawn ----------------------------------------------------
    Environment {
        id: environment
        anchors.fill: parent
        visible: root.mainScreenUp
        background: root.background
        titleBar: root.titleBar
        titleLogo: root.titleLogo

        MouseArea {
            id: dragArea
            property real pressX: 0
            property real pressY: 0
            anchors.fill: parent
            onPressed: mouse => {
                root.dragPressed(mouse);
                root.emptyAreaPressed();
                root.mainFocus();
            }
            onPositionChanged: mouse => {
                if (pressed)
                    root.dragMoved(mouse, pressX, pressY);
            }
        }
    }

    Mouse {
        id: mouseMain
        objectName: "mouseMain"
        anchors.fill: parent
        visible: root.mainScreenUp
        keyMatrix: keyMatrixMain
        picture: root.mousePicture
        onBtnClick: {
            root.mainFocus();
            root.openKey(selectKey);
        }
    }

    // Left panel: key list, editors, report rate, system settings.
    Column {
        id: leftPanel
        x: 24
        y: 88
        spacing: 8
        visible: root.mainScreenUp

        KeyMatrix {
            id: keyMatrixMain
            objectName: "keyMatrixMain"
            width: 232
            keyCount: mouseMain.keyCount
            selectKey: mouseMain.selectKey
            keyAssigment: keyAssigmentMain
            macroEditor: macroEditorMain
            gunControl: gunControlMain
            back: root.back
            backH: root.backH
            onEnterBtn: index => {
                mouseMain.selectKey = index;
            }
            onLeaveBtn: index => {
                if (!keyAssigmentMain.visible)
                    mouseMain.selectKey = -1;
            }
            onClickBtn: index => {
                root.openKey(index);
            }
        }

        Rectangle {
            id: editorBox
            objectName: "editorBox"
            width: 232
            height: root.isGun ? 100 : 76
            color: root.colorGray0
            border.color: root.colorGray1
            radius: 2

            Text {
                x: 8
                y: 8
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: root.mainLang[0]
                color: root.fontColor
                font.family: root.fontFamily
                font.pixelSize: root.fontMiddleSize
            }

            MenuEntry {
                id: macroEditorEntry
                objectName: "macroEditorEntry"
                x: 8
                y: 36
                text: root.mainLang[1]
                onClicked: root.openMacroEditor()
            }

            Rectangle {
                x: 8
                y: 66
                width: 216
                height: 1
                color: root.colorGray1
                visible: root.isGun
            }

            MenuEntry {
                id: gunEditorEntry
                objectName: "gunEditorEntry"
                x: 8
                y: 68
                visible: root.isGun
                text: root.mainLang[2]
                onClicked: root.openGunEditor()
            }
        }

        ReportRate {
            id: reportRateMain
            objectName: "reportRateMain"
            width: 232
            title: root.mainLang[3]
            dropBtn: root.dropBtn
            dropBtnU: root.dropBtnU
            onOpening: root.mainFocus()
        }

        MenuEntry {
            id: systemSettingEntry
            objectName: "systemSettingEntry"
            width: 232
            text: root.mainLang[9]
            onClicked: root.openSystemSetting()
        }
    }

    // Right panel: DPI stages above the lighting.
    Column {
        id: rightPanel
        x: 768
        y: 56
        spacing: 8
        visible: root.mainScreenUp

        DpiSetting {
            id: dpiSettingMain
            objectName: "dpiSettingMain"
            back: root.back
            backH: root.backH
            slide: root.slide
            dropBtn: root.dropBtn
            dropBtnU: root.dropBtnU
            onFocusRequest: root.mainFocus()
        }

        LightControl {
            id: lightControlMain
            objectName: "lightControlMain"
            isColorful: root.isColorful
            is55328: root.is55328
            isPownOn: root.isPownOn
            dpiCount: dpiSettingMain.dpiCount
            back: root.back
            backH: root.backH
            slide: root.slide
            dropBtn: root.dropBtn
            dropBtnU: root.dropBtnU
            colorBar: root.colorBar
            speedScale: root.speedScale
        }
    }

    // Bottom bar: Config, Reset, Save.
    Row {
        id: bottomBar
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 16
        visible: root.mainScreenUp

        MenuEntry {
            objectName: "configButton"
            width: 64
            centred: true
            text: root.mainLang[4]
            onClicked: root.openProfile()
        }
        MenuEntry {
            objectName: "resetButton"
            width: 64
            centred: true
            text: root.mainLang[5]
            onClicked: root.openFactoryReset()
        }
        MenuEntry {
            id: saveButton
            objectName: "saveButton"
            width: 64
            centred: true
            idleColor: root.anythingPending ? "#ff3030" : root.colorBlue
            text: root.mainLang[10]
            onClicked: root.save()
        }
    }

    // Title-bar group: profile selector, help, minimise, close.
    Menu_Up {
        id: upItem
        objectName: "upItem"
        x: 920
        y: 16
        visible: root.mainScreenUp
        profileModel: profileMain.profileDataModel0
        ask: root.ask
        askH: root.askH
        minBtn: root.minBtn
        minBtnH: root.minBtnH
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        dropBtn: root.dropBtn
        dropBtnU: root.dropBtnU
        onBtnClicked: btnIndex => {
            if (btnIndex === 0)
                ui_Ctl.onMinimize();
            else if (btnIndex === 1)
                ui_Ctl.onClose();
            else if (btnIndex === 2)
                helpMenu.visible = true;
            // A second click on "?" lands on menuDismiss and closes it.
        }
        onProfileChosen: index => {
            root.requestProfileChange(profileMain.numberAt(index));
        }
    }

    // While the help or language menu is open, a press anywhere else (the
    // "?" button included) closes it and does nothing more, as a desktop
    // menu does.
    MouseArea {
        id: menuDismiss
        objectName: "menuDismiss"
        anchors.fill: parent
        z: 4
        visible: helpMenu.visible || languageMenu.visible
        onPressed: {
            helpMenu.visible = false;
            languageMenu.visible = false;
        }
    }

    // The help menu: the product's web page and the program's version. It
    // is as wide as its longest entry, so the web address shows whole; its
    // right edge stays under the title-bar buttons.
    TextMetrics {
        id: helpMetrics
        font.family: root.fontFamily
        font.pixelSize: root.fontNormalSize
        text: root.url
    }
    Rectangle {
        id: helpMenu
        objectName: "helpMenu"
        x: 924 - width
        y: 30
        z: 5
        width: Math.max(200, Math.ceil(helpMetrics.advanceWidth) + 24)
        height: 72
        visible: false
        color: root.colorGray0
        border.color: root.colorGray1

        Column {
            Repeater {
                model: [root.url, "version:" + Qt.application.version, root.mainLang[11]]
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    width: helpMenu.width
                    height: 24
                    color: helpHover.containsMouse ? root.colorOrange : "transparent"
                    Text {
                        objectName: "helpText" + index
                        x: 8
                        width: parent.width - 16
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: modelData
                        color: root.fontColor
                        font.family: root.fontFamily
                        font.pixelSize: root.fontNormalSize
                    }
                    MouseArea {
                        id: helpHover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (index === 0)
                                Qt.openUrlExternally(root.url);
                            helpMenu.visible = false;
                            if (index === 2)
                                root.openLanguageMenu();
                        }
                    }
                }
            }
        }
    }

    // The languages of the installation, each by its own name; the one in
    // use is marked. Opened from the help menu, in its place.
    function openLanguageMenu() {
        languageMenu.entries = ui_View.getLanguages();
        languageMenu.visible = true;
    }

    Rectangle {
        id: languageMenu
        objectName: "languageMenu"
        property var entries: []
        x: 924 - width
        y: helpMenu.y
        z: 5
        width: 200
        height: 24 * entries.length
        visible: false
        color: root.colorGray0
        border.color: root.colorGray1

        Column {
            Repeater {
                model: languageMenu.entries
                delegate: Rectangle {
                    required property var modelData
                    objectName: "language_" + modelData[0]
                    width: 200
                    height: 24
                    color: languageHover.containsMouse ? root.colorOrange : "transparent"
                    Text {
                        x: 8
                        width: parent.width - 16
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: (modelData[0] === root.language ? "\u2713 " : "    ") + modelData[1]
                        color: root.fontColor
                        font.family: root.fontFamily
                        font.pixelSize: root.fontNormalSize
                    }
                    MouseArea {
                        id: languageHover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.chooseLanguage(modelData[0])
                    }
                }
            }
        }
    }

    // The start-up picture, shown alone for the first protect interval.
    Image {
        id: powerOnPicture
        objectName: "powerOnPicture"
        anchors.centerIn: parent
        asynchronous: true
        source: root.powerOn
    }

    // Dims the main screen under a modal screen; dragging it moves the window.
    Rectangle {
        id: mask
        objectName: "mask"
        anchors.fill: parent
        z: 10
        color: "#90000000"
        visible: false

        MouseArea {
            property real pressX: 0
            property real pressY: 0
            anchors.fill: parent
            onPressed: mouse => {
                root.modalFocus();
                pressX = mouse.x;
                pressY = mouse.y;
                ui_Ctl.onDragPressed();
            }
            onPositionChanged: mouse => {
                if (pressed)
                    root.dragMoved(mouse, pressX, pressY);
            }
        }
    }

    // ---- Modal screens ----------------------------------------------------
    KeyAssigment {
        id: keyAssigmentMain
        objectName: "keyAssigmentMain"
        z: 11
        visible: false
        isGun: root.isGun
        keyCodeString: _KeyCodeString
        keyMatrix: keyMatrixMain
        macroEditor: macroEditorMain
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        back: root.back
        backH: root.backH
        dropBtn: root.dropBtn
        dropBtnU: root.dropBtnU
        slide: root.slide
        checkBtn: root.checkBtn
        sureBtn: root.sureBtn
        onClosed: {
            mask.visible = false;
            mouseMain.selectKey = -1;
        }
        onOpenMacroEditor: {
            root.mainFocus();
            macroEditorMain.z = 12;
            root.showCentred(macroEditorMain);
            mask.visible = true;
        }
    }

    MacroEditor {
        id: macroEditorMain
        objectName: "macroEditorMain"
        z: 11
        visible: false
        keyAssigment: keyAssigmentMain
        keyCodeString: _KeyCodeString
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        checkBtn: root.checkBtn
        macroKeyDelay: root.macroKeyDelay
        macroKeyPress: root.macroKeyPress
        macroKeyRelease: root.macroKeyRelease
        macroMousePress: root.macroMousePress
        macroMouseRelease: root.macroMouseRelease
        onClosed: {
            // Opened above the key assignment, it leaves that screen's mask.
            if (!keyAssigmentMain.visible)
                mask.visible = false;
            macroEditorMain.z = 11;
        }
        onDeleteMacro: macroName => root.onMacroDeleted(macroName)
        onModifyMacroName: (oldMacroName, newMacroName) => root.onMacroRenamed(oldMacroName, newMacroName)
        onModifyMacroData: macroName => root.onMacroEdited(macroName)
    }

    GunControl {
        id: gunControlMain
        objectName: "gunControlMain"
        z: 11
        visible: false
        x: Values.centred(root.width, width)
        y: Values.centred(root.height, height)
        keyMatrix: keyMatrixMain
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        gunTarget: root.gunTarget
        slide: root.slide
        dropBtn: root.dropBtn
        dropBtnU: root.dropBtnU
        checkBtn: root.checkBtn
        onClosed: mask.visible = false
    }

    Profile {
        id: profileMain
        objectName: "profileMain"
        z: 11
        visible: false
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        onChangeProfile: tmpProfileNo => root.requestProfileChange(tmpProfileNo)
        // Deleting an entry above the profile in use moves it up the list.
        onActivePositionChanged: upItem.profileBtn.currentSelect = activePosition
        // An import over the profile in use reaches the screens and the mouse.
        onProfileImported: number => {
            if (number !== profileNo)
                return;
            root.controlUIEnable(false);
            root.reloadScreens();
            root.controlUIEnable(true);
        }
        onClosed: {
            mask.visible = false;
            upItem.profileBtn.closeMenu();
        }
        onAutoSwitchRequested: root.openAutoSwitch()
    }

    AutoSwitch {
        id: autoSwitchMain
        objectName: "autoSwitchMain"
        z: 11
        visible: false
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        checkBtn: root.checkBtn
        dropBtn: root.dropBtn
        dropBtnU: root.dropBtnU
        // Back to the profile manager it was opened from.
        onClosed: root.openProfile()
    }

    SystemSetting {
        id: systemSettingMain
        objectName: "systemSettingMain"
        z: 11
        visible: false
        back: root.back
        backH: root.backH
        closeBtn: root.closeBtn
        closeBtnH: root.closeBtnH
        slide: root.slide
        onClosed: mask.visible = false
        onFocusRequest: root.mainFocus()
    }

    KeyCodeString {
        id: _KeyCodeString
        objectName: "_KeyCodeString"
    }

    // The factory-reset confirmation.
    QuestionDialog {
        id: resetDialog
        objectName: "resetDialog"
        z: 13
        visible: false
        title: root.mainLang[5]
        text: root.mainLang[6]
        answers: [root.mainLang[7], root.mainLang[8]]
        answerNames: ["resetCancel", "resetOk"]
        onAnswered: index => {
            if (index === 1) {
                root.factoryReset();
            } else {
                resetDialog.visible = false;
                mask.visible = false;
            }
        }
    }

    // Asked before a profile change would drop unsaved edits.
    QuestionDialog {
        id: unsavedDialog
        objectName: "unsavedDialog"
        z: 13
        visible: false
        title: root.mainLang[13]
        text: root.mainLang[14]
        answers: [root.mainLang[7], root.mainLang[12], root.mainLang[10]]
        answerNames: ["unsavedCancel", "unsavedDiscard", "unsavedSave"]
        onAnswered: index => root.answerUnsaved(index)
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"
        anchors.centerIn: parent
        z: 99
    }
}
