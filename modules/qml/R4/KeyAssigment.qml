import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "keychoices.js" as Choices
import "dropdown.js" as Drop
import "macrorules.js" as Macros
import "keyrules.js" as Keys

// The key assignment screen: builds the function of one button
// (keyCode0..3 and its text keyString) from the choices offered, and writes
// it back into the key list when closed. The choices sit in a scrolled body
// because they are taller than the screen.
ModalFrame {
    id: screen

    property bool isGun: true
    property var keyCodeString
    property var keyMatrix
    // Sends a macro to its slot: sendMacro(slot, name).
    property var macroSender
    property int keyCode0: 0
    property int keyCode1: 0
    property int keyCode2: 0
    property int keyCode3: 0
    property string keyString: ""
    property string keyCode: "00000000"
    property bool isFireInput: false
    property bool isComboInput: false
    property alias macroList: macroDropDown
    property var keyAssigmentLang: Labels.keyAssigment

    property string dropBtn
    property string dropBtnU
    property string slide
    property string checkBtn
    property string sureBtn
    property int fontNormalSize: Theme.fontNormalSize
    property string colorGray2: Theme.colorGray2
    property string colorGray3: Theme.colorGray3
    property string colorBlue: Theme.colorBlue
    property string colorOrange: Theme.colorOrange

    // Auto-fire: the key shown in the "Key Value" box, the rate text of the
    // slider box and the repeat count.
    property string fireText: ""
    property string rateText: "10ms"
    readonly property int fireRate: Choices.rateOf(rateText)
    property int fireTimes: 0
    // Combination being captured and the text of its box.
    property var combo: Choices.emptyCombo()
    property string comboText: keyAssigmentLang[10]
    // Run mode of a macro: 0 once, 1 loop until any button, 2 while held.
    property int macroMode: 0

    signal closed
    signal openMacroEditor

    width: 416
    height: 404
    x: (boundsWidth - width) / 2
    y: (boundsHeight - height) / 2
    title: keyAssigmentLang[0] + (keyMatrix ? keyMatrix.selectKey + 1 : 0) + " : " + keyString

    function keyName(usage) {
        return keyCodeString ? keyCodeString.keycodeTostr(usage) : "";
    }

    // A macro record shows the name stored for its button while that macro
    // still exists; a name left behind by a deleted macro shows nothing.
    function storedMacroName(n) {
        return Macros.nameOf(ui_View, n);
    }

    function macroIndexOf(name) {
        for (var i = 0; i < macroDropDown.mdItems.count; ++i) {
            if (macroDropDown.mdItems.get(i).textValue === name)
                return i;
        }
        return -1;
    }

    function macroNames() {
        var out = [];
        for (var i = 0; i < macroDropDown.mdItems.count; ++i)
            out.push(macroDropDown.mdItems.get(i).textValue);
        return out;
    }

    function keyCodeToString(code0, code1, code2, code3) {
        return Macros.recordText(ui_View, [code0, code1, code2, code3], keyAssigmentLang, keyName, macroNames());
    }

    function fillGrid(model, group, cells) {
        var texts = Choices.gridTexts(group, keyAssigmentLang, cells);
        model.clear();
        for (var i = 0; i < texts.length; ++i)
            model.append({
                    "textValue": texts[i]
                });
    }

    function init() {
        macroDropDown.closeMenu();
        fillGrid(mediaModel, Choices.media, 9);
        fillGrid(windowsModel, Choices.windows, 9);
        fillGrid(shortcutModel, Choices.shortcut, 12);
    }

    function setFunction(c, text) {
        keyCode0 = c[0] & 0xFF;
        keyCode1 = c[1] & 0xFF;
        keyCode2 = c[2] & 0xFF;
        keyCode3 = c[3] & 0xFF;
        keyString = text;
    }

    // One of the fixed choices: [label index, eight hexadecimal digits].
    function choose(choice) {
        keyCode = choice[1];
        setFunction(Choices.split(keyCode), keyAssigmentLang[choice[0]]);
    }

    function isCurrent(choice) {
        return Choices.indexOf([choice], [keyCode0, keyCode1, keyCode2, keyCode3]) === 0;
    }

    function groupIndex(group) {
        return Choices.indexOf(group, [keyCode0, keyCode1, keyCode2, keyCode3]);
    }

    function groupLabel(group) {
        var i = groupIndex(group);
        return i >= 0 ? keyAssigmentLang[group[i][0]] : "";
    }

    function show(index) {
        var r = keyMatrix.modKeys.get(index);
        disarm();
        // A macro that no longer exists reads as no macro.
        setFunction([r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3], r.keyCode0 === Choices.MACRO ? keyCodeToString(r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3) : r.keyText);
        present();
        scroller.contentY = 0;
        x = (boundsWidth - width) / 2;
        visible = true;
    }

    // Puts the function held into the controls that show it: the fire key
    // with its rate and count, the combination, the macro and its run mode.
    function present() {
        fireText = keyCode0 === Choices.FIRE_KEY ? keyName(keyCode1) : "";
        if (keyCode0 === Choices.FIRE_KEY) {
            rateText = Choices.handleFor(keyCode2) + 1 + "MS";
            setTimes(keyCode3);
        }
        rateSlider.sliderControl.setValue(Choices.handleFor(fireRate));
        comboText = keyCode0 === Choices.COMBINATION ? keyString : keyAssigmentLang[10];
        if (keyCode0 === Choices.MACRO)
            macroMode = Math.min(keyCode1, 2);
        macroDropDown.currentSelect = keyCode0 === Choices.MACRO ? macroIndexOf(storedMacroName(keyCode2)) : -1;
    }

    // ---- Auto-fire --------------------------------------------------------
    function armFire() {
        keyAssigmentFocus();
        cancelCombo();
        isFireInput = true;
        fireText = keyAssigmentLang[10];
    }

    function setTimes(n) {
        fireTimes = Math.min(Math.max(n, 0), 255);
        timesInput.textValue = String(fireTimes);
        endnessBox.isSelect = fireTimes === 0;
    }

    function rateMoved(handleX) {
        rateText = Choices.rateText(handleX);
        if (keyCode0 === Choices.FIRE_KEY)
            keyCode2 = fireRate;
    }

    function timesEntered() {
        var n = parseInt(timesInput.textValue, 10);
        setTimes(isNaN(n) ? 0 : n);
        if (keyCode0 === Choices.FIRE_KEY)
            keyCode3 = fireTimes;
    }

    // Called as the box is being ticked; the box then ticks itself.
    function endnessTicked() {
        fireTimes = 0;
        timesInput.textValue = "0";
        if (keyCode0 === Choices.FIRE_KEY)
            keyCode3 = 0;
    }

    // ---- Combination ------------------------------------------------------
    function armCombo() {
        keyAssigmentFocus();
        isFireInput = false;
        if (keyCode0 !== Choices.FIRE_KEY)
            fireText = "";
        combo = Choices.emptyCombo();
        comboText = "";
        isComboInput = true;
    }

    function confirmCombo() {
        isComboInput = false;
        if (Choices.comboIsEmpty(combo)) {
            comboText = keyAssigmentLang[10];
            return;
        }
        setFunction(Choices.comboCodes(combo), comboText);
    }

    function cancelCombo() {
        if (!isComboInput)
            return;
        isComboInput = false;
        comboText = keyAssigmentLang[10];
    }

    // Stops both captures: a closed screen takes no keys from the desktop.
    function disarm() {
        if (isFireInput) {
            isFireInput = false;
            fireText = keyCode0 === Choices.FIRE_KEY ? keyName(keyCode1) : "";
        }
        cancelCombo();
    }

    function detectKeyboard(isDown, usbCode, index) {
        if (index === 0 && isFireInput) {
            isFireInput = false;
            fireText = keyName(usbCode);
            setFunction([0x01, usbCode, fireRate, fireTimes], fireText);
        } else if (index === 1 && isComboInput && isDown) {
            combo = Choices.comboAdd(combo, usbCode, keyName(usbCode));
            comboText = Choices.comboText(combo);
        }
    }

    // ---- Macro ------------------------------------------------------------
    function macroChosen(index) {
        var item = macroDropDown.mdItems.get(index);
        if (item && keyMatrix)
            setFunction([0x04, macroMode, keyMatrix.selectKey, index], item.textValue);
    }

    // The macro editor (opened from here) renamed a macro: the choice on
    // this screen follows the new name.
    function macroRenamed(oldName, newName) {
        var i = macroIndexOf(oldName);
        if (i >= 0)
            macroDropDown.mdItems.setProperty(i, "textValue", newName);
        if (keyCode0 === Choices.MACRO && keyString === oldName)
            keyString = newName;
    }

    // The macro editor deleted a macro: a choice of it on this screen is
    // void, and the button keeps what the key list holds for it now.
    function macroDeleted(name) {
        if (keyCode0 !== Choices.MACRO || keyString !== name || !keyMatrix || keyMatrix.selectKey < 0)
            return;
        var r = keyMatrix.modKeys.get(keyMatrix.selectKey);
        setFunction([r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3], r.keyText);
        present();
    }

    function setMacroMode(mode) {
        macroMode = mode;
        if (keyCode0 === Choices.MACRO)
            keyCode1 = mode;
    }

    // Closes the open lists and ends input in the Times box.
    function keyAssigmentFocus() {
        rateSlider.closeMenu();
        mediaGrid.closeMenu();
        windowsGrid.closeMenu();
        shortcutGrid.closeMenu();
        macroDropDown.closeMenu();
        timesInput.closeFocus();
    }

    // Writes the function back into the key list when it changed; a new
    // macro goes to the mouse at once.
    function close() {
        visible = false;
        disarm();
        var j = keyMatrix.selectKey;
        var r = j >= 0 ? keyMatrix.modKeys.get(j) : null;
        if (r) {
            var picked = macroDropDown.mdItems.get(macroDropDown.currentSelect);
            var outcome = Keys.closing(ui_View, [r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3], [keyCode0, keyCode1, keyCode2, keyCode3], picked ? String(picked.textValue) : null);
            if (outcome.changed) {
                if (keyCode0 === Choices.MACRO)
                    keyString = outcome.macroName;
                keyMatrix.modKeys.set(j, {
                        "keyCode0": keyCode0,
                        "keyCode1": keyCode1,
                        "keyCode2": keyCode2,
                        "keyCode3": keyCode3,
                        "keyText": keyString
                    });
                keyMatrix.isSave = true;
                if (keyCode0 === Choices.MACRO) {
                    if (macroSender)
                        macroSender.sendMacro(keyCode2, outcome.macroName);
                    ui_View.setData("mouseMacroKey/" + keyCode2, outcome.macroName);
                }
            }
        }
        keyAssigmentFocus();
        // The main screen hides the mask and clears the selected button.
        closed();
    }

    // Gives the button its default function back.
    function resetKey() {
        var j = keyMatrix.selectKey;
        if (j < 0)
            return;
        var d = keyMatrix.modKeys_tmp.get(j);
        var same = d.keyText === keyString && d.keyCode0 === keyCode0 && d.keyCode1 === keyCode1 && d.keyCode2 === keyCode2 && d.keyCode3 === keyCode3;
        if (same)
            return;
        disarm();
        setFunction([d.keyCode0, d.keyCode1, d.keyCode2, d.keyCode3], d.keyText);
        present();
        keyMatrix.restoreDefault(j);
        keyMatrix.isSave = true;
    }

    onCloseClicked: close()
    onResetClicked: resetKey()
    onBackgroundPressed: keyAssigmentFocus()

    // ---- Pieces of the body -------------------------------------------------
    // Each piece takes the screen as host for its theme and its actions.
    // The host is untyped: inside its own file the screen's type reads as
    // its base type, so a typed host could not be given this screen.
    component GroupTitle: Text {
        property var host
        x: 16
        height: 24
        verticalAlignment: Text.AlignVCenter
        color: host ? host.fontColor : Theme.fontColor
        font.family: host ? host.fontFamily : ""
        font.pixelSize: host ? host.fontMiddleSize : 14
    }

    component FieldLabel: Text {
        property var host
        x: 24
        width: 88
        height: 24
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: host ? host.colorGray3 : Theme.colorGray3
        font.family: host ? host.fontFamily : ""
        font.pixelSize: host ? host.fontNormalSize : 12
    }

    // A fixed choice; it shows as selected while the button holds it.
    component ChoiceRadio: RadioButton {
        property var host
        property var choice: [0, "00000000"]
        height: 24
        textValue: host ? host.keyAssigmentLang[choice[0]] : ""
        isSelect: host ? host.isCurrent(choice) : false
        onBtnClick: {
            host.keyAssigmentFocus();
            host.choose(choice);
            isSelect = Qt.binding(function () {
                    return host.isCurrent(choice);
                });
        }
    }

    // A drop-down grid of fixed choices; its box shows the chosen label.
    component ChoiceGrid: DropDownGrid {
        property var host
        property var group: []
        width: 107
        fontFamily: host ? host.fontFamily : ""
        dropBtn: host ? host.dropBtn : ""
        dropBtnU: host ? host.dropBtnU : ""
        textValue: host ? host.groupLabel(group) : ""
        currentSelect: host ? host.groupIndex(group) : -1
        onBtnClick: {
            var i = currentSelect;
            if (i >= 0 && i < group.length && i !== host.groupIndex(group))
                host.choose(group[i]);
            currentSelect = Qt.binding(function () {
                    return host.groupIndex(group);
                });
        }
    }

    // A box that arms a key capture when clicked.
    component CaptureBox: Rectangle {
        property var host
        property alias text: boxText.text
        property bool armed: false
        signal clicked
        height: 24
        radius: 2
        color: host ? host.colorGray0 : Theme.colorGray0
        border.color: !host ? Theme.colorGray1 : (armed ? host.colorOrange : host.colorGray1)
        Text {
            id: boxText
            x: 8
            width: parent.width - 16
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: parent.host ? parent.host.fontColor : Theme.fontColor
            font.family: parent.host ? parent.host.fontFamily : ""
            font.pixelSize: parent.host ? parent.host.fontNormalSize : 12
        }
        MouseArea {
            anchors.fill: parent
            onClicked: parent.clicked()
        }
    }

    // ---- The scrolled body --------------------------------------------------
    Flickable {
        id: scroller
        objectName: "keyAssigmentBody"
        y: 2
        width: 400
        height: 360
        contentWidth: width
        contentHeight: 830
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Dragging the rate slider or the macro list's scroll bar must not
        // scroll the body along.
        property bool sliderDragging: false
        property bool listDragging: false
        interactive: !sliderDragging && !listDragging

        Item {
            width: scroller.contentWidth
            height: scroller.contentHeight

            MouseArea {
                anchors.fill: parent
                onPressed: screen.keyAssigmentFocus()
            }

            // Mouse buttons.
            GroupTitle {
                host: screen
                y: 8
                text: screen.keyAssigmentLang[1]
            }
            Repeater {
                model: Choices.mouse.length
                delegate: ChoiceRadio {
                    required property int modelData
                    objectName: "mouseChoice" + modelData
                    x: 24 + 124 * (modelData % 3)
                    y: 36 + 28 * Math.floor(modelData / 3)
                    host: screen
                    choice: Choices.mouse[modelData]
                }
            }

            // Auto-fire.
            GroupTitle {
                host: screen
                y: 106
                text: screen.keyAssigmentLang[8]
            }
            FieldLabel {
                host: screen
                y: 134
                text: screen.keyAssigmentLang[9]
            }
            CaptureBox {
                host: screen
                objectName: "fireKeyBox"
                x: 120
                y: 134
                width: 96
                armed: screen.isFireInput
                text: screen.fireText
                onClicked: screen.armFire()
            }
            FieldLabel {
                host: screen
                y: 164
                text: screen.keyAssigmentLang[11]
            }
            DropDownSlider {
                id: rateSlider
                objectName: "rateSlider"
                x: 120
                y: 164
                z: 9
                width: 110
                fontFamily: screen.fontFamily
                fontNormalSize: screen.fontNormalSize
                colorOrange: screen.colorOrange
                dropBtn: screen.dropBtn
                dropBtnU: screen.dropBtnU
                slide: screen.slide
                textValue: screen.rateText
                onValueChange: index => screen.rateMoved(index)
                onDragSignal: isDrag => {
                    scroller.sliderDragging = isDrag;
                }
            }
            FieldLabel {
                host: screen
                y: 194
                text: screen.keyAssigmentLang[12]
            }
            Rectangle {
                x: 120
                y: 194
                width: 48
                height: 24
                radius: 2
                color: screen.colorGray0
                border.color: timesInput.txtInput.activeFocus ? screen.colorOrange : screen.colorGray1
                RectInput {
                    id: timesInput
                    objectName: "timesInput"
                    y: 2
                    minValue: 0
                    maxValue: 255
                    fontFamily: screen.fontFamily
                    fontNormalSize: screen.fontNormalSize
                    colorOrange: screen.colorOrange
                    onEndInputSignal: screen.timesEntered()
                }
            }
            CheckBox {
                id: endnessBox
                objectName: "endnessBox"
                x: 184
                y: 194
                height: 24
                isSelect: true
                textValue: screen.keyAssigmentLang[13]
                fontFamily: screen.fontFamily
                fontNormalSize: screen.fontNormalSize
                checkBtn: screen.checkBtn
                onBtnClick: {
                    // The signal comes before the box toggles: not ticked yet
                    // means it is being ticked now.
                    if (!isSelect)
                        screen.endnessTicked();
                }
            }

            // Key combination.
            GroupTitle {
                host: screen
                y: 236
                text: screen.keyAssigmentLang[14]
            }
            CaptureBox {
                host: screen
                objectName: "comboBox"
                x: 24
                y: 264
                width: 240
                armed: screen.isComboInput
                text: screen.comboText
                onClicked: screen.armCombo()
            }
            Image {
                objectName: "comboConfirm"
                x: 276
                y: 268
                width: 16
                height: 16
                visible: screen.isComboInput
                source: screen.sureBtn
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: screen.confirmCombo()
                }
            }
            Image {
                objectName: "comboCancel"
                x: 304
                y: 268
                width: 16
                height: 16
                visible: screen.isComboInput
                source: screen.closeBtn
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: screen.cancelCombo()
                }
            }

            // Macros.
            GroupTitle {
                host: screen
                y: 306
                text: screen.keyAssigmentLang[16]
            }
            DropDownList {
                id: macroDropDown
                objectName: "macroList"
                x: 24
                y: 334
                z: 8
                width: 160
                currentSelect: -1
                fontFamily: screen.fontFamily
                fontNormalSize: screen.fontNormalSize
                colorOrange: screen.colorOrange
                dropBtn: screen.dropBtn
                dropBtnU: screen.dropBtnU
                mdItems: ListModel {
                }
                count: mdItems.count

                // The macro editor hands over every macro name after each
                // change.
                function addData(macroData, isInit) {
                    var kept = currentSelect >= 0 && currentSelect < mdItems.count ? mdItems.get(currentSelect).textValue : undefined;
                    mdItems.clear();
                    for (var i = 0; i < macroData.length; ++i)
                        mdItems.append({
                                "textValue": String(macroData[i])
                            });
                    currentSelect = kept === undefined ? -1 : screen.macroIndexOf(kept);
                }

                // The body scrolls so that the list opens in sight below
                // its box, not under the frame's edge.
                onBtnClick: scroller.contentY = Drop.contentYShowing(scroller.contentY, scroller.height, scroller.contentHeight, y, y + height + listHeight)
                onValueChange: index => screen.macroChosen(index)
                onDragSignal: isDrag => {
                    scroller.listDragging = isDrag;
                }
            }
            MenuEntry {
                objectName: "openMacroEditor"
                x: 200
                y: 334
                width: 107
                centred: true
                fontFamily: screen.fontFamily
                fontNormalSize: screen.fontNormalSize
                colorOrange: screen.colorOrange
                idleColor: screen.colorBlue
                text: screen.keyAssigmentLang[17]
                onClicked: {
                    screen.keyAssigmentFocus();
                    screen.openMacroEditor();
                }
            }
            Repeater {
                model: Choices.runModes.length
                delegate: RadioButton {
                    required property int modelData
                    objectName: "macroMode" + modelData
                    x: 24
                    y: 366 + 24 * modelData
                    height: 24
                    textValue: screen.keyAssigmentLang[Choices.runModes[modelData]]
                    fontFamily: screen.fontFamily
                    fontNormalSize: screen.fontNormalSize
                    colorGray3: screen.colorGray3
                    colorOrange: screen.colorOrange
                    isSelect: screen.macroMode === modelData
                    onBtnClick: {
                        screen.keyAssigmentFocus();
                        screen.setMacroMode(modelData);
                        isSelect = Qt.binding(function () {
                                return screen.macroMode === modelData;
                            });
                    }
                }
            }

            // Media keys.
            GroupTitle {
                host: screen
                y: 456
                text: screen.keyAssigmentLang[15]
            }
            ChoiceGrid {
                id: mediaGrid
                host: screen
                objectName: "mediaGrid"
                x: 24
                y: 484
                z: 7
                group: Choices.media
                mdItems: ListModel {
                    id: mediaModel
                }
            }

            // System functions.
            GroupTitle {
                host: screen
                y: 526
                text: screen.keyAssigmentLang[25]
            }
            ChoiceGrid {
                id: windowsGrid
                host: screen
                objectName: "windowsGrid"
                x: 24
                y: 554
                z: 6
                group: Choices.windows
                mdItems: ListModel {
                    id: windowsModel
                }
            }

            // Editing shortcuts.
            GroupTitle {
                host: screen
                y: 596
                text: screen.keyAssigmentLang[26]
            }
            ChoiceGrid {
                id: shortcutGrid
                host: screen
                objectName: "shortcutGrid"
                x: 24
                y: 624
                z: 5
                group: Choices.shortcut
                mdItems: ListModel {
                    id: shortcutModel
                }
            }

            // DPI keys.
            GroupTitle {
                host: screen
                y: 666
                text: screen.keyAssigmentLang[21]
            }
            Repeater {
                model: Choices.dpi.length
                delegate: ChoiceRadio {
                    required property int modelData
                    objectName: "dpiChoice" + modelData
                    x: 24 + 124 * (modelData % 3)
                    y: 694 + 28 * Math.floor(modelData / 3)
                    host: screen
                    choice: Choices.dpi[modelData]
                }
            }

            // Gun keys, on models with the gun feature.
            GroupTitle {
                host: screen
                y: 764
                text: screen.keyAssigmentLang[52]
                visible: screen.isGun
            }
            Repeater {
                model: screen.isGun ? Choices.gun.length : 0
                delegate: ChoiceRadio {
                    required property int modelData
                    objectName: "gunChoice" + modelData
                    x: 24 + 124 * modelData
                    y: 792
                    host: screen
                    choice: Choices.gun[modelData]
                }
            }
        }
    }

    // The body's scroll handle; dragging it scrolls the body.
    Rectangle {
        objectName: "scrollTrack"
        x: 402
        y: 2
        width: 12
        height: 360
        radius: 6
        color: screen.colorGray1

        Rectangle {
            id: scrollHandle
            objectName: "scrollHandle"
            width: 12
            height: 240
            radius: 6
            color: handleArea.pressed ? screen.colorOrange : screen.colorGray2
            y: (parent.height - height) * scroller.contentY / (scroller.contentHeight - scroller.height)

            MouseArea {
                id: handleArea
                anchors.fill: parent
                preventStealing: true
                property real grab: 0
                onPressed: mouse => {
                    grab = mouse.y;
                }
                onPositionChanged: mouse => {
                    var track = scrollHandle.parent.height - scrollHandle.height;
                    var top = Math.min(Math.max(scrollHandle.y + mouse.y - grab, 0), track);
                    scroller.contentY = top / track * (scroller.contentHeight - scroller.height);
                }
            }
        }
    }
}
