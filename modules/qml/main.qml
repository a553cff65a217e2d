import QtQuick
import "common"
import "basic"
import "R4"
import "common/values.js" as Values
import "R4/macrorules.js" as Macros
import "R4/macrocode.js" as MacroCode
import "R4/gunrules.js" as GunRules
import "R4/systemrules.js" as SystemRules
import "R4/profilerules.js" as Profiles
import "common/labels.js" as Labels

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

    // ---- What the screens made on first use show, kept from the start -----
    // The label tables of those screens in the language in use (labels.js
    // holds the texts for entries a language file lacks).
    property var labels: ({
            "keyAssigment": Labels.keyAssigment,
            "macroEditor": Labels.macroEditor,
            "systemSetting": Labels.systemSetting,
            "gunControl": Labels.gunControl,
            "profile": Labels.profile,
            "autoSwitch": Labels.autoSwitch
        })
    // The stored macro names, the gun presets and slots (gunrules.js) and
    // the system settings (systemrules.js) as last read or applied. Once a
    // screen is made it holds its own, and these are only its start.
    property var macroNameList: []
    property var gunState: GunRules.defaultState()
    property var systemState: null
    // The profile in use (its stored number).
    property alias profileNo: profileListMain.profileNo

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
            if (icType === "560")
                Profiles.useFirstDeviceProfile(ui_View, hid);
            loadLabels();
            profileListMain.load(labels.profile[5]);
            profileNo = Profiles.enterStoredProfile(ui_View, profileListMain.entries());
            upItem.profileBtn.currentSelect = profileListMain.positionOf(profileNo);
            upItem.profileBtn.closeMenu();
            // Read once the profile in use is set: before, it would show the
            // first profile's rate whatever profile is in use.
            reportRateMain.init(false);
            // What the modal screens show is read now; they are made when
            // they first open.
            macroNameList = MacroCode.namesOf(ui_View.getNameList(Macros.MACRO_NAMES));
            gunState = GunRules.load(ui_View);
            keyMatrixMain.init(false, false);
            dpiSettingMain.init(false, false);
            lightControlMain.init(false, false);
            systemState = SystemRules.screenState(ui_View, false, false);
            isPownOn = true;
        }
        dpiSettingMain.currentDPI = Values.toInt(ui_View.mouseGetCurrentDPI(), 0) - 1;
    }

    // The label tables of every screen, in the language in use.
    function loadLabels() {
        mainLang = Values.labels(ui_View.getLangStrings("main", language), mainLang);
        keyMatrixMain.keyMatrixLang = Values.labels(ui_View.getLangStrings("keyMatrix", language), keyMatrixMain.keyMatrixLang);
        var tables = {};
        var table = function (name) {
            tables[name] = Values.labels(ui_View.getLangStrings(name, language), labels[name]);
        };
        table("keyAssigment");
        dpiSettingMain.dpiSettingLang = Values.labels(ui_View.getLangStrings("dpiSetting", language), dpiSettingMain.dpiSettingLang);
        lightControlMain.lightControlLang = Values.labels(ui_View.getLangStrings("lightControl", language), lightControlMain.lightControlLang);
        table("macroEditor");
        table("systemSetting");
        table("gunControl");
        table("profile");
        table("autoSwitch");
        // The screens made so far follow through their bindings.
        labels = tables;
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
        var assign = loaded("keyAssigmentMain");
        if (assign)
            assign.init();
        lightControlMain.refreshTexts();
        var gun = loaded("gunControlMain");
        if (gun)
            gun.refreshTexts();
        profileListMain.renameStandard(labels.profile[5]);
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
        if (isShown("macroEditorMain"))
            loaded("macroEditorMain").macroEditorFocus();
        if (isShown("profileMain"))
            loaded("profileMain").profileFocus();
        if (isShown("gunControlMain"))
            loaded("gunControlMain").gunControlFocus();
        if (lightControlMain.visible)
            lightControlMain.lightControlFocus();
        if (isShown("systemSettingMain"))
            loaded("systemSettingMain").systemSettingFocus();
    }

    function showCentred(screen) {
        screen.x = Values.centred(root.width, screen.width);
        screen.y = Values.centred(root.height, screen.height);
        screen.visible = true;
    }

    function openMacroEditor() {
        showCentred(screen("macroEditorMain"));
        mask.visible = true;
        mainFocus();
    }

    function openGunEditor() {
        screen("gunControlMain").visible = true;
        mask.visible = true;
        mainFocus();
    }

    function openSystemSetting() {
        mask.visible = true;
        showCentred(screen("systemSettingMain"));
    }

    // The automatic profile's rules, opened from the profile manager in its
    // place. The program publishes its automatic profile as `autoProfile`;
    // where it does not (q718ctl), the screen has nothing to change.
    function openAutoSwitch() {
        var entries = profileListMain.entries();
        screen("profileMain").close();
        var editor = screen("autoSwitchMain");
        editor.open(entries, typeof autoProfile !== "undefined" ? autoProfile : null);
        showCentred(editor);
        mask.visible = true;
    }

    function openProfile() {
        mainFocus();
        showCentred(screen("profileMain"));
        mask.visible = true;
    }

    function openKey(index) {
        mouseMain.selectKey = index;
        if (keyMatrixMain.modKeys.checkOneLeftKey())
            return;
        screen("keyAssigmentMain").show(index);
        mask.visible = true;
        mainFocus();
    }

    // ---- The modal screens -------------------------------------------------
    function loaderOf(name) {
        switch (name) {
        case "keyAssigmentMain":
            return keyAssigmentLoader;
        case "macroEditorMain":
            return macroEditorLoader;
        case "gunControlMain":
            return gunControlLoader;
        case "profileMain":
            return profileLoader;
        case "autoSwitchMain":
            return autoSwitchLoader;
        case "systemSettingMain":
            return systemSettingLoader;
        }
        return null;
    }

    // The screen of that name, made now if it was not yet (null: no such
    // screen).
    function screen(name) {
        var loader = loaderOf(name);
        if (!loader)
            return null;
        loader.active = true;
        return loader.item;
    }

    // The screen of that name if it has been made, else null.
    function loaded(name) {
        var loader = loaderOf(name);
        return loader && loader.status === Loader.Ready ? loader.item : null;
    }

    function isShown(name) {
        var made = loaded(name);
        return made !== null && made.visible;
    }

    // ---- What the key list needs of the modal screens (keyHelper) ---------
    // The macro names: the editor's once it exists, else those read at start.
    function macroNames() {
        var editor = loaded("macroEditorMain");
        return editor ? editor.names() : macroNameList;
    }

    function keyRecordText(codes) {
        var assign = loaded("keyAssigmentMain");
        if (assign)
            return assign.keyCodeToString(codes[0], codes[1], codes[2], codes[3]);
        return Macros.recordText(ui_View, codes, labels.keyAssigment, function (usage) {
                return _KeyCodeString.keycodeTostr(usage);
            }, macroNames());
    }

    function sendMacro(slot, macroName) {
        Macros.send(ui_View, slot, macroName, function (name) {
                return _KeyCodeString.strTokeycode(name);
            });
    }

    function gunPeriods() {
        var gun = loaded("gunControlMain");
        if (gun)
            return GunRules.periods(gun.state());
        return GunRules.periods(gunState);
    }

    // ---- Profile change, save and factory reset ---------------------------
    // The profile now in use goes to the screens and the mouse: every screen
    // reloads from it and sends it, the macros its buttons play follow the
    // key list, and nothing is left pending from the profile before.
    function reloadScreens() {
        showReloaded(Profiles.reload(ui_View, screenView()));
    }

    // What the profile rules (profilerules.js) need of the screens.
    function screenView() {
        return {
            "buttons": keyMatrixMain.modKeys.count,
            "keyText": keyRecordText,
            "gunPeriods": gunPeriods,
            "usageOf": function (name) {
                return _KeyCodeString.strTokeycode(name);
            },
            "dpiShown": dpiSettingMain.shownState(),
            "effectCount": lightControlMain.lightModel.count,
            "is55328": is55328,
            "colourful": isColorful,
            "isGun": isGun,
            "gunState": function () {
                var gun = loaded("gunControlMain");
                return gun ? gun.state() : gunState;
            }
        };
    }

    // The screens show what a profile change or a reset read and sent;
    // nothing is left pending from the profile before.
    function showReloaded(shown) {
        keyMatrixMain.isSave = false;
        dpiSettingMain.isSave = false;
        lightControlMain.isSave = false;
        keyMatrixMain.show(shown.keys);
        reportRateMain.show(shown.rate);
        dpiSettingMain.show(shown.dpi, false);
        lightControlMain.show(shown.light);
        lightControlMain.endInput();
        systemState = shown.system;
        var system = loaded("systemSettingMain");
        if (system)
            system.show(systemState);
    }

    // The one profile change: stores the number as the one in use and sends
    // the profile. Unsaved edits of the profile left are dropped; a change
    // the user asks for goes through requestProfileChange, which asks first.
    function changeProfile(tmpProfileNo) {
        var number = Values.toInt(tmpProfileNo, -1);
        if (number === profileNo || number < 0)
            return;
        controlUIEnable(false);
        profileNo = number;
        showReloaded(Profiles.change(ui_View, number, screenView()));
        controlUIEnable(true);
    }

    // A profile change asked for by the user (title bar, profile manager,
    // tray): with unsaved edits it asks whether to save them, drop them or
    // stay. A change made is announced by profileChosenByHand.
    property int pendingProfileNo: -1
    signal profileChosenByHand(int number)

    function requestProfileChange(tmpProfileNo) {
        var number = Values.toInt(tmpProfileNo, -1);
        if (number === profileNo || number < 0)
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
        mask.visible = isShown("profileMain");
        if (answer === 2)
            save();
        if (answer === 1 || answer === 2) {
            changeProfile(number);
            profileChosenByHand(number);
        } else {
            // Staying: the selector shows the profile in use again.
            upItem.profileBtn.currentSelect = profileListMain.positionOf(profileNo);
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
        let stages = [];
        for (let i = 0; i < dpiSettingMain.currentDpiCount; ++i)
            stages.push(Values.toInt(dpiSettingMain.dpiValueArray[i], 0));
        return {
            "profiles": profileListMain.entries(),
            "active": profileNo,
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
        var shown = Profiles.factoryReset(ui_View, profileNo, screenView());
        showReloaded(shown);
        dpiSettingMain.currentDPI = shown.stage;
        gunState = shown.gun;
        var gun = loaded("gunControlMain");
        if (gun) {
            gun.init(shown.gun);
            gun.isSave = true;
        }
        controlUIEnable(true);
    }

    // ---- Macro changes reflected in the key list --------------------------
    // Buttons that played a deleted macro get their default back.
    function onMacroDeleted(macroName) {
        let records = [];
        for (let i = 0; i < keyMatrixMain.modKeys.count; ++i)
            records.push(keyMatrixMain.modKeys.get(i));
        var bound = Macros.boundTo(ui_View, records, macroName);
        for (var b = 0; b < bound.length; ++b)
            keyMatrixMain.restoreDefault(bound[b]);
        if (bound.length > 0)
            keyMatrixMain.modKeys.saveData();
        ui_View.deleteMacroUpdateProfile(macroName);
        var assign = loaded("keyAssigmentMain");
        if (assign)
            assign.macroDeleted(macroName);
    }

    function onMacroRenamed(oldMacroName, newMacroName) {
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i) {
            var record = keyMatrixMain.modKeys.get(i);
            if (Macros.plays(ui_View, record, oldMacroName)) {
                ui_View.setData("mouseMacroKey/" + record.keyCode2, newMacroName);
                keyMatrixMain.modKeys.setProperty(i, "keyText", newMacroName);
            }
        }
        ui_View.modifyMacroNameUpdateProfile(oldMacroName, newMacroName);
        var assign = loaded("keyAssigmentMain");
        if (assign)
            assign.macroRenamed(oldMacroName, newMacroName);
    }

    function onMacroEdited(macroName) {
        for (var i = 0; i < keyMatrixMain.modKeys.count; ++i) {
            var record = keyMatrixMain.modKeys.get(i);
            if (Macros.plays(ui_View, record, macroName))
                sendMacro(i, macroName);
        }
    }

    // Captured keys go to whichever capture is armed, and nowhere else.
    onMsg_KB: (isDown, usbCode) => {
        var editor = loaded("macroEditorMain");
        if (editor && editor.visible && editor.macroNumber_lv.currentIndex >= 0) {
            if (editor.isInsertting)
                editor.detectInput(isDown, usbCode);
            else if (editor.isInputting)
                editor.detectKeyboard(isDown, usbCode);
        }
        var assign = loaded("keyAssigmentMain");
        if (!assign)
            return;
        if (assign.isFireInput)
            assign.detectKeyboard(isDown, usbCode, 0);
        else if (assign.isComboInput)
            assign.detectKeyboard(isDown, usbCode, 1);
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
            keyHelper: root
            back: root.back
            backH: root.backH
            onEnterBtn: index => {
                mouseMain.selectKey = index;
            }
            onLeaveBtn: index => {
                if (!root.isShown("keyAssigmentMain"))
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
        profileModel: profileListMain.model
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
            root.requestProfileChange(profileListMain.numberAt(index));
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
                    id: helpEntry
                    required property var modelData
                    required property int index
                    width: helpMenu.width
                    height: 24
                    color: helpHover.containsMouse ? root.colorOrange : "transparent"
                    Text {
                        objectName: "helpText" + helpEntry.index
                        x: 8
                        width: parent.width - 16
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: helpEntry.modelData
                        color: root.fontColor
                        font.family: root.fontFamily
                        font.pixelSize: root.fontNormalSize
                    }
                    MouseArea {
                        id: helpHover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (helpEntry.index === 0)
                                Qt.openUrlExternally(root.url);
                            helpMenu.visible = false;
                            if (helpEntry.index === 2)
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
                    id: languageEntry
                    required property var modelData
                    objectName: "language_" + languageEntry.modelData[0]
                    width: 200
                    height: 24
                    color: languageHover.containsMouse ? root.colorOrange : "transparent"
                    Text {
                        x: 8
                        width: parent.width - 16
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: (languageEntry.modelData[0] === root.language ? "\u2713 " : "    ") + languageEntry.modelData[1]
                        color: root.fontColor
                        font.family: root.fontFamily
                        font.pixelSize: root.fontNormalSize
                    }
                    MouseArea {
                        id: languageHover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.chooseLanguage(languageEntry.modelData[0])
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

    // ---- Modal screens, each made the first time it opens -----------------
    // Each sits in a loader of its own; screen(name) makes it when needed.
    // What they show is kept by the root from the start (labels, the macro
    // names, the gun state, the system settings, the profile list).
    Loader {
        id: keyAssigmentLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            KeyAssigment {
                objectName: "keyAssigmentMain"
                z: 11
                visible: false
                isGun: root.isGun
                keyAssigmentLang: root.labels.keyAssigment
                keyCodeString: _KeyCodeString
                keyMatrix: keyMatrixMain
                macroSender: root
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
                    var editor = root.screen("macroEditorMain");
                    editor.z = 12;
                    root.showCentred(editor);
                    mask.visible = true;
                }
            }
        }
        onLoaded: {
            const assign = item as KeyAssigment;
            assign.init();
            assign.macroList.addData(root.macroNames(), true);
        }
    }

    Loader {
        id: macroEditorLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            MacroEditor {
                id: macroEditor
                objectName: "macroEditorMain"
                z: 11
                visible: false
                macroEditorLang: root.labels.macroEditor
                keyAssigment: keyAssigmentLoader.item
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
                    if (!root.isShown("keyAssigmentMain"))
                        mask.visible = false;
                    macroEditor.z = 11;
                }
                onDeleteMacro: macroName => root.onMacroDeleted(macroName)
                onModifyMacroName: (oldMacroName, newMacroName) => root.onMacroRenamed(oldMacroName, newMacroName)
                onModifyMacroData: macroName => root.onMacroEdited(macroName)
            }
        }
        // The names as read at start: nothing else changes them before the
        // editor exists.
        onLoaded: (item as MacroEditor).init(root.macroNameList)
    }

    Loader {
        id: gunControlLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            GunControl {
                objectName: "gunControlMain"
                z: 11
                visible: false
                x: Values.centred(root.width, width)
                y: Values.centred(root.height, height)
                gunControlLang: root.labels.gunControl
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
        }
        onLoaded: (item as GunControl).init(root.gunState)
    }

    Loader {
        id: profileLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            Profile {
                objectName: "profileMain"
                z: 11
                visible: false
                profileLang: root.labels.profile
                profileList: profileListMain
                profileNo: root.profileNo
                closeBtn: root.closeBtn
                closeBtnH: root.closeBtnH
                onChangeProfile: tmpProfileNo => root.requestProfileChange(tmpProfileNo)
                // Deleting an entry above the profile in use moves it up the list.
                onActivePositionChanged: upItem.profileBtn.currentSelect = activePosition
                // An import over the profile in use reaches the screens and the mouse.
                onProfileImported: number => {
                    if (number !== root.profileNo)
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
        }
        onLoaded: (item as Profile).init()
    }

    Loader {
        id: autoSwitchLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            AutoSwitch {
                objectName: "autoSwitchMain"
                z: 11
                visible: false
                autoSwitchLang: root.labels.autoSwitch
                closeBtn: root.closeBtn
                closeBtnH: root.closeBtnH
                checkBtn: root.checkBtn
                dropBtn: root.dropBtn
                dropBtnU: root.dropBtnU
                // Back to the profile manager it was opened from.
                onClosed: root.openProfile()
            }
        }
    }

    Loader {
        id: systemSettingLoader
        z: item ? (item as Item).z : 11
        active: false
        sourceComponent: Component {
            SystemSetting {
                objectName: "systemSettingMain"
                z: 11
                visible: false
                systemSettingLang: root.labels.systemSetting
                back: root.back
                backH: root.backH
                closeBtn: root.closeBtn
                closeBtnH: root.closeBtnH
                slide: root.slide
                onClosed: mask.visible = false
                onFocusRequest: root.mainFocus()
            }
        }
        onLoaded: {
            if (root.systemState)
                (item as SystemSetting).show(root.systemState);
        }
    }

    // The profiles of the title-bar selector and the profile manager.
    ProfileList {
        id: profileListMain
        objectName: "profileList"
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
