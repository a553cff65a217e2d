import QtQuick
import "keychoices.js" as Choices

// The key assignment screen: builds the function of one button
// (keyCode0..3 and its text keyString) and writes it back into the key list
// when closed.
ModalFrame {
    id: screen

    property bool isGun: true
    property var keyCodeString
    property var keyMatrix
    property var macroEditor
    property int keyCode0: 0
    property int keyCode1: 0
    property int keyCode2: 0
    property int keyCode3: 0
    property string keyString: ""
    property string keyCode: "00000000"
    property bool isFireInput: false
    property bool isComboInput: false
    // Auto-fire settings applied when a fire key is captured.
    property int fireRate: 10
    property int fireTimes: 0
    property alias macroList: macroDropDown
    property var keyAssigmentLang: ["Key ", "Mouse Function", "Left Key", "Middle Key", "Right Key",
        "Forward Key", "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate",
        "Times", "Endness", "Group Function", "Media Function", "Macro Function", "Macro Editor",
        "Macro runs one-time after pressing the button",
        "Macro runs endless loop until any button is pressed",
        "Macro runs endless loop until button is released", "DPI Function", "DPI+", "DPI-", "DPI LOOP",
        "Windows Function", "Shortcut Function", "Player", "Next", "Privous", "Stop", "Mute",
        "Play/Pause", "Volumn+", "Volumn-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run",
        "New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All",
        "Gun Function", "One Gun", "Two Gun", "Three Gun", "Sniper Key", "", "", ""]
    property string dropBtn
    property string dropBtnU

    // Combination being captured: modifier bits, up to two keys, the names.
    property int comboBits: 0
    property var comboKeys: []
    property var comboNames: []
    property string comboText: ""

    signal closed()
    signal openMacroEditor()

    width: 416
    height: 404
    x: (boundsWidth - width) / 2
    y: (boundsHeight - height) / 2
    title: keyAssigmentLang[0] + (keyMatrix ? keyMatrix.selectKey + 1 : 0) + " : " + keyString

    function keyName(usage) {
        return keyCodeString ? keyCodeString.keycodeTostr(usage) : "";
    }

    function keyCodeToString(code0, code1, code2, code3) {
        return Choices.recordText(code0, code1, code2, code3, keyAssigmentLang, keyName, function (n) {
            return String(ui_View.getData("mouseMacroKey/" + n, false));
        });
    }

    function init() {
        macroDropDown.closeMenu();
    }

    function show(index) {
        var r = keyMatrix.modKeys.get(index);
        keyString = r.keyText;
        keyCode0 = r.keyCode0;
        keyCode1 = r.keyCode1;
        keyCode2 = r.keyCode2;
        keyCode3 = r.keyCode3;
        x = (boundsWidth - width) / 2;
        visible = true;
    }

    function setFunction(codes, text) {
        keyCode0 = codes[0];
        keyCode1 = codes[1];
        keyCode2 = codes[2];
        keyCode3 = codes[3];
        keyString = text;
    }

    function detectKeyboard(isDown, usbCode, index) {
        if (index === 0 && isFireInput) {
            isFireInput = false;
            setFunction([0x01, usbCode, fireRate, fireTimes], keyName(usbCode));
        } else if (index === 1 && isComboInput && isDown) {
            if (usbCode >= 0xE0 && usbCode <= 0xE7) {
                comboBits |= 1 << (usbCode - 0xE0);
                comboNames = comboNames.concat([keyName(usbCode)]);
            } else if (comboKeys.length < 2) {
                comboKeys = comboKeys.concat([usbCode]);
                comboNames = comboNames.concat([keyName(usbCode)]);
            }
            comboText = comboNames.join(" + ");
        }
    }

    function keyAssigmentFocus() {
        macroDropDown.closeMenu();
    }

    // Writes the function back into the key list when it changed.
    function close() {
        visible = false;
        var j = keyMatrix.selectKey;
        var r = j >= 0 ? keyMatrix.modKeys.get(j) : null;
        if (r) {
            var changed = r.keyCode0 !== keyCode0 || r.keyCode1 !== keyCode1 || r.keyCode2 !== keyCode2
                    || r.keyCode3 !== keyCode3;
            if (!changed && r.keyCode0 === 0x04 && keyCode0 === 0x04) {
                var stored = String(ui_View.getData("mouseMacroKey/" + r.keyCode2, false));
                var chosen = macroDropDown.mdItems.get(macroDropDown.currentSelect);
                changed = !chosen || stored !== chosen.textValue;
            }
            if (changed) {
                keyMatrix.modKeys.set(j, { keyCode0: keyCode0, keyCode1: keyCode1, keyCode2: keyCode2,
                                           keyCode3: keyCode3, keyText: keyString });
                keyMatrix.isSave = true;
                if (keyCode0 === 0x04) {
                    macroEditor.sendMacro(keyCode2, keyString);
                    ui_View.setData("mouseMacroKey/" + keyCode2, keyString);
                }
            }
        }
        keyAssigmentFocus();
        // The main screen hides the mask and clears the selected button.
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: keyAssigmentFocus()

    Text {
        x: 16
        y: 16
        text: screen.keyAssigmentLang[16]
        color: screen.fontColor
        font.family: screen.fontFamily
        font.pixelSize: screen.fontMiddleSize
    }

    DropDownList {
        id: macroDropDown
        x: 16
        y: 44
        z: 2
        width: 160
        currentSelect: -1
        dropBtn: screen.dropBtn
        dropBtnU: screen.dropBtnU
        mdItems: ListModel {}
        count: mdItems.count

        // The macro editor hands over every macro name after each change.
        function addData(macroData, isInit) {
            mdItems.clear();
            for (var i = 0; i < macroData.length; ++i)
                mdItems.append({ textValue: String(macroData[i]) });
        }

        onValueChange: (index) => {
            var item = mdItems.get(index);
            if (item && screen.keyMatrix)
                screen.setFunction([0x04, 0, screen.keyMatrix.selectKey, index], item.textValue);
        }
    }

    MenuEntry {
        objectName: "openMacroEditor"
        x: 192
        y: 44
        width: 107
        centred: true
        text: screen.keyAssigmentLang[17]
        onClicked: screen.openMacroEditor()
    }
}
